/*
 * Pins the bytes and the reading rules of the npd, ink, fpd and unp formats. The write tests build
 * a note in memory and compare what Saved returns for a file name whose extension selects the
 * format. The read tests go the other way, from literal bytes through WriteFile and LoadInkFile to
 * the page, its size and its paper style. The round trip in between shows what each format loses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"

namespace {

using ExchangeFormats = DocumentFiles;

// Leaves the pens out, so strokes can be compared for formats that do not store them.
std::vector<std::vector<Point>> StrokePoints(const InkPage& page)
{
    std::vector<std::vector<Point>> strokes;
    for (const InkStroke& stroke : page.strokes.strokes) {
        strokes.push_back(stroke.Points());
    }
    return strokes;
}

TEST_F(ExchangeFormats, WritersOfATwoPageNoteAreByteExactWithCrLf)
{
    PageCollection note;
    FillTwoPageNote(note);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // npd holds the size, the paper style, the page count and then, for both pages, the strokes
    // with a pen line before their points. ink and fpd hold the first page alone, without pens;
    // fpd adds the size in front and two zeros at the end. unp marks pages and strokes with dot
    // lines.
    const Case cases[] = {
        {"note.npd",
         "2100 2970\r\n3\r\n2\r\n"
         "2\r\n4278190256 3 3 0\r\n2\r\n10 20\r\n30 40\r\n4279246896 2.5 1.5 1\r\n1\r\n5 6\r\n"
         "1\r\n4278190256 3 3 0\r\n1\r\n100 200\r\n"},
        {"note.ink", "2\r\n2\r\n10 20\r\n30 40\r\n1\r\n5 6\r\n"},
        {"note.fpd", "2100 2970\r\n2\r\n2\r\n10 20\r\n30 40\r\n1\r\n5 6\r\n0\r\n0\r\n"},
        {"note.unp",
         ".COORD   X Y\r\n.PAGE 1\r\n.PEN_DOWN\r\n10 20\r\n30 40\r\n.PEN_UP\r\n.PEN_DOWN\r\n5 6\r\n.PEN_UP\r\n"
         ".PAGE 2\r\n.PEN_DOWN\r\n100 200\r\n.PEN_UP\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saved(note, c.name), c.bytes) << c.name;
    }
}

// The .PAGE lines of the two-page case above must not appear when there is a single page.
TEST_F(ExchangeFormats, AOnePageNoteSavesAsUnipenWithoutPageLines)
{
    PageCollection note;
    note.Page(0)->strokes.strokes = {StrokeWith({{1, 2}})};
    EXPECT_EQ(Saved(note, "one.unp"), ".COORD   X Y\r\n.PEN_DOWN\r\n1 2\r\n.PEN_UP\r\n");
}

TEST_F(ExchangeFormats, ACollectionWithoutPagesSavesAsOneEmptyPage)
{
    PageCollection note;
    // A new collection starts with one page, so this leaves none. The npd writer must still state
    // one page with 0 strokes, because the reader refuses a page count of 0.
    note.DeletePage(0);
    EXPECT_EQ(Saved(note, "none.npd"), "2100 2970\r\n3\r\n1\r\n0\r\n");
    EXPECT_EQ(Saved(note, "none.ink"), "0\r\n");
    EXPECT_EQ(Saved(note, "none.unp"), ".COORD   X Y\r\n");
    PageCollection loaded;
    EXPECT_TRUE(loaded.LoadInkFile(File("none.npd"), false, nullptr, AllImportable()));
    EXPECT_EQ(loaded.PageCount(), 1u);
}

TEST_F(ExchangeFormats, EachFormatKeepsWhatItCanHold)
{
    PageCollection note;
    FillTwoPageNote(note);
    // Differs from the 3 that a new note has, so a style that is kept can be told from a default.
    note.SetPaperStyle(2);
    note.Page(0)->areas.AddArea(PageArea(IntRect(0, 0, 50, 50), AreaSettings(1, 0, 0)));
    const std::vector<std::vector<Point>> first = {{{10, 20}, {30, 40}}, {{5, 6}}};
    const std::vector<std::vector<Point>> second = {{{100, 200}}};

    PageCollection npd;
    // Saved also puts the file on disk, and the load in the next line depends on it.
    ASSERT_FALSE(Saved(note, "n.npd").empty());
    ASSERT_TRUE(npd.LoadInkFile(File("n.npd"), false, nullptr, AllImportable()));
    ASSERT_EQ(npd.PageCount(), 2u);
    EXPECT_EQ(npd.Page(0)->strokes, note.Page(0)->strokes);  // pens included
    EXPECT_EQ(npd.Page(1)->strokes, note.Page(1)->strokes);
    EXPECT_TRUE(npd.Page(0)->areas.IsEmpty());
    EXPECT_EQ(npd.PaperStyle(), 2);

    for (const char* name : {"n.ink", "n.fpd"}) {
        PageCollection loaded;
        ASSERT_FALSE(Saved(note, name).empty()) << name;
        ASSERT_TRUE(loaded.LoadInkFile(File(name), false, nullptr, AllImportable())) << name;
        ASSERT_EQ(loaded.PageCount(), 1u) << name;
        EXPECT_EQ(StrokePoints(*loaded.Page(0)), first) << name;
        // The second stroke was made with widths 2.5 and 1.5, so a default pen here shows that the
        // format dropped it.
        EXPECT_EQ(loaded.Page(0)->strokes.strokes[1].pen, PenStyle()) << name;
        EXPECT_EQ(loaded.PaperStyle(), 1) << name;
    }

    PageCollection unipen;
    ASSERT_FALSE(Saved(note, "n.unp").empty());
    ASSERT_TRUE(unipen.LoadInkFile(File("n.unp"), false, nullptr, AllImportable()));
    ASSERT_EQ(unipen.PageCount(), 1u);  // the page lines only end strokes
    EXPECT_EQ(StrokePoints(*unipen.Page(0)), (std::vector<std::vector<Point>>{first[0], first[1], second[0]}));
    EXPECT_EQ(unipen.PaperStyle(), 0);
    // unp stores no size, so it comes from the points of both source pages: the largest x, 100,
    // plus 32 and the largest y, 200, plus 32.
    EXPECT_EQ(unipen.Width(), 132);
    EXPECT_EQ(unipen.Height(), 232);
}

// One literal file and the single page it must become; width, height and paperStyle are the
// expected values after loading.
struct ReadCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::vector<std::vector<Point>> strokes;  // of the one page
    std::int32_t width;
    std::int32_t height;
    std::int32_t paperStyle;
};

TEST_F(ExchangeFormats, ReadersOfOnePageFormats)
{
    // Sizes not given by the file are the largest coordinate plus 32: points up to (30, 40) give
    // 62 x 72. This works per side, so the fpd with width 0 gets 5 + 32 = 37 but keeps its height
    // of 800. In d.unp the point 3 4 is lost because .PAGE lifted the pen, while the last stroke
    // counts although no .PEN_UP follows. In e.unp the lines with a word, a fraction or a number
    // too large for a coordinate are skipped without ending the stroke.
    const ReadCase cases[] = {
        {"a point after the pen is up is ignored", "a.unp", ".PEN_DOWN\n10 20\n30 40\n.PEN_UP\n50 60\n",
         {{{10, 20}, {30, 40}}}, 62, 72, 0},
        {"CR LF lines", "b.unp", ".COORD X Y\r\n.PEN_DOWN\r\n10 20\r\n.PEN_UP\r\n", {{{10, 20}}}, 42, 52, 0},
        {"a stroke without points is dropped", "c.unp", ".PEN_DOWN\n.PEN_UP\n.PEN_DOWN\n1 2\n.PEN_UP\n",
         {{{1, 2}}}, 33, 34, 0},
        {"a page line ends the stroke", "d.unp", ".PEN_DOWN\n1 2\n.PAGE 2\n3 4\n.PEN_DOWN\n5 6\n",
         {{{1, 2}}, {{5, 6}}}, 37, 38, 0},
        {"pen down anywhere in a dot line; text after the numbers ignored, other lines skipped", "e.unp",
         ".SEGMENT .PEN_DOWN\n 7 8 extra\nx 9\n12.5 3\n+4 -5\n99999999999 1\n.PEN_UP\n",
         {{{7, 8}, {4, -5}}}, 39, 40, 0},
        {"ink: the page takes the points' extent plus 32", "f.ink", "2\n2\n0 0\n1500 10\n1\n20 2000\n",
         {{{0, 0}, {1500, 10}}, {{20, 2000}}}, 1532, 2032, 1},
        {"ink without strokes keeps A4", "g.ink", "0\n", {}, 2100, 2970, 1},
        {"fpd takes its own size", "h.fpd", "1000 800\n1\n1\n5 6\n0\n0\n", {{{5, 6}}}, 1000, 800, 1},
        {"fpd with width 0 is accepted and sized to its points", "i.fpd", "0 800\r\n1\r\n1\r\n5 6\r\n0\r\n0\r\n",
         {{{5, 6}}}, 37, 800, 1},
    };
    for (const ReadCase& c : cases) {
        PageCollection loaded;
        ASSERT_TRUE(loaded.LoadInkFile(WriteFile(c.file, c.bytes), false, nullptr, AllImportable())) << c.name;
        ASSERT_EQ(loaded.PageCount(), 1u) << c.name;
        EXPECT_EQ(StrokePoints(*loaded.Page(0)), c.strokes) << c.name;
        EXPECT_EQ(loaded.Width(), c.width) << c.name;
        EXPECT_EQ(loaded.Height(), c.height) << c.name;
        EXPECT_EQ(loaded.PaperStyle(), c.paperStyle) << c.name;
        // None of these files names a language, and -1 stands for that.
        EXPECT_EQ(loaded.LanguageIndex(), -1) << c.name;
    }
}

TEST_F(ExchangeFormats, MalformedFilesFailToLoad)
{
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Several cases are the strict side of a rule that is looser elsewhere. A width of 0 fails in
    // npd but is accepted in fpd, and a stroke without points fails in ink but is dropped in unp.
    // short.npd, huge.npd and cut.ink announce more than they contain. nostroke.unp has a point,
    // but it comes after the pen is up, so no stroke is left to load.
    const Case cases[] = {
        {"count0.npd", "2100 2970\n3\n0\n"},
        {"width0.npd", "0 2970\n3\n1\n0\n"},
        {"style4.npd", "2100 2970\n4\n1\n0\n"},
        {"short.npd", "2100 2970\n3\n2\n0\n"},
        {"huge.npd", "2100 2970\n3\n1\n2000000000\n"},
        {"negative.ink", "-1\n"},
        {"emptystroke.ink", "1\n0\n"},
        {"cut.ink", "1\n2\n5 6\n"},
        {"words.fpd", "wide high\n0\n"},
        {"nostroke.unp", ".COORD X Y\n.PEN_DOWN\n.PEN_UP\n5 6\n"},
        {"text.unp", "Dear diary,\ntoday 12 pens.\n"},
        {"empty.unp", ""},
    };
    for (const Case& c : cases) {
        PageCollection loaded;
        EXPECT_FALSE(loaded.LoadInkFile(WriteFile(c.file, c.bytes), false, nullptr, AllImportable())) << c.file;
    }
}

}  // namespace
