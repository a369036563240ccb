/*
 * Loads PGD and PGC pen files through PageCollection and checks the pages, points and pens that
 * come out. The files are built in memory by the encoder helpers, sometimes damaged on purpose,
 * written through the fixture and opened with LoadInkFile. Expected points come from the same
 * encoded strokes, scaled by 3/8. A load that fails must leave the open document as it was,
 * whereas a file cut short after its page has begun still loads what was decoded. The last test
 * saves loaded pages and loads them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ink/PageCollection.h"
#include "testing/ink/AnotoStrokeEncoder.h"
#include "tests/ink/formats/DocumentFiles.h"

namespace {

using namespace anoto_encoder;
using AnotoPenData = DocumentFiles;

// The pen field holds a step from the previous stroke's pen, not a pen number: three strokes with
// step 1 use pens 1, 2 and 3 in the first test below.
EncodedStroke StrokeOf(std::vector<EncodedPoint> points, int penStep = 0)
{
    EncodedStroke stroke;
    stroke.penField = static_cast<std::uint64_t>(penStep);
    stroke.points = std::move(points);
    return stroke;
}

// Three points: absolute, byte delta, predicted with a byte delta.
EncodedStroke ThreePointStroke(std::int32_t x, std::int32_t y, int penStep = 0)
{
    // The steps between points are (80, 16) and (88, 24), close enough for byte deltas. The
    // offsets are multiples of 8, so they scale without remainder: 80 and 16 become 30 and 6, 168
    // and 40 become 63 and 15.
    return StrokeOf({{x, y, 0, 3},
                     {x + 80, y + 16, 2, 4, CoordinateCoding::kByteDelta},
                     {x + 168, y + 40, 4, 4, CoordinateCoding::kByteDelta}},
                    penStep);
}

// A null width or height keeps the default of PgdPage.
PgdPage PageOf(std::vector<EncodedStroke> strokes, const char* width = nullptr, const char* height = nullptr)
{
    PgdPage page;
    if (width != nullptr) {
        page.width = width;
    }
    if (height != nullptr) {
        page.height = height;
    }
    page.block.strokes = std::move(strokes);
    return page;
}

std::vector<std::vector<Point>> StrokePoints(const InkPage& page)
{
    std::vector<std::vector<Point>> strokes;
    for (const InkStroke& stroke : page.strokes.strokes) {
        strokes.push_back(stroke.Points());
    }
    return strokes;
}

// The page points of an encoded stroke: eighths of a pen unit times 3/8,
// truncated toward zero.
std::vector<Point> Scaled(const EncodedStroke& stroke)
{
    std::vector<Point> points;
    for (const EncodedPoint& point : stroke.points) {
        // The product comes before the division to keep the remainder: 100 * 3 / 8 is 37, while
        // 100 / 8 * 3 would be 36.
        points.push_back(Point{point.x * 3 / 8, point.y * 3 / 8});
    }
    return points;
}

TEST_F(AnotoPenData, APgdPageWithAPenBlockGivesAnA4PageAndScaledPens)
{
    PgdDocument document;
    document.withPenBlock = true;
    // Pen sizes scale by 3/8 like the points but don't drop below 1: size 2 would give 0 and
    // becomes 1, size 8 gives 3.
    document.pens = {{1, 0x00123456, 2}, {2, 0x80abcdef, 3}, {3, 0xff000000, 8}};
    const EncodedStroke first = StrokeOf({{0, 16, 0, 0}, {-5, 13, 1, 0, CoordinateCoding::kByteDelta}}, 1);
    const EncodedStroke second = ThreePointStroke(800, 1600, 1);
    const EncodedStroke third = ThreePointStroke(16000, 24000, 1);
    // Page sizes are scaled by 3, so 700 by 990 becomes 2100 by 2970.
    document.pages = {PageOf({first, second, third}, "700", "990")};

    PageCollection open;
    open.SetPaperStyle(1);
    ASSERT_TRUE(open.LoadInkFile(WriteFile("page.pgd", EncodePgd(document)), false, nullptr, AllImportable()));
    EXPECT_EQ(open.Width(), 2100);
    EXPECT_EQ(open.Height(), 2970);
    EXPECT_EQ(open.PaperStyle(), 3);  // the style of the load's temporary collection
    ASSERT_EQ(open.PageCount(), 1u);
    const std::vector<InkStroke>& strokes = open.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{0, 6}, {-1, 4}}));  // -5 scales toward zero
    EXPECT_EQ(strokes[1].Points(), Scaled(second));
    EXPECT_EQ(strokes[2].Points(), Scaled(third));
    EXPECT_EQ(strokes[0].pen, PenStyle(0xff123456, 1.0f, 1.0f, 0));  // top byte 0 made 0xff
    EXPECT_EQ(strokes[1].pen, PenStyle(0xffabcdef, 1.0f, 1.0f, 0));  // alpha forced; 3 x 3 / 8 is 1
    EXPECT_EQ(strokes[2].pen, PenStyle(0xff000000, 3.0f, 3.0f, 0));
}

TEST_F(AnotoPenData, PagesOfTwoSizesGiveTheLargerOfEach)
{
    PgdDocument document;
    // Neither page is the larger both ways. The width 800 * 3 = 2400 comes from the first page and
    // the height 900 * 3 = 2700 from the second.
    document.pages = {PageOf({ThreePointStroke(10, 10)}, "800", "500"),
                      PageOf({ThreePointStroke(20, 20)}, "600", "900")};
    PageCollection open;
    ASSERT_TRUE(open.LoadInkFile(WriteFile("two.pgd", EncodePgd(document)), false, nullptr, AllImportable()));
    EXPECT_EQ(open.PageCount(), 2u);
    EXPECT_EQ(open.Width(), 2400);
    EXPECT_EQ(open.Height(), 2700);
    EXPECT_EQ(StrokePoints(*open.Page(1)), (std::vector<std::vector<Point>>{Scaled(ThreePointStroke(20, 20))}));
}

TEST_F(AnotoPenData, AnEmptyFirstPageIsReusedAndLaterEmptyPagesStay)
{
    const EncodedStroke a = ThreePointStroke(100, 100);
    const EncodedStroke b = ThreePointStroke(200, 200);
    PgdDocument document;
    // Four pages in the file give three: the stroke of the second goes onto the empty first page,
    // while the empty third one stays between its neighbours.
    document.pages = {PageOf({}), PageOf({a}), PageOf({}), PageOf({b})};
    PageCollection open;
    ASSERT_TRUE(open.LoadInkFile(WriteFile("empty.pgd", EncodePgd(document)), false, nullptr, AllImportable()));
    ASSERT_EQ(open.PageCount(), 3u);
    EXPECT_EQ(StrokePoints(*open.Page(0)), (std::vector<std::vector<Point>>{Scaled(a)}));
    EXPECT_TRUE(open.Page(1)->strokes.IsEmpty());
    EXPECT_EQ(StrokePoints(*open.Page(2)), (std::vector<std::vector<Point>>{Scaled(b)}));
}

TEST_F(AnotoPenData, PgcStrokesTakeTheFallbackPenOnA4Pages)
{
    PgcDocument document;
    // 511 is the highest format that loads; 512 is among the bad files below.
    document.format = 511;
    EncodedBlock block;
    // The second stroke's pen step of 7 must have no effect, as both strokes are expected with the
    // same fallback pen.
    block.strokes = {ThreePointStroke(300, 400), ThreePointStroke(500, 600, 7)};
    document.pages = {block, block};
    PageCollection open;
    ASSERT_TRUE(open.LoadInkFile(WriteFile("pen.pgc", EncodePgc(document)), false, nullptr, AllImportable()));
    EXPECT_EQ(open.Width(), 2100);
    EXPECT_EQ(open.Height(), 2970);
    ASSERT_EQ(open.PageCount(), 2u);
    for (const auto& page : open.Pages()) {
        ASSERT_EQ(page->strokes.Count(), 2u);
        for (const InkStroke& stroke : page->strokes.strokes) {
            EXPECT_EQ(stroke.pen, PenStyle(0xff0000a0, 3.0f, 3.0f, 0));
        }
        EXPECT_EQ(page->strokes.strokes[1].Points(), Scaled(ThreePointStroke(500, 600)));
    }
}

// Elements nested `depth` deep, the innermost holding a stroke block.
std::string NestedPgd(int depth, bool closed = true)
{
    EncodedBlock block;
    block.strokes = {ThreePointStroke(40, 40)};
    // The innermost element counts toward the depth, hence depth - 1 bytes of 0x45 before the 0x0a
    // that holds the block. Closing takes one 0x01 for each level.
    std::string bytes = PgdPreamble(0x10) + std::string(static_cast<std::size_t>(depth - 1), '\x45') + "\x0a" +
                        OpaqueToken(EncodeStrokeBlock(block));
    if (closed) {
        bytes += std::string(static_cast<std::size_t>(depth), '\x01');
    }
    return bytes;
}

// Sixty-four levels is the deepest nesting accepted; the bad files below include the same document
// with 65.
TEST_F(AnotoPenData, SixtyFourNestedElementsLoad)
{
    PageCollection open;
    ASSERT_TRUE(open.LoadInkFile(WriteFile("deep.pgd", NestedPgd(64)), false, nullptr, AllImportable()));
    EXPECT_EQ(StrokePoints(*open.Page(0)), (std::vector<std::vector<Point>>{Scaled(ThreePointStroke(40, 40))}));
}

std::string RandomBytes(unsigned seed, std::size_t count)
{
    // The standard fixes the output of mt19937 for a given seed, and no distribution is used, so
    // the same bytes come out on every platform and a failure can be repeated.
    std::mt19937 generator(seed);
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>(generator() & 0xff));
    }
    return bytes;
}

std::string EqualTimesPgd()
{
    // The points also share one position, so the three at the end differ in neither place nor
    // time. The table of bad files expects such a stroke to fail the whole load.
    const std::int64_t far = 0xffffffffLL;  // times saturate there, so points 1 to 3 share one
    PgdDocument document;
    document.pages = {PageOf({StrokeOf({{9, 9, 0, 0},
                                        {9, 9, far, 0, CoordinateCoding::kAbsolute, StepCoding::kField32},
                                        {9, 9, far + 1, 0, CoordinateCoding::kAbsolute},
                                        {9, 9, far + 2, 0, CoordinateCoding::kByteDelta}})})};
    return EncodePgd(document);
}

std::string PgdWithPenBlockData(const std::string& data)
{
    PgdDocument document;
    // The page is an ordinary one, and withPenBlock isn't set, so the inserted data is the pen
    // element under test.
    document.pages = {PageOf({ThreePointStroke(1, 1)})};
    std::string bytes = EncodePgd(document);
    // The pen element goes first into the root, before the page.
    const std::string penElement = "\x07" + data + "\x01";
    // The + 1 steps over the root's own byte. The offset holds as long as the preamble has the
    // same length for argument 0 as the one EncodePgd writes.
    return bytes.insert(PgdPreamble(0).size() + 1, penElement);
}

std::string PgcWithHeaderLength(std::uint16_t length)
{
    PgcDocument document;
    EncodedBlock block;
    block.strokes = {ThreePointStroke(1, 1)};
    document.pages = {block};
    std::string bytes = EncodePgc(document);
    // The length sits in bytes 2 and 3, high byte first: 23 is stored as 0x00 0x17. Just the
    // stated length changes, while the header keeps its real size.
    bytes[2] = static_cast<char>(length >> 8);
    bytes[3] = static_cast<char>(length & 0xff);
    return bytes;
}

std::string PgcWithFormat(std::uint16_t format)
{
    PgcDocument document;
    document.format = format;
    EncodedBlock block;
    block.strokes = {ThreePointStroke(1, 1)};
    document.pages = {block};
    return EncodePgc(document);
}

TEST_F(AnotoPenData, BadFilesFailAndLeaveTheOpenDocumentAsItWas)
{
    // Pens alone don't make a document: with no page in the file the load has to fail.
    PgdDocument noPages;
    noPages.withPenBlock = true;
    noPages.pens = {{1, 2, 3}};
    PgcDocument noPgcPages;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Several entries sit right beside an accepted value: depth 65 against 64, and format 512
    // against 511. The huge pen block announces 2^60 bytes but carries 100, so the length has to
    // be checked against the data that is left. The file with 10000 levels leaves its elements
    // open.
    const Case cases[] = {
        {"empty.pgd", ""},
        {"empty.pgc", ""},
        {"random.pgd", RandomBytes(1, 4096)},
        {"random.pgc", RandomBytes(2, 4096)},
        {"no-page.pgd", EncodePgd(noPages)},
        {"no-page.pgc", EncodePgc(noPgcPages)},
        {"preamble-only.pgd", PgdPreamble(0x12)},
        {"equal-times.pgd", EqualTimesPgd()},
        {"nested-10000.pgd", NestedPgd(10000, false)},
        {"nested-65.pgd", NestedPgd(65)},
        {"pen-block-end.pgd", PgdWithPenBlockData(OpaqueToken(std::string(19, '\0') + std::string(1, '\x7f')))},
        {"pen-block-huge.pgd", PgdWithPenBlockData("\x03" + MultiByteLength(1ull << 60) + std::string(100, '\x01'))},
        {"header-10.pgc", PgcWithHeaderLength(10)},
        {"header-23.pgc", PgcWithHeaderLength(23)},
        {"format-512.pgc", PgcWithFormat(512)},
        {"format-65535.pgc", PgcWithFormat(65535)},
        {"cut-header.pgc", PgcWithFormat(1).substr(0, 20)},
    };
    // A second collection filled the same way serves as the reference, since the open one is the
    // object that might be altered.
    PageCollection expected;
    FillTwoPageNote(expected);
    for (const Case& c : cases) {
        PageCollection open;
        FillTwoPageNote(open);
        // An unusual size, so that a width written by a failed load would stand out from 1234.
        open.SetPageSize(1234, 567);
        EXPECT_FALSE(open.LoadInkFile(WriteFile(c.name, c.bytes), false, nullptr, AllImportable())) << c.name;
        ASSERT_EQ(open.PageCount(), 2u) << c.name;
        EXPECT_EQ(open.Page(0)->strokes, expected.Page(0)->strokes) << c.name;
        EXPECT_EQ(open.Page(1)->strokes, expected.Page(1)->strokes) << c.name;
        EXPECT_EQ(open.Width(), 1234) << c.name;
    }
}

TEST_F(AnotoPenData, PgcFormatsBelow512AndLongerHeadersLoad)
{
    // Both ends of the accepted range are tried, 0 and 511, with the same page content.
    for (const std::uint16_t format : {0, 1, 511}) {
        PageCollection open;
        EXPECT_TRUE(open.LoadInkFile(WriteFile("format.pgc", PgcWithFormat(format)), false, nullptr, AllImportable()))
            << format;
    }
    PgcDocument document;
    // The strokes must be found behind a header of 200 bytes, so the loader can't assume one fixed
    // header size.
    document.headerLength = 200;
    EncodedBlock block;
    block.strokes = {ThreePointStroke(1, 1)};
    document.pages = {block};
    PageCollection open;
    ASSERT_TRUE(open.LoadInkFile(WriteFile("long.pgc", EncodePgc(document)), false, nullptr, AllImportable()));
    EXPECT_EQ(StrokePoints(*open.Page(0)), (std::vector<std::vector<Point>>{Scaled(ThreePointStroke(1, 1))}));
}

// Where a file ends early decides what of it loads.
TEST_F(AnotoPenData, AFileCutShortKeepsWhatWasDecodedWithoutEmptyStrokes)
{
    const EncodedStroke first = ThreePointStroke(100, 100);
    const EncodedStroke second = ThreePointStroke(200, 200);
    EncodedBlock block;
    block.strokes = {first, second};
    const std::string blockBytes = EncodeStrokeBlock(block);
    // Counts back from the end of the block: one end byte, the bits of the second stroke, then its
    // one header byte. The result is the offset of that header byte.
    const std::size_t secondHeader = blockBytes.size() - 1 - EncodeStrokeBits(second).size() - 1;

    PgcDocument pgc;
    pgc.pages = {block};
    const std::string pgcBytes = EncodePgc(pgc);
    // The block is the last thing in a PGC file, so its start follows from the sizes. In a PGD
    // file closing bytes come after it, which is why it is searched for there.
    const std::size_t pgcBlock = pgcBytes.size() - blockBytes.size();
    PgdDocument pgd;
    pgd.withForeignContent = false;
    pgd.pages = {PageOf({first, second})};
    const std::string pgdBytes = EncodePgd(pgd);
    const std::size_t pgdBlock = pgdBytes.find(blockBytes);
    ASSERT_NE(pgdBlock, std::string::npos);

    const std::vector<Point> secondPoints = Scaled(second);
    struct Case {
        const char* what;
        std::size_t length;  // bytes of the block kept
        std::vector<std::vector<Point>> strokes;
    };
    // Lengths count from the start of the block. Losing the end byte costs nothing, and losing two
    // more bytes costs the third point alone. With the header and two bytes of the second stroke
    // left, no point of it is complete, so the stroke is dropped instead of kept empty. Three
    // bytes don't complete the page header.
    const Case cases[] = {
        {"before the end byte", blockBytes.size() - 1, {Scaled(first), secondPoints}},
        {"inside the last point", blockBytes.size() - 3, {Scaled(first), {secondPoints[0], secondPoints[1]}}},
        {"inside the first point", secondHeader + 3, {Scaled(first)}},
        {"after a stroke header", secondHeader + 1, {Scaled(first)}},
        {"before a stroke header", secondHeader, {Scaled(first)}},
        {"inside the page header", 3, {}},
    };
    for (const Case& c : cases) {
        for (const auto& [name, bytes] : {std::pair{"cut.pgd", pgdBytes.substr(0, pgdBlock + c.length)},
                                          std::pair{"cut.pgc", pgcBytes.substr(0, pgcBlock + c.length)}}) {
            PageCollection open;
            // The open note has two pages, so a page count of 1 after the load shows that it was
            // replaced and not added to.
            FillTwoPageNote(open);
            const bool loaded = open.LoadInkFile(WriteFile(name, bytes), false, nullptr, AllImportable());
            // This picks out the case cut inside the page header; its empty stroke list is not
            // compared.
            if (c.length < 4) {
                EXPECT_FALSE(loaded) << c.what << " " << name;  // no page began
                continue;
            }
            ASSERT_TRUE(loaded) << c.what << " " << name;
            ASSERT_EQ(open.PageCount(), 1u) << c.what << " " << name;
            EXPECT_EQ(StrokePoints(*open.Page(0)), c.strokes) << c.what << " " << name;
        }
    }
}

TEST_F(AnotoPenData, EachFormatSavesAsANativeDocumentAndLoadsTheSameStrokes)
{
    PgdDocument pgd;
    pgd.withPenBlock = true;
    pgd.pens = {{5, 0xff00ff00, 12}};
    // Step 5 selects pen 5 and the following step 0 stays on it. The first page has its own size,
    // the second the default one.
    pgd.pages = {PageOf({ThreePointStroke(100, 100, 5), ThreePointStroke(900, 50)}, "650", "1000"),
                 PageOf({ThreePointStroke(7, 7)})};
    PgcDocument pgc;
    EncodedBlock block;
    block.strokes = {ThreePointStroke(100, 100), ThreePointStroke(4000, 3000, 2)};
    pgc.pages = {block, block};
    const std::pair<const char*, std::string> files[] = {{"note.pgd", EncodePgd(pgd)}, {"note.pgc", EncodePgc(pgc)}};
    for (const auto& [name, bytes] : files) {
        PageCollection first;
        ASSERT_TRUE(first.LoadInkFile(WriteFile(name, bytes), false, nullptr, AllImportable())) << name;
        // Both rounds write the same file name, so the second round saves over the document left
        // by the first.
        ASSERT_TRUE(first.SaveInkFile(File("again.tavlo"), nullptr)) << name;
        PageCollection second;
        ASSERT_TRUE(second.LoadInkFile(File("again.tavlo"), false, nullptr, AllImportable())) << name;
        ASSERT_EQ(second.PageCount(), first.PageCount()) << name;
        EXPECT_EQ(second.Width(), first.Width()) << name;
        EXPECT_EQ(second.Height(), first.Height()) << name;
        for (std::size_t i = 0; i < first.PageCount(); ++i) {
            // Without this check, two empty pages would compare equal and hide a load that lost
            // its strokes.
            EXPECT_FALSE(first.Page(i)->strokes.IsEmpty()) << name;
            // The reloaded strokes are compared with those of the first load, not with the
            // encoder's input, so this covers the native save and load, while the tests above
            // cover the decoding.
            EXPECT_EQ(second.Page(i)->strokes, first.Page(i)->strokes) << name << " page " << i;
        }
    }
}

}  // namespace
