/*
 * Round-trip tests for the stroke decoder: an encoder turns points, pens and pages into bytes, the
 * decoder reads them from a string stream, and a recording sink keeps what it is told. Reports
 * arrive nested, a page first, then its strokes, then their points, and the sink files each one
 * under the page and stroke opened last. The tests then compare the records with the encoded
 * input, or look at the stream state to tell a clean run, a cut file and malformed data apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ink/formats/AnotoInkSink.h"
#include "ink/formats/AnotoPrefixCodes.h"
#include "testing/ink/AnotoStrokeEncoder.h"

namespace {

using namespace anoto_encoder;

// Positions are compared as encoded, without scaling, while pressure is twice the encoded force.
// The defaulted equality lets whole vectors of points be compared at once.
struct DecodedPoint {
    std::int32_t x;
    std::int32_t y;
    std::int32_t time;
    std::int32_t pressure;
    friend bool operator==(const DecodedPoint&, const DecodedPoint&) = default;
};

struct DecodedStroke {
    std::uint64_t startTime = 0;
    std::uint64_t penId = 0;
    std::uint32_t colour = 0;
    std::uint8_t width = 0;
    std::vector<DecodedPoint> points;
    // Stays false until the end report arrives, so a stroke that was merely begun can be told from
    // a finished one.
    bool ended = false;
};

struct DecodedPage {
    int number = 0;
    std::int32_t colour = 0;
    std::uint8_t trailingByte = 0;
    std::array<std::uint16_t, 4> address{};
    std::int64_t width8 = 0;
    std::int64_t height8 = 0;
    std::vector<DecodedStroke> strokes;
    bool ended = false;
};

// Keeps every report, in eighths of a pen unit.
class RecordingSink final : public AnotoInkSink {
public:
    // A list rather than a single value, so a version reported twice, or not at all, shows up in a
    // comparison.
    std::vector<int> versions;
    int documentEnds = 0;
    std::vector<DecodedPage> pages;

protected:
    void OnVersion(int version) override { versions.push_back(version); }
    void OnDocumentEnd() override { ++documentEnds; }
    void OnPageBegin(int number, std::int32_t colour, std::uint8_t trailingByte,
                     const std::array<std::uint16_t, 4>& address, std::int64_t width8, std::int64_t height8) override
    {
        pages.push_back(DecodedPage{number, colour, trailingByte, address, width8, height8, {}, false});
    }
    // Uses the last page, so a page must have begun before this report; back() on an empty vector
    // is undefined. The stroke and point reports below depend on the same nesting.
    void OnPageEnd() override { pages.back().ended = true; }
    void OnStrokeBegin(std::uint64_t startTime, std::uint64_t penId, std::uint32_t colour,
                       std::uint8_t width) override
    {
        pages.back().strokes.push_back(DecodedStroke{startTime, penId, colour, width, {}, false});
    }
    void OnStrokeEnd() override { pages.back().strokes.back().ended = true; }
    void OnPoint(std::int32_t x, std::int32_t y, std::int32_t time, std::int32_t pressure) override
    {
        pages.back().strokes.back().points.push_back(DecodedPoint{x, y, time, pressure});
    }
};

// Turns encoder input into what the sink should hold. Force doubles, so 7 becomes a pressure of
// 14, and time is narrowed to 32 bits, so inputs compared this way must keep their times within
// that range.
std::vector<DecodedPoint> Expected(const std::vector<EncodedPoint>& points)
{
    std::vector<DecodedPoint> expected;
    for (const EncodedPoint& point : points) {
        expected.push_back(DecodedPoint{point.x, point.y, static_cast<std::int32_t>(point.time), point.force * 2});
    }
    return expected;
}

// Decodes stroke blocks one after the other until the data ends.
RecordingSink DecodeBlock(const std::string& bytes, std::istringstream* streamOut = nullptr)
{
    RecordingSink sink;
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    // The body runs before the test, so even empty input gets one decoding attempt and leaves its
    // mark on the stream state. A good stream with bytes left means another block follows, which
    // becomes another page in the same sink.
    do {
        sink.DecodeAnotoStrokes(in);
    } while (in.good() && in.peek() != std::istringstream::traits_type::eof());
    if (streamOut != nullptr) {
        // Merges the state bits into the caller's stream, which holds none of the data. The peek
        // above sets the end-of-file bit even after a clean run, so callers judge success by
        // fail() and not by eof().
        streamOut->setstate(in.rdstate());
    }
    return sink;
}

EncodedStroke OneStroke(std::vector<EncodedPoint> points)
{
    EncodedStroke stroke;
    stroke.points = std::move(points);
    return stroke;
}

// Every way a point is written, in one stroke.
const std::vector<EncodedPoint> kEveryCoding = {
    {1000, 2000, 0, 7},                                                      // absolute first point
    {1100, 1900, 4, 9, CoordinateCoding::kByteDelta},                        // 8-bit delta, added directly
    {1190, 1810, 8, 5, CoordinateCoding::kByteDelta},                        // predicted: 1200 1800, corrected
    {1203, 1795, 9, 5, CoordinateCoding::kSmallDelta},                       // small delta on the prediction
    {60000, 7, 9 + 100000, 68, CoordinateCoding::kAbsolute, StepCoding::kField32},  // E-coded 32-bit step
    {60170, 0, 9 + 100000 + 300, 4, CoordinateCoding::kByteDelta, StepCoding::kField16},
    {60280, 3, 9 + 100000 + 300 + 200, 0, CoordinateCoding::kByteDelta, StepCoding::kField8},
};

TEST(AnotoStrokeDecoding, EveryPointCodingDecodesToTheEncodedPoints)
{
    // Besides each coding, the points reach the limits of a force change: 5 to 68 is +63 and 68 to
    // 4 is -64. The sixth point also depends on the time-based prediction: its x of 60170 is 170
    // away from the last one, too far for a signed byte, but continuing the line through the two
    // points before over 300 time units gives about 60176, which is in reach.
    EncodedBlock block;
    block.strokes = {OneStroke(kEveryCoding)};
    std::istringstream state;
    const RecordingSink sink = DecodeBlock(EncodeStrokeBlock(block), &state);
    EXPECT_FALSE(state.fail());
    ASSERT_EQ(sink.pages.size(), 1u);
    ASSERT_EQ(sink.pages[0].strokes.size(), 1u);
    EXPECT_EQ(sink.pages[0].strokes[0].points, Expected(kEveryCoding));
    EXPECT_TRUE(sink.pages[0].strokes[0].ended);
    EXPECT_TRUE(sink.pages[0].ended);
}

TEST(AnotoStrokeDecoding, ClosingStepZeroInEachFormEndsTheStroke)
{
    // After each point comes a time step, and a step of 0 closes the stroke, so times within a
    // stroke have to rise. The second stroke shows that the reader consumed exactly the closing
    // field: had it taken too few or too many bits, the next header would be read from the wrong
    // place.
    for (const StepCoding end : {StepCoding::kTable, StepCoding::kField8, StepCoding::kField16, StepCoding::kField32}) {
        EncodedStroke first = OneStroke({{5, 6, 0, 1}});  // a one-point stroke
        first.endStep = end;
        EncodedStroke second = OneStroke({{7, 8, 0, 0}, {9, 10, 1, 0, CoordinateCoding::kByteDelta}});
        second.endStep = end;
        EncodedBlock block;
        block.strokes = {first, second};
        const RecordingSink sink = DecodeBlock(EncodeStrokeBlock(block));
        ASSERT_EQ(sink.pages.size(), 1u);
        ASSERT_EQ(sink.pages[0].strokes.size(), 2u) << static_cast<int>(end);
        EXPECT_EQ(sink.pages[0].strokes[0].points, Expected(first.points));
        EXPECT_EQ(sink.pages[0].strokes[1].points, Expected(second.points));
    }
}

// Positions chosen so that a small delta always follows two points at one
// place, where the prediction is that place itself: the delta is then written
// as given, and every small x and y delta can be checked.
std::vector<EncodedPoint> SmallDeltaWalk()
{
    std::vector<std::int32_t> dxs;
    std::vector<std::int32_t> dys;
    for (const AnotoCodeword& word : AnotoCodewords(AnotoCodeTable::kX)) {
        dxs.push_back(word.symbol);
    }
    for (const AnotoCodeword& word : AnotoCodewords(AnotoCodeTable::kY)) {
        dys.push_back(word.symbol);
    }
    // The tables may differ in size, so the longer one sets the number of rounds and the shorter
    // one is repeated through the remainder below. That way no symbol of either is missed.
    const std::size_t count = std::max(dxs.size(), dys.size());
    std::vector<EncodedPoint> points = {{500, 500, 0, 0}};
    std::int64_t time = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t dx = dxs[i % dxs.size()];
        const std::int32_t dy = dys[i % dys.size()];
        // Each round writes three points: one at the base, which together with the base point
        // before it makes the prediction (500, 500), then the delta under test, then a return to
        // the base that prepares the next round. The return is absolute, so it does not depend on
        // the delta just tested.
        points.push_back({500, 500, ++time, 0, CoordinateCoding::kAbsolute});
        points.push_back({500 + dx, 500 + dy, ++time, 0, CoordinateCoding::kSmallDelta});
        points.push_back({500, 500, ++time, 0, CoordinateCoding::kAbsolute});
    }
    return points;
}

// Every force change, every table step and every byte delta in one stroke.
std::vector<EncodedPoint> ForceStepAndByteDeltaWalk()
{
    std::vector<EncodedPoint> points = {{30000, 30000, 0, 63}};
    std::int32_t force = 63;
    std::int64_t time = 0;
    for (std::int32_t change = -64; change <= 63; ++change) {
        // The force is a running sum and is allowed to leave the range of a real pen: 63 - 64
        // gives -1, the lowest value is -2017 after the change of -1, and the walk ends at -1
        // again. Expected doubles these values too, so the decoder has to pass negative pressures
        // on without clamping.
        force += change;
        time += change + 65;  // steps 1 to 128: the table's 1 to 127, then a field
        const StepCoding step = change + 65 <= 127 ? StepCoding::kTable : StepCoding::kField8;
        points.push_back({30000, 30000, time, force, CoordinateCoding::kAbsolute, step});
    }
    // Byte deltas after two points at one place, where the prediction is that
    // place, are written as given.
    for (std::int32_t delta = -128; delta <= 127; ++delta) {
        points.push_back({30000, 30000, ++time, force, CoordinateCoding::kAbsolute});
        points.push_back({30000, 30000, ++time, force, CoordinateCoding::kAbsolute});
        // The y delta runs the other way, from 127 down to -128, so it covers the full signed byte
        // range as well. A plain -delta would start at 128, which does not fit.
        points.push_back({30000 + delta, 30000 - delta - 1, ++time, force, CoordinateCoding::kByteDelta});
    }
    return points;
}

TEST(AnotoStrokeDecoding, EveryCodeOfTheValueTablesDecodesAsWritten)
{
    EncodedBlock block;
    block.strokes = {OneStroke(SmallDeltaWalk()), OneStroke(ForceStepAndByteDeltaWalk())};
    std::istringstream state;
    const RecordingSink sink = DecodeBlock(EncodeStrokeBlock(block), &state);
    EXPECT_FALSE(state.fail());
    ASSERT_EQ(sink.pages.size(), 1u);
    ASSERT_EQ(sink.pages[0].strokes.size(), 2u);
    EXPECT_EQ(sink.pages[0].strokes[0].points, Expected(block.strokes[0].points));
    EXPECT_EQ(sink.pages[0].strokes[1].points, Expected(block.strokes[1].points));
}

TEST(AnotoStrokeDecoding, StrokeTimeAndPenIdRunThroughABlockAndStartAtZeroInEach)
{
    // One stroke header: the width of its time and pen fields in bits, where 0 means the field is
    // absent, the values written, and the running totals that should be reported after it.
    struct Header {
        int timeBits;
        std::uint32_t time;
        int penBits;
        std::uint64_t pen;
        std::uint64_t expectedTime;
        std::uint64_t expectedPen;
    };
    // The running time goes 0, 200, 77, 80, 80: the 16-bit 3 is added to the 77 that replaced the
    // older total, and an absent field leaves it alone. The two totals differ at 32 bits, where a
    // time replaces but a pen id still adds.
    const Header headers[] = {
        {0, 0, 8, 5, 0, 5},                                                     // both start at 0
        {8, 200, 16, 1000, 200, 1005},                                          // shorter fields add
        {32, 77, 32, 0x10000, 77, 0x10000 + 1005},                              // a 32-bit time replaces
        {16, 3, 64, 0x0102030405060708ull, 80, 0x0102030405060708ull},          // a 64-bit pen replaces
        {0, 0, 8, 0xff, 80, 0x0102030405060708ull + 0xff},
    };
    EncodedBlock block;
    for (const Header& header : headers) {
        EncodedStroke stroke = OneStroke({{1, 2, 0, 0}});
        stroke.timeFieldBits = header.timeBits;
        stroke.timeField = header.time;
        stroke.penFieldBits = header.penBits;
        stroke.penField = header.pen;
        stroke.headerLowBits = 0x05;  // carries nothing
        block.strokes.push_back(stroke);
    }
    const std::string bytes = EncodeStrokeBlock(block);
    // If totals leaked from one block into the next, the second page would open with a start time
    // of 80 instead of 0.
    const RecordingSink sink = DecodeBlock(bytes + bytes);  // the same block twice
    ASSERT_EQ(sink.pages.size(), 2u);
    for (const DecodedPage& page : sink.pages) {
        ASSERT_EQ(page.strokes.size(), std::size(headers));
        for (std::size_t i = 0; i < std::size(headers); ++i) {
            EXPECT_EQ(page.strokes[i].startTime, headers[i].expectedTime) << i;
            EXPECT_EQ(page.strokes[i].penId, headers[i].expectedPen) << i;
            EXPECT_EQ(page.strokes[i].points, Expected({{1, 2, 0, 0}})) << i;
        }
    }
}

TEST(AnotoStrokeDecoding, ANegativeDeltaGivesANegativeCoordinate)
{
    EncodedBlock block;
    // The second y is 3 - 128 = -125, so this also uses the lowest value a signed byte delta can
    // hold.
    block.strokes = {OneStroke({{0, 3, 0, 0}, {-5, -125, 2, 0, CoordinateCoding::kByteDelta}})};
    const RecordingSink sink = DecodeBlock(EncodeStrokeBlock(block));
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(sink.pages[0].strokes[0].points, Expected(block.strokes[0].points));
}

// A document with pens but no pages, enough to fill the sink's pen list.
std::string PgdWithPens(const std::vector<EncodedPen>& pens)
{
    PgdDocument document;
    document.withPenBlock = true;
    document.pens = pens;
    return EncodePgd(document);
}

TEST(AnotoStrokeDecoding, FindPenTakesTheNearestIdAtOrBelowAndWrapsToTheLargest)
{
    RecordingSink sink;
    // The ids are deliberately out of order and one is repeated, so the lookup cannot lean on the
    // order in the file; of two equal ids the later entry wins.
    std::istringstream in(PgdWithPens({{20, 0xff000020, 1},
                                       {10, 0xff000010, 2},
                                       {20, 0xff000021, 3},  // listed last of the two 20s
                                       {30, 0x00000030, 4}}),
                          std::ios::in | std::ios::binary);
    sink.ParsePgd(in);
    // Running into the end of the file is accepted here; only a failure before the end counts as
    // malformed.
    ASSERT_FALSE(in.fail() && !in.eof());
    struct Case {
        std::uint64_t penId;
        std::uint8_t width;
    };
    // Pen 15 lies between 10 and 20 and takes 10, and 29 takes 20. The largest possible id has
    // nothing above it and takes 30 by the same rule, without wrapping.
    const Case cases[] = {
        {10, 2}, {15, 2}, {20, 3}, {29, 3}, {30, 4}, {~0ull, 4},
        {9, 4},  // every id above: wraps to the largest
        {0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sink.FindPen(c.penId).width, c.width) << c.penId;
    }
    EXPECT_EQ(sink.FindPen(30).colour, 0xff000030u);  // a top byte of 0 becomes 0xff
    EXPECT_EQ(sink.FindPen(20).colour, 0xff000021u);

    // A sink that has read no pen list answers with the fallback pen.
    const AnotoInkSink none;
    EXPECT_EQ(none.FindPen(12).colour, AnotoInkSink::kFallbackPenColour);
    EXPECT_EQ(none.FindPen(12).width, AnotoInkSink::kFallbackPenWidth);
}

TEST(AnotoStrokeDecoding, PgdPageAttributesAndStrokePensReachTheReports)
{
    PgdDocument document;
    // The two hex digits are read as decimal ones, so 0x23 is reported as version 23.
    document.version = 0x23;
    document.withPenBlock = true;
    document.pens = {{100, 0x80112233, 6}};
    document.pages.resize(2);
    PgdPage& page = document.pages[0];
    page.address = "1.2.300.65535";
    page.width = "640";
    page.height = "480";
    page.colour = "ff00ff";
    page.block.pageHigh = 4;
    page.block.pageLow = 2;
    page.block.trailingByte = 0x77;
    EncodedStroke stroke = OneStroke({{3, 4, 0, 0}});
    stroke.penFieldBits = 64;
    // No pen has id 150, so the stroke takes its look from pen 100, the nearest below, but still
    // reports its own id. The pen's top colour byte is 0x80, not 0, and is kept.
    stroke.penField = 150;
    page.block.strokes = {stroke};
    document.pages[1].block.strokes = {stroke};  // attributes carry over from the page before

    RecordingSink sink;
    std::istringstream in(EncodePgd(document), std::ios::in | std::ios::binary);
    sink.ParsePgd(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(sink.versions, std::vector<int>{23});
    EXPECT_EQ(sink.documentEnds, 1);
    ASSERT_EQ(sink.pages.size(), 2u);
    for (const DecodedPage& decoded : sink.pages) {
        EXPECT_EQ(decoded.colour, 0x00ff00ff);
        EXPECT_EQ(decoded.address, (std::array<std::uint16_t, 4>{1, 2, 300, 65535}));
        EXPECT_EQ(decoded.width8, 640 * 8);
        EXPECT_EQ(decoded.height8, 480 * 8);
        ASSERT_EQ(decoded.strokes.size(), 1u);
        EXPECT_EQ(decoded.strokes[0].penId, 150u);
        EXPECT_EQ(decoded.strokes[0].colour, 0x80112233u);
        EXPECT_EQ(decoded.strokes[0].width, 6);
    }
    // The two halves are decimal digits: 4 x 10 + 2. Number and trailing byte belong to the block,
    // not to the carried-over attributes, so only the first page is checked for them.
    EXPECT_EQ(sink.pages[0].number, 42);
    EXPECT_EQ(sink.pages[0].trailingByte, 0x77);
}

TEST(AnotoStrokeDecoding, PgdAttributesThatDoNotParseKeepTheDefaults)
{
    PgdDocument document;
    PgdPage& page = document.pages.emplace_back();
    // Three parts instead of four: the address is refused as a whole, and the 1, 2 and 3 that
    // could be read are not kept.
    page.address = "1.2.3";
    page.width = "wide";
    page.height = "";
    page.colour = "zz";
    page.block.strokes = {OneStroke({{3, 4, 0, 0}})};
    RecordingSink sink;
    std::istringstream in(EncodePgd(document), std::ios::in | std::ios::binary);
    sink.ParsePgd(in);
    ASSERT_EQ(sink.pages.size(), 1u);
    EXPECT_EQ(sink.pages[0].width8, 700 * 8);
    EXPECT_EQ(sink.pages[0].height8, 990 * 8);
    // -1 marks a page without a colour; six hex digits reach at most 0xffffff and cannot produce
    // it.
    EXPECT_EQ(sink.pages[0].colour, -1);
    EXPECT_EQ(sink.pages[0].address, (std::array<std::uint16_t, 4>{}));
}

TEST(AnotoStrokeDecoding, PgcPagesHaveTheDefaultSizeAndTheFallbackPen)
{
    PgcDocument document;
    document.headerLength = 30;
    EncodedBlock block;
    block.strokes = {OneStroke(kEveryCoding)};
    // The same block twice: the second page must decode to the same points, so neither time nor
    // prediction may carry over from the first.
    document.pages = {block, block};
    RecordingSink sink;
    std::istringstream in(EncodePgc(document), std::ios::in | std::ios::binary);
    sink.ParsePgc(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(sink.versions, std::vector<int>{0});
    ASSERT_EQ(sink.pages.size(), 2u);
    for (const DecodedPage& page : sink.pages) {
        EXPECT_EQ(page.width8, 700 * 8);
        EXPECT_EQ(page.height8, 990 * 8);
        ASSERT_EQ(page.strokes.size(), 1u);
        // No pens are supplied here, so the strokes get the fallback colour and width.
        EXPECT_EQ(page.strokes[0].colour, 0xff0000a0u);
        EXPECT_EQ(page.strokes[0].width, 8);
        EXPECT_EQ(page.strokes[0].points, Expected(kEveryCoding));
    }
}

TEST(AnotoStrokeDecoding, AStreamCutShortEndsWithTheEndOfFileAndKeepsCompletePoints)
{
    EncodedBlock block;
    block.strokes = {OneStroke(kEveryCoding)};
    const std::string bytes = EncodeStrokeBlock(block);
    std::size_t lastPointCount = 0;
    // Tries every proper prefix of the block, including the empty one; the full length is left out
    // because the end-of-file check is about cut data.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        std::istringstream state;
        const RecordingSink sink = DecodeBlock(bytes.substr(0, length), &state);
        EXPECT_TRUE(state.eof()) << length;
        // The cut came before the page or its first stroke was reported, so there are no points to
        // compare.
        if (sink.pages.empty() || sink.pages[0].strokes.empty()) {
            continue;
        }
        const std::vector<DecodedPoint>& points = sink.pages[0].strokes[0].points;
        // Must come before std::equal, which reads as many expected points as were decoded and
        // would otherwise run past the end.
        ASSERT_LE(points.size(), kEveryCoding.size());
        const std::vector<DecodedPoint> expected = Expected(kEveryCoding);
        EXPECT_TRUE(std::equal(points.begin(), points.end(), expected.begin())) << length;
        // One more byte may complete a point but must never lose one that a shorter prefix already
        // gave.
        EXPECT_GE(points.size(), lastPointCount) << length;
        lastPointCount = points.size();
    }
    // With only the last byte missing all points are there, since the data that closes the stroke
    // comes after them.
    EXPECT_EQ(lastPointCount, kEveryCoding.size());
}

TEST(AnotoStrokeDecoding, APredictionBetweenTwoEqualTimesIsMalformed)
{
    // Times saturate at the largest 32-bit value, so points 1 to 3 share it.
    const std::int64_t far = 0xffffffffLL;
    EncodedBlock block;
    block.strokes = {OneStroke({{9, 9, 0, 0},
                                {9, 9, far, 0, CoordinateCoding::kAbsolute, StepCoding::kField32},
                                {9, 9, far + 1, 0, CoordinateCoding::kAbsolute},
                                {9, 9, far + 2, 0, CoordinateCoding::kByteDelta}})};
    std::istringstream state;
    const RecordingSink sink = DecodeBlock(EncodeStrokeBlock(block), &state);
    // Predicting the fourth point needs the time between the second and third, which is 0. Failure
    // without end of file separates this from a cut stream. The third point is absolute and needs
    // no prediction, so three points are still delivered.
    EXPECT_TRUE(state.fail());
    EXPECT_FALSE(state.eof());
    ASSERT_EQ(sink.pages.size(), 1u);
    ASSERT_EQ(sink.pages[0].strokes.size(), 1u);
    EXPECT_EQ(sink.pages[0].strokes[0].points.size(), 3u);
    EXPECT_EQ(sink.pages[0].strokes[0].points[1].time, 0x7fffffff);
}

}  // namespace
