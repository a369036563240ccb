/*
 * Tests the readers for five tablet formats on files built in memory. Helpers append headers,
 * pages and strokes to a byte buffer, Load picks the reader by the extension it is given, and the
 * resulting page collection is checked for size, paper, pens and points. The expected numbers show
 * the common unit, 254 to the inch, that device coordinates are scaled to. Damaged files are
 * mostly made by cutting or patching a good one at fixed offsets, so those offsets depend on the
 * layouts the helpers write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ink/PageCollection.h"
#include "tests/ink/formats/DeviceFiles.h"

namespace {

using namespace device_files;

TEST(PntReader, PenWidthsCoordinatesAndPageSize)
{
    auto file = PntHeader(2);
    // Four file units make one page unit. The collection takes the largest size on each axis
    // separately: width 8800 / 4 = 2200 from the second page, height 11880 / 4 = 2970 from the
    // first.
    PntPage(file, 8400, 11880, 2);
    PntStroke(file, 3, 0x00123456, {{-7, 7}, {400, -401}});
    PntStroke(file, 12, 0x80000000, {{8, 9}});
    PntPage(file, 8800, 4000, 1);
    PntStroke(file, 4, 0, {});  // no points: no stroke
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "pnt"));
    ASSERT_EQ(loaded.PageCount(), 2u);
    EXPECT_EQ(loaded.Width(), 2200);
    EXPECT_EQ(loaded.Height(), 2970);
    EXPECT_EQ(loaded.PaperStyle(), 1);
    const auto& strokes = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 2u);
    // The top colour byte is replaced by 0xff whatever the file holds, 0x00 here and 0x80 in the
    // next stroke. A pen of 3 file units comes out as 1.0 and one of 12 as 3.0.
    EXPECT_EQ(strokes[0].pen, PenStyle(0xff123456u, 1.0f, 1.0f, 0));
    // Division drops the fraction towards zero: -7 / 4 gives -1 and -401 / 4 gives -100, where
    // rounding down would give -2 and -101.
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{-1, 1}, {100, -100}}));
    EXPECT_EQ(strokes[1].pen, PenStyle(0xff000000u, 3.0f, 3.0f, 0));
    EXPECT_TRUE(loaded.Page(1)->strokes.IsEmpty());
}

TEST(PntReader, DamagedFilesFail)
{
    auto good = PntHeader(1);
    PntPage(good, 800, 800, 1);
    PntStroke(good, 8, 0, {{4, 4}, {8, 8}});
    // Widths 3 and 2 both divide to 0 units, so no page gives the collection a usable width
    // although the heights are fine.
    auto narrow = PntHeader(2);
    PntPage(narrow, 3, 800, 0);
    PntPage(narrow, 2, 900, 0);
    // The page announces two strokes but only one follows.
    auto longer = PntHeader(1);
    PntPage(longer, 800, 800, 2);
    PntStroke(longer, 8, 0, {{4, 4}});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"every page narrower than one unit", narrow},
        {"cut inside a point", good.Str().substr(0, good.Size() - 2)},
        {"cut inside the page header", good.Str().substr(0, 30)},
        {"fewer strokes than declared", longer},
        {"no page", PntHeader(0)},
        {"wrong magic", "PCNX" + good.Str().substr(4)},
        {"empty", ""},
    };
    PageCollection loaded;
    // The undamaged file has to load first; otherwise the failures below could come from the base
    // file and not from the damage.
    ASSERT_TRUE(Load(loaded, good, "pnt"));
    for (const auto& c : cases) {
        PageCollection open;
        EXPECT_FALSE(Load(open, c.bytes, "pnt")) << c.name;
        // A failed load still leaves a first page, and strokes read before the damage was met must
        // not remain on it.
        EXPECT_TRUE(open.Page(0)->strokes.IsEmpty()) << c.name;
    }
}

TEST(DhwReader, PointsColoursAndHeaderOnlyFiles)
{
    auto file = DhwHeader(8500, 11000);
    DhwStroke(file, 0, {{144, 0}, {1000, 2000}});
    // Each is a record byte with one data byte. The second data byte is 0xff, so the rule that
    // point bytes keep bit 7 clear does not apply to skipped records.
    file.U8({0x88, 0x7f, 0x90, 0xff});  // two skipped records
    DhwStroke(file, 1, {{1, 1}});
    DhwStroke(file, 2, {{2, 2}});
    DhwStroke(file, 3, {{3, 3}, {4, 4}, {5, 5}});
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "dhw"));
    // 8500 x 127 / 500 = 2159, the same scale as for the points.
    EXPECT_EQ(loaded.Width(), 2159);
    EXPECT_EQ(loaded.Height(), 2794);
    EXPECT_EQ(loaded.PaperStyle(), 3);
    const auto& strokes = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 4u);
    // 144 x 127 / 500 = 36; device y 0 is the page's bottom.
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{36, 2794}, {254, 2794 - 508}}));
    EXPECT_EQ(strokes[3].Points().size(), 3u);
    const std::uint32_t colours[] = {0xff000000u, 0xffc00000u, 0xff0000b0u, 0xff00a000u};
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(strokes[index].pen, PenStyle(colours[index], 3.0f, 3.0f, 0)) << index;
    }

    // A header with no strokes is a valid file: it gives one blank page that already has the size
    // from the header.
    PageCollection empty;
    ASSERT_TRUE(Load(empty, DhwHeader(8500, 11000), "dhw"));
    EXPECT_EQ(empty.PageCount(), 1u);
    EXPECT_TRUE(empty.Page(0)->strokes.IsEmpty());
    EXPECT_EQ(empty.Width(), 2159);
}

TEST(DhwReader, DamagedFilesFail)
{
    const auto header = DhwHeader(8500, 11000);
    auto stroke = DhwHeader(8500, 11000);
    DhwStroke(stroke, 0, {{1, 1}, {2, 2}});
    // The pen-up byte comes before the last point of a stroke. In this two-point stroke the
    // pen-down byte is at offset 0, the first point fills 1 to 4 and the pen-up byte is at 5, so
    // offset 3 falls inside a point.
    std::string highBit = stroke;
    highBit[header.Size() + 3] = '\x80';  // a point byte with bit 7 set
    std::string badPenUp = stroke;
    badPenUp[header.Size() + 5] = '\x81';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an unknown record byte", header.Str() + "\x82"},
        {"a record byte 0x00", header.Str() + std::string(1, '\0')},
        {"a point byte with bit 7 set", highBit},
        {"a bad pen-up byte", badPenUp},
        {"cut inside the last point", stroke.Str().substr(0, stroke.Size() - 1)},
        {"cut before the pen up", stroke.Str().substr(0, header.Size() + 5)},
        {"cut inside a skipped record", header.Str() + "\x88"},
        {"cut inside the header", header.Str().substr(0, 38)},
        {"wrong signature", "ACECAD_DIGIMEMO_LIBRARY_________" + header.Str().substr(32)},
    };
    // The wrong signature in the list is the one dnd files begin with, so a dnd file under this
    // extension is refused as well.
    for (const auto& c : cases) {
        PageCollection open;
        EXPECT_FALSE(Load(open, c.bytes, "dhw")) << c.name;
    }
}

TEST(DndReader, StrokesPensPaperAndOrientation)
{
    auto file = DndHeader(2);
    // The 4 counts records, not strokes: two strokes and the two skipped records after them.
    DndPage(file, 0, 0, 4);
    DndStroke(file, 0x12, 0x34, 0x56, 3, 0, {{500, 1000}});
    DndStroke(file, 0xff, 0xee, 0x00, 4, 2, {{0, 0}, {10, 10}});
    // Skipped records have to be passed over by their exact length, or the next page would start
    // in the wrong place. Type 3 has a fixed 22 bytes; type 16 states the length of its tail, 5
    // here, after 16 other bytes.
    file.U8(3).Zeros(22);
    file.U8(16).Zeros(16).U32LE(5).Zeros(5);
    // Paper 2 on its side, with the optional header part.
    file.U8({2, 2, 1}).Zeros(14).Zeros(16).U16LE(3).Zeros(3).U16LE(1);
    DndStroke(file, 0, 0, 0, 1, 1, {{0, 0}});
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "dnd"));
    ASSERT_EQ(loaded.PageCount(), 2u);
    EXPECT_EQ(loaded.PaperStyle(), 3);
    // Letter (2160 x 2790) and A5 turned to 2100 x 1480.
    EXPECT_EQ(loaded.Width(), 2160);
    EXPECT_EQ(loaded.Height(), 2790);
    const auto& first = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(first.size(), 2u);
    // Pen width doubles, 3 to 6.0. In the second stroke the last pen argument of 2 gives a
    // translucent colour, alpha 0xa0, and a height of 40.0 against a width of 8.0.
    EXPECT_EQ(first[0].pen, PenStyle(0xff123456u, 6.0f, 6.0f, 0));
    EXPECT_EQ(first[0].Points(), (std::vector<Point>{{127, 254}}));
    EXPECT_EQ(first[1].pen, PenStyle(0xa0ffee00u, 8.0f, 40.0f, 1));
    // The point (0, 0) of a 1480 x 2100 page turned by 90 degrees.
    EXPECT_EQ(PointsOf(loaded, 1, 0), (std::vector<Point>{{2099, 0}}));
}

TEST(DndReader, SizeOfATurnedPageAndDamagedFiles)
{
    // Even without strokes the page is turned, so the sides of the 1480 x 2100 sheet change
    // places.
    auto turned = DndHeader(1);
    DndPage(turned, 2, 2, 0);
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, turned, "dnd"));
    EXPECT_EQ(loaded.Width(), 2100);
    EXPECT_EQ(loaded.Height(), 1480);

    auto good = DndHeader(1);
    DndPage(good, 1, 0, 1);
    DndStroke(good, 1, 2, 3, 1, 0, {{1, 1}, {2, 2}});
    std::string badPaper = good;
    // The file header takes 38 bytes, so this is the paper byte of the first page. The record
    // patched next begins after the 17 bytes of the page header and its 2-byte record count.
    badPaper[38] = 3;
    std::string badRecord = good;
    badRecord[38 + 17 + 2] = 4;
    // The version bytes in the list are built with an explicit length of 4, since a plain literal
    // would end at its first zero.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"paper byte 3", badPaper},
        {"record type 4", badRecord},
        {"cut inside a point", good.Str().substr(0, good.Size() - 1)},
        {"more pages than the file holds", DndHeader(2).Str() + good.Str().substr(38)},
        {"version 2", "ACECAD_DIGIMEMO_LIBRARY_________" + std::string("\x02\0\0\0", 4) + good.Str().substr(36)},
        {"no page", DndHeader(0)},
    };
    for (const auto& c : cases) {
        PageCollection open;
        EXPECT_FALSE(Load(open, c.bytes, "dnd")) << c.name;
    }
}

TEST(DntReader, ScalingColoursAndPenUps)
{
    // With 100 file units to the inch, 850 becomes 850 x 254 / 100 = 2159 and a coordinate of 100
    // becomes 254.
    auto file = DntHeader(100, 850, 1100, 0);
    DntPenUp(file);  // no point before it: no stroke
    DntPoint(file, 0xA1, 100, 200);
    DntPoint(file, 0xA3, 20000, 40000);
    DntPenUp(file);
    // A record is eight bytes, its type and seven more, and an unknown type is passed over without
    // ending a stroke.
    file.U8(0x10).Zeros(7);  // skipped
    DntPoint(file, 0xA3, 1, 1);
    DntPoint(file, 0xA5, 2, 2);
    DntPenUp(file);
    DntPoint(file, 0xA1, 5, 5);  // after the last pen up: dropped
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "dnt"));
    EXPECT_EQ(loaded.Width(), 2159);
    EXPECT_EQ(loaded.Height(), 2794);
    EXPECT_EQ(loaded.PaperStyle(), 3);
    const auto& strokes = loaded.Page(0)->strokes.strokes;
    ASSERT_EQ(strokes.size(), 2u);
    // The second point lies far outside the page and is kept as it is, neither clipped nor
    // dropped.
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{254, 508}, {50800, 101600}}));
    // The last point's type decides.
    EXPECT_EQ(strokes[0].pen, PenStyle(0xff0000a0u, 3.0f, 3.0f, 0));
    EXPECT_EQ(strokes[1].pen, PenStyle(0xffa00000u, 3.0f, 3.0f, 0));
}

TEST(DntReader, OrientationTurnsTheNote)
{
    // The file point (100, 200) scales to (254, 508) before the turn. The -1 maps a side of 2159
    // units, 0 to 2158, onto itself. Quarter turns swap the sides, so the page width becomes 2794.
    const struct {
        unsigned orientation;
        std::int32_t width;
        Point point;
    } cases[] = {
        {0, 2159, {254, 508}},
        {1, 2794, {508, 2159 - 1 - 254}},  // 270 degrees
        {2, 2159, {2159 - 1 - 254, 2794 - 1 - 508}},
        {3, 2794, {2794 - 1 - 508, 254}},  // 90 degrees
    };
    for (const auto& c : cases) {
        auto file = DntHeader(100, 850, 1100, c.orientation);
        DntPoint(file, 0xA1, 100, 200);
        DntPenUp(file);
        PageCollection loaded;
        ASSERT_TRUE(Load(loaded, file, "dnt")) << c.orientation;
        EXPECT_EQ(loaded.Width(), c.width) << c.orientation;
        EXPECT_EQ(PointsOf(loaded, 0, 0), std::vector<Point>{c.point}) << c.orientation;
    }
}

TEST(DntReader, DamagedFilesFail)
{
    auto good = DntHeader(100, 850, 1100, 0);
    DntPoint(good, 0xA1, 1, 1);
    DntPenUp(good);
    std::string bigByte = good;
    // The header ends at 46, where the first record starts: its type is at 46, its data bytes at
    // 47 to 53. The offset of the stroke data is the two bytes at 44, and 100 points beyond this
    // short file.
    bigByte[46 + 1] = '\x80';
    std::string lastByte = good;
    lastByte[46 + 7] = 1;
    std::string farOffset = good;
    farOffset[44] = 100;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"resolution 0", DntHeader(0, 850, 1100, 0)},
        {"a width below one unit", DntHeader(300, 1, 1100, 0)},
        {"orientation 4", DntHeader(100, 850, 1100, 4)},
        {"a point byte with bit 7 set", bigByte},
        {"a last data byte that is not 0", lastByte},
        {"cut inside a record", good.Str().substr(0, good.Size() - 3)},
        {"cut inside the header", good.Str().substr(0, 40)},
        {"stroke data past the end", farOffset},
        {"wrong magic", "UEDX" + good.Str().substr(4)},
    };
    for (const auto& c : cases) {
        PageCollection open;
        EXPECT_FALSE(Load(open, c.bytes, "dnt")) << c.name;
    }
}

TEST(DntReader, ANewerVersionHasAFourByteOffset)
{
    // A resolution of 254 equals the page unit, so sizes and points come through unscaled.
    auto file = DeviceFileBytes().Text("UEDY").Zeros(8).U16LE(1).U16LE(1).Zeros(6).U16LE(254).U32LE(1000).U32LE(2000);
    // The offset field starts at 44 and is four bytes long here, so the header ends at 48, which
    // is also the value stored. Reading it as two bytes would still give 48; the field's width
    // shows in where the data begins.
    file.Zeros(2).U8(0).Zeros(9).U32LE(48);
    DntPoint(file, 0xA1, 7, 9);
    DntPenUp(file);
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "dnt"));
    EXPECT_EQ(loaded.Width(), 1000);
    EXPECT_EQ(PointsOf(loaded, 0, 0), (std::vector<Point>{{7, 9}}));
}

TEST(TopReader, StatusBitsSplitStrokesAndChooseColours)
{
    auto file = TopHeader(11000, 8500);
    // Any of bits 4 to 2 means the pen is down, and bits 6 and 5 hold the colour number: 0x24 is
    // 0x20 for colour 1 plus 0x04 for down. The vertical coordinate comes first and counts from
    // the bottom, so (0, 144) becomes x 36, y 2794.
    TopRecord(file, 0x04, 0, 144);          // down, colour 0
    TopRecord(file, 0x24, 11000, 1000);     // down, colour 1: the last decides
    TopRecord(file, 0x60, 0, 0);            // bits 4-2 clear: pen up
    TopRecord(file, 0x03, 0, 0);            // still up
    TopRecord(file, 0x40 | 0x10, 500, 500);  // colour 2
    TopRecord(file, 0x00, 0, 0);
    TopRecord(file, 0x60 | 0x08, 1, 1);     // colour 3, still open at the end
    PageCollection loaded;
    ASSERT_TRUE(Load(loaded, file, "top"));
    EXPECT_EQ(loaded.Width(), 2159);
    EXPECT_EQ(loaded.Height(), 2794);
    EXPECT_EQ(loaded.PaperStyle(), 3);
    const auto& strokes = loaded.Page(0)->strokes.strokes;
    // The third stroke has no pen-up record; the end of the file closes it and its point is kept,
    // unlike in the dnt format.
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].Points(), (std::vector<Point>{{36, 2794}, {254, 0}}));
    EXPECT_EQ(strokes[0].pen.colour, 0xffff0000u);
    EXPECT_EQ(strokes[1].pen.colour, 0xff00ff00u);
    EXPECT_EQ(strokes[2].pen.colour, 0xff0000ffu);
    EXPECT_EQ(strokes[2].pen, PenStyle(0xff0000ffu, 3.0f, 3.0f, 0));
}

TEST(TopReader, DamagedFilesFail)
{
    auto good = TopHeader(11000, 8500);
    TopRecord(good, 0x04, 1, 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut inside a record", good.Str().substr(0, good.Size() - 2)},
        {"cut inside the header", good.Str().substr(0, 20)},
        {"wrong signature", "WALTOQ" + good.Str().substr(6)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        PageCollection open;
        EXPECT_FALSE(Load(open, c.bytes, "top")) << c.name;
    }
    // Ending right after the header is valid, while ending inside a record is not.
    PageCollection headerOnly;
    EXPECT_TRUE(Load(headerOnly, TopHeader(11000, 8500), "top"));
}

}  // namespace
