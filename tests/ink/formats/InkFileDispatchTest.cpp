/*
 * Covers what is common to loading and saving whatever the format: choosing a reader or writer by
 * extension, replacing or extending the open document, and leaving things as they were on failure.
 * Loads are tried on a document that already holds pages, a language and an editor with text, and
 * those are compared afterwards. Saves are tried over an existing file, whose bytes, permissions
 * and folder entries are compared. The last tests call the clean-up and commit steps directly on
 * documents built in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "support/NameWithoutRoomForATemporary.h"
#include "ink/PageCollection.h"
#include "ink/formats/InkFileDispatch.h"
#include "ink/formats/LoadCommit.h"

namespace {

using InkFileDispatch = DocumentFiles;

// A complete native file: size 1000 x 800, paper style 1 and one page with a single stroke,
// followed by the page's converted content and the rich text. The content has a table entry, so it
// loads just into a collection that has a content factory.
const std::string kSmallNote = "v2.0\n1000 800\n1\n1\n1\n4278190256 3 3 0\n1\n5 6\n0 0\n0\n70\n1\ntable\n0\n{\\rtf1 x}";

TEST_F(InkFileDispatch, AFailedLoadLeavesTheOpenDocumentAsItWas)
{
    // The length is given because the text contains zero bytes, at which a plain string literal
    // would end.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    std::filesystem::create_directories(File("folder.tavlo"));
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;  // not written when empty and the file is special
    };
    // note.pen.bak holds a valid note, so its extension alone must cause the refusal. The last two
    // cases have nothing written for them: one path does not exist and the other is the folder
    // created above.
    const Case cases[] = {
        {"page count 0", "count.tavlo", "v2.0\n2100 2970\n3\n0\n"},
        {"width 0", "width.tavlo", "v2.0\n0 2970\n3\n1\n0\n0 0\n0\n70\n0\n0\n"},
        {"paper style 4", "style.tavlo", "v2.0\n2100 2970\n4\n1\n0\n0 0\n0\n70\n0\n0\n"},
        {"a stroke count of 2000000000", "strokes.tavlo", "v2.0\n2100 2970\n3\n1\n2000000000\n4278190256 3 3 0\n"},
        {"an empty file", "empty.tavlo", ""},
        {"a PNG named .tavlo", "picture.tavlo", png},
        {"plain text named .unp", "letter.unp", "Dear reader,\r\nthis is no ink.\r\n"},
        {"an extension not importable", "note.pen.bak", kSmallNote},
        {"a missing file", "missing.tavlo", ""},
        {"a folder", "folder.tavlo", ""},
    };
    for (const Case& c : cases) {
        PageCollection open(FakePageContent::Factory());
        FillTwoPageNote(open);
        open.SetLanguageIndex(4);
        // The native form of the whole document serves as its fingerprint; it is compared with a
        // second save after the failed loads.
        const std::string before = Saved(open, "before.tavlo");
        // The empty file has to be created although it has no bytes, or it would merely repeat the
        // missing-file case.
        if (!c.bytes.empty() || c.file == "empty.tavlo") {
            WriteFile(c.file, c.bytes);
        }
        CountingStreamer editor;
        // Known text and a read counter show both an overwritten editor and a read that was begun
        // and then given up.
        editor.bytes = "editor";
        for (const bool append : {false, true}) {
            EXPECT_FALSE(open.LoadInkFile(File(c.file), append, &editor, AllImportable())) << c.name;
        }
        EXPECT_EQ(Saved(open, "after.tavlo"), before) << c.name;
        EXPECT_EQ(open.LanguageIndex(), 4) << c.name;
        EXPECT_EQ(editor.reads, 0) << c.name;
        EXPECT_EQ(editor.bytes, "editor") << c.name;
    }
}

TEST_F(InkFileDispatch, ExtensionsChooseTheFormat)
{
    WriteFile("upper.TAVLO", kSmallNote);
    WriteFile("mixed.Tavlo", kSmallNote);
    WriteFile("native.nik", kSmallNote);
    WriteFile("note.pen.bak", kSmallNote);
    for (const char* name : {"upper.TAVLO", "mixed.Tavlo", "native.nik"}) {
        PageCollection loaded(FakePageContent::Factory());
        // The list is in lower case while the names are not, so this passes only if case is
        // ignored when extensions are compared.
        EXPECT_TRUE(loaded.LoadInkFile(File(name), false, nullptr, {"tavlo", "nik"})) << name;
        EXPECT_EQ(loaded.Width(), 1000) << name;
    }
    PageCollection refused(FakePageContent::Factory());
    // The same file is refused here and accepted below. What changes is the list of importable
    // extensions, and the object must still be usable after the refusal.
    EXPECT_FALSE(refused.LoadInkFile(File("note.pen.bak"), false, nullptr, AllImportable()));
    // An importable extension without a reader of its own is read as native.
    EXPECT_TRUE(refused.LoadInkFile(File("note.pen.bak"), false, nullptr, {"bak"}));
    EXPECT_EQ(refused.Width(), 1000);

    PageCollection note;
    FillTwoPageNote(note);
    const std::string native = Saved(note, "native.tavlo");
    // Without an extension, or with one that has no writer, the note is saved in the native
    // format.
    EXPECT_EQ(Saved(note, "no-extension"), native);
    EXPECT_EQ(Saved(note, "other.txt"), native);
    // Eleven characters are the size line with its CR LF. A native file would begin with v2.0
    // instead.
    EXPECT_EQ(Saved(note, "shout.NPD").substr(0, 11), "2100 2970\r\n");
}

TEST_F(InkFileDispatch, ImportableExtensionsAreTheNativeOnesAndEveryReader)
{
    const std::vector<std::string> expected = {"tavlo", "nik", "fpd", "unp", "ink", "npd"};
    for (const std::string& extension : expected) {
        EXPECT_NE(std::find(AllImportable().begin(), AllImportable().end(), extension), AllImportable().end())
            << extension;
    }
    // The two added are the native tavlo and nik, which are not in the reader table. The count
    // fails if a reader is registered without its extension becoming importable.
    EXPECT_EQ(AllImportable().size(), InkFileReaders().size() + 2);
}

TEST_F(InkFileDispatch, AppendOnlyToADocumentThatHoldsSomething)
{
    WriteFile("added.npd", "3000 500\n2\n1\n1\n4278190256 3 3 0\n1\n7 7\n");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(PageCollection&);
        bool append;
        std::size_t pages;
        std::int32_t width;
        std::int32_t height;
        std::int32_t paperStyle;
    };
    // The file has one page of 3000 x 500 with style 2. Appending takes the larger value of each
    // side, so 2100 x 2970 becomes 3000 x 2970, and it keeps the open document's style 3.
    // Replacing takes the size and style from the file. A stroke, an area or converted content on
    // the first page is each enough to make the document count as holding something.
    const Case cases[] = {
        {"a fresh document is replaced", [](PageCollection&) {}, true, 1, 3000, 500, 2},
        {"two pages get the new page after page 2", [](PageCollection& c) { FillTwoPageNote(c); }, true, 3, 3000,
         2970, 3},
        {"without append the file replaces", [](PageCollection& c) { FillTwoPageNote(c); }, false, 1, 3000, 500, 2},
        {"a first page with a stroke",
         [](PageCollection& c) { c.Page(0)->strokes.strokes = {StrokeWith({{1, 1}})}; }, true, 2, 3000, 2970, 3},
        {"a first page with an area",
         [](PageCollection& c) { c.Page(0)->areas.AddArea(PageArea(IntRect(0, 0, 9, 9), AreaSettings(1, 0, 0))); },
         true, 2, 3000, 2970, 3},
        {"a first page with converted content",
         [](PageCollection& c) { FakeContentOf(c.Page(0)->Content()).lines = {"word"}; }, true, 2, 3000, 2970, 3},
    };
    for (const Case& c : cases) {
        PageCollection open(FakePageContent::Factory());
        c.prepare(open);
        open.SetLanguageIndex(7);
        ASSERT_TRUE(open.LoadInkFile(File("added.npd"), c.append, nullptr, AllImportable())) << c.name;
        EXPECT_EQ(open.PageCount(), c.pages) << c.name;
        EXPECT_EQ(open.Width(), c.width) << c.name;
        EXPECT_EQ(open.Height(), c.height) << c.name;
        EXPECT_EQ(open.PaperStyle(), c.paperStyle) << c.name;
        // One page is left only where the file replaced the document, and then its language 7 is
        // gone too. An append leaves it alone.
        EXPECT_EQ(open.LanguageIndex(), c.pages == 1 ? -1 : 7) << c.name;
        EXPECT_EQ(open.Page(c.pages - 1)->strokes.strokes[0].Points()[0], (Point{7, 7})) << c.name;
        // The page came from a file without converted content, yet it must carry the content type
        // that the open document's factory makes.
        EXPECT_NE(dynamic_cast<FakePageContent*>(&open.Page(c.pages - 1)->Content()), nullptr) << c.name;
    }
}

// A streamer whose write fails, as a full disk would.
class FailingStreamer final : public RichTextStreamer {
public:
    void ReadRtf(std::istream&) override {}
    void WriteRtf(std::ostream& out) override
    {
        // Some output goes out before the stream turns bad, so the failure comes in the middle of
        // a write.
        out << "{\\rtf1";
        out.setstate(std::ios::badbit);
    }
};

TEST_F(InkFileDispatch, AFailedSaveLeavesTheOldFileByteForByte)
{
    PageCollection note;
    FillTwoPageNote(note);
    // The folder does not exist, so there is nowhere to write.
    EXPECT_FALSE(note.SaveInkFile(File("missing") / "note.tavlo", nullptr));

    WriteFile("note.tavlo", "old bytes");
    FailingStreamer failing;
    EXPECT_FALSE(note.SaveInkFile(File("note.tavlo"), &failing));
    EXPECT_EQ(ReadBytes(File("note.tavlo")), "old bytes");
    // The half-written output must be gone as well, not just kept away from the old file.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"note.tavlo"});

    // No temporary can be made beside this file, as in a read-only folder.
    const std::filesystem::path old = WriteFile(NameWithoutRoomForATemporary(".npd"), "old bytes");
    EXPECT_FALSE(note.SaveInkFile(old, nullptr));
    EXPECT_EQ(ReadBytes(old), "old bytes");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{old.filename().string(), "note.tavlo"}));
}

TEST_F(InkFileDispatch, ASaveReplacesTheFileWithoutLeavingATemporary)
{
    PageCollection note;
    WriteFile("note.unp", "old");
    // A newly created file takes its mode from the process, so a narrow mode set beforehand shows
    // whether a save carries it over.
    std::filesystem::permissions(File("note.unp"), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
    ASSERT_TRUE(note.SaveInkFile(File("note.unp"), nullptr));
    // The new note has no strokes, so the header line is the whole file.
    EXPECT_EQ(ReadBytes(File("note.unp")), ".COORD   X Y\r\n");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"note.unp"});
    EXPECT_EQ(std::filesystem::status(File("note.unp")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::create_directories(File("a-folder.tavlo"));
    // A folder already has the target name. The save must fail and also remove whatever it wrote
    // beside it.
    EXPECT_FALSE(note.SaveInkFile(File("a-folder.tavlo"), nullptr));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"a-folder.tavlo", "note.unp"}));
}

TEST(LoadCommit, CleanUpMakesEveryLoadedDocumentSaveable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        std::vector<InkStroke> strokes;
        std::int32_t cleanWidth;
        std::int32_t cleanHeight;
        std::size_t strokeCount;
    };
    // The extent is the largest x and the largest y, possibly of different points: (100, 7) and
    // (3, 250) give 132 x 282. For (-50, -40) the sums are -18 and -8, still below 1, so A4 is
    // used. Strokes without points go, and in the fourth case that leaves nothing to measure.
    const Case cases[] = {
        {"a good document stays", 500, 600, {StrokeWith({{1, 2}})}, 500, 600, 1},
        {"strokes without points go", 500, 600, {StrokeWith({}), StrokeWith({{1, 2}}), StrokeWith({})}, 500, 600, 1},
        {"a size of 0 becomes the extent plus 32", 0, -4, {StrokeWith({{100, 7}, {3, 250}})}, 132, 282, 1},
        {"without points A4", 0, 0, {StrokeWith({})}, 2100, 2970, 0},
        {"an extent still below 1 gives A4", 0, 0, {StrokeWith({{-50, -40}})}, 2100, 2970, 1},
    };
    for (const Case& c : cases) {
        PageCollection loaded;
        loaded.SetPageSize(c.width, c.height);
        loaded.Page(0)->strokes.strokes = c.strokes;
        CleanUpLoadedDocument(loaded);
        EXPECT_EQ(loaded.Width(), c.cleanWidth) << c.name;
        EXPECT_EQ(loaded.Height(), c.cleanHeight) << c.name;
        EXPECT_EQ(loaded.Page(0)->strokes.Count(), c.strokeCount) << c.name;
    }

    PageCollection pens;
    // A width of 0, a negative one and NaN each become 1, while the valid 2.5 next to the NaN
    // stays: the two widths are repaired separately.
    pens.Page(0)->strokes.strokes = {StrokeWith({{1, 1}}, PenStyle(0xff000000u, 0.0f, -2.0f, 0)),
                                     StrokeWith({{1, 1}}, PenStyle(0xff000000u, nan, 2.5f, 0))};
    CleanUpLoadedDocument(pens);
    EXPECT_EQ(pens.Page(0)->strokes.strokes[0].pen, PenStyle(0xff000000u, 1.0f, 1.0f, 0));
    EXPECT_EQ(pens.Page(0)->strokes.strokes[1].pen, PenStyle(0xff000000u, 1.0f, 2.5f, 0));
}

// With append off, a commit would replace the open document. The refusal must come before that, so
// the stroke is still there afterwards.
TEST(LoadCommit, ADocumentWithoutPagesIsNotCommitted)
{
    PageCollection open;
    open.Page(0)->strokes.strokes = {StrokeWith({{1, 1}})};
    PageCollection loaded;
    loaded.DeletePage(0);
    EXPECT_FALSE(CommitLoadedDocument(open, loaded, false));
    EXPECT_EQ(open.Page(0)->strokes.Count(), 1u);
}

}  // namespace
