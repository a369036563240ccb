/*
 * Pins the native text format: its exact bytes, its version lines and its behaviour when cut
 * short. The numbers of the document come first, then the converted content of each page, and the
 * rich text is the remainder of the file, passed through a streamer. Most tests save a note and
 * load it into a second collection. Both then need the same content factory, since a collection
 * without one accepts only empty content.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "ink/EmptyPageContent.h"
#include "ink/PageCollection.h"
#include "ink/formats/InkFileDispatch.h"

namespace {

using NativeDocument = DocumentFiles;

// Contains a line feed and does not end with one, so a reader or writer that touched line ends
// would change it.
const std::string kRtf = "{\\rtf1\\ansi Hello\\par\n}";

// Three pages with strokes, areas of different settings and converted content.
void FillThreePageNote(PageCollection& note, std::int32_t paperStyle)
{
    // The calls below rely on Clear leaving one page. Page(1) is never filled, so an empty page
    // sits between two full ones.
    note.Clear();
    note.InsertPage(1);
    note.InsertPage(2);
    note.SetPageSize(1800, 2400);
    note.SetPaperStyle(paperStyle);
    note.Page(0)->strokes.strokes = {StrokeWith({{10, 20}, {30, 40}}, PenStyle(0x80ff0000u, 2.5f, 4.0f, 1))};
    note.Page(0)->areas.AddArea(PageArea(IntRect(0, 0, 500, 600), AreaSettings(8, 3, 2)));
    note.Page(0)->areas.AddArea(PageArea(IntRect(100, 100, 200, 200), AreaSettings(1, 14, 0)));
    FakeContentOf(note.Page(0)->Content()).groups = {"table", "ellipse"};
    FakeContentOf(note.Page(0)->Content()).lines = {"first", "second"};
    // A fraction, like the pen width above, so that writing whole numbers only would show in the
    // round trip.
    FakeContentOf(note.Page(0)->Content()).fontSize = 62.5;
    note.Page(2)->strokes.strokes = {StrokeWith({{-5, 7}}), StrokeWith({{1, 1}, {2, 2}, {3, 3}})};
    note.Page(2)->areas.AddArea(PageArea(IntRect(-10, -10, 10, 10), AreaSettings(5, 0, 1)));
}

TEST_F(NativeDocument, ANewNoteIsWrittenExactly)
{
    PageCollection note;
    RtfPassThrough rtf;
    rtf.SetBytes(kRtf);
    // After the version come the size, style 3, one page, 0 strokes, the pair 0 0 and 0 areas.
    // Then follow font size 70 and two zero counts for the content. The rich text starts directly
    // after the last line feed.
    EXPECT_EQ(Saved(note, "new.tavlo", &rtf), "v2.0\n2100 2970\n3\n1\n0\n0 0\n0\n70\n0\n0\n" + kRtf);
    EXPECT_EQ(Saved(note, "plain.tavlo"), "v2.0\n2100 2970\n3\n1\n0\n0 0\n0\n70\n0\n0\n");
}

TEST_F(NativeDocument, SaveLoadSaveGivesTheSameBytesWithLineFeedsOnly)
{
    for (const std::int32_t paperStyle : {2, 0}) {
        PageCollection note(FakePageContent::Factory());
        FillThreePageNote(note, paperStyle);
        CountingStreamer editor;
        editor.bytes = kRtf;
        const std::string first = Saved(note, "round.tavlo", &editor);
        ASSERT_FALSE(first.empty());
        // Line ends are plain line feeds here, unlike the CR LF of the exchange formats.
        EXPECT_EQ(first.find('\r'), std::string::npos);

        PageCollection loaded(FakePageContent::Factory());
        CountingStreamer reopened;
        ASSERT_TRUE(loaded.LoadInkFile(File("round.tavlo"), false, &reopened, AllImportable())) << paperStyle;
        EXPECT_EQ(reopened.reads, 1);
        EXPECT_EQ(reopened.bytes, kRtf);
        ASSERT_EQ(loaded.PageCount(), 3u);
        EXPECT_EQ(loaded.PaperStyle(), paperStyle);
        EXPECT_EQ(loaded.Width(), 1800);
        EXPECT_EQ(loaded.Page(0)->areas, note.Page(0)->areas);
        EXPECT_EQ(loaded.Page(2)->strokes, note.Page(2)->strokes);
        EXPECT_EQ(FakeContentOf(loaded.Page(0)->Content()).lines, (std::vector<std::string>{"first", "second"}));
        // The streamer filled by the load supplies the rich text for the second save, so equal
        // bytes cover the numbers, the content and the text together.
        EXPECT_EQ(Saved(loaded, "again.tavlo", &reopened), first) << paperStyle;
    }
}

TEST_F(NativeDocument, VersionLines)
{
    const std::string body = "2100 2970\n1\n1\n1\n4278190256 3 3 0\n1\n5 6\n0 0\n1\n0 0 9 9 1 0 0\n70\n0\n0\n";
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
        int rtfReads;
        std::size_t areas;
    };
    const Case cases[] = {
        {"version 2.0", "v2.0\n" + body + kRtf, true, 1, 1},
        {"version 2.0 with CR LF", "v2.0\r\n" + body + kRtf, true, 1, 1},
        {"version 1.2 leaves the rich text alone", "v1.2\n" + body + kRtf, true, 0, 1},
        {"version 1.2 with CR LF", "v1.2\r\n" + body, true, 0, 1},
        {"unversioned drops the areas", body, true, 0, 0},
        {"an unknown version", "v9\n" + body, false, 0, 0},
        {"a version line with a space", "v2.0 \n" + body, false, 0, 0},
    };
    for (const Case& c : cases) {
        PageCollection loaded;
        CountingStreamer editor;
        // This text must survive where the rich text is not read, also when the load itself
        // succeeds.
        editor.bytes = "old";
        const bool loads = loaded.LoadInkFile(WriteFile("v.tavlo", c.bytes), false, &editor, AllImportable());
        EXPECT_EQ(loads, c.loads) << c.name;
        EXPECT_EQ(editor.reads, c.rtfReads) << c.name;
        if (loads) {
            EXPECT_EQ(loaded.PaperStyle(), 1) << c.name;
            EXPECT_EQ(loaded.Page(0)->strokes.Count(), 1u) << c.name;
            EXPECT_EQ(loaded.Page(0)->areas.Count(), c.areas) << c.name;
            EXPECT_EQ(editor.bytes, c.rtfReads == 1 ? kRtf : "old") << c.name;
        }
    }
}

TEST_F(NativeDocument, EveryPrefixEndingBeforeTheRichTextFails)
{
    PageCollection note(FakePageContent::Factory());
    FillThreePageNote(note, 2);
    std::ostringstream out;
    // Without a streamer the output stops exactly where rich text would begin, so every shorter
    // prefix is an incomplete document.
    WriteInkDocument(note, out, "tavlo", nullptr);
    const std::string body = out.str();
    for (std::size_t length = 0; length < body.size(); ++length) {
        PageCollection loaded(FakePageContent::Factory());
        std::istringstream in(body.substr(0, length));
        CountingStreamer editor;
        // The longest prefix lacks just the final line feed and must fail too. Otherwise a number
        // cut in its last digit could pass as a shorter one.
        EXPECT_FALSE(ReadInkDocument(loaded, in, "tavlo", false, &editor)) << length;
        EXPECT_EQ(editor.reads, 0) << length;
        // What was parsed before the end must not have reached the target document.
        EXPECT_FALSE(loaded.HoldsContent()) << length;
    }
    // The whole body without rich text is a complete document.
    PageCollection loaded(FakePageContent::Factory());
    std::istringstream in(body);
    EXPECT_TRUE(ReadInkDocument(loaded, in, "tavlo", false, nullptr));
    EXPECT_EQ(loaded.PageCount(), 3u);
}

TEST_F(NativeDocument, HasTablesRightAfterALoad)
{
    PageCollection note(FakePageContent::Factory());
    FillThreePageNote(note, 3);
    ASSERT_FALSE(Saved(note, "tables.tavlo").empty());
    PageCollection loaded(FakePageContent::Factory());
    ASSERT_TRUE(loaded.LoadInkFile(File("tables.tavlo"), false, nullptr, AllImportable()));
    // The table group on the first page must be found without any step between the load and the
    // question.
    EXPECT_TRUE(loaded.HasTables());
}

TEST_F(NativeDocument, WithoutAContentFactoryOnlyEmptyContentLoads)
{
    PageCollection plain;
    const std::string empty = "v1.2\n2100 2970\n3\n1\n0\n0 0\n0\n55.5\n0\n0\n";
    ASSERT_TRUE(plain.LoadInkFile(WriteFile("empty.tavlo", empty), false, nullptr, AllImportable()));
    // The cast relies on a collection without a factory using EmptyPageContent. 55.5 differs from
    // the default 70, so it must have come from the file.
    EXPECT_EQ(static_cast<const EmptyPageContent&>(plain.Page(0)->Content()).FontSize(), 55.5);

    PageCollection note(FakePageContent::Factory());
    FillThreePageNote(note, 2);
    ASSERT_FALSE(Saved(note, "converted.tavlo").empty());
    EXPECT_FALSE(plain.LoadInkFile(File("converted.tavlo"), false, nullptr, AllImportable()));
}

TEST(EmptyPageContentText, ReadsAndWritesTheEmptyForm)
{
    struct Case {
        std::string text;
        bool reads;
    };
    const Case cases[] = {
        {"70\n0\n0\n", true}, {"12.25\n0\n0\n", true}, {"70\n1\n0\n", false},
        {"70\n0\n-1\n", false}, {"70\n0\n0", false}, {"x\n0\n0\n", false},
    };
    for (const Case& c : cases) {
        EmptyPageContent content;
        std::istringstream in(c.text);
        content.Read(in);
        // good() also fails at the end of the stream. That is why the text without its last line
        // feed counts as unreadable although its numbers are complete.
        EXPECT_EQ(in.good(), c.reads) << c.text;
        std::ostringstream out;
        content.Write(out);
        // After a failed read the content writes the default 70, not the part it had already read.
        EXPECT_EQ(out.str(), c.reads ? c.text : "70\n0\n0\n") << c.text;
    }
}

}  // namespace
