/*
 * Tests table detection stage by stage and then as a whole, on small hand-made ink with known
 * answers. The stages follow the order of the data: strokes are cut into pieces at corners,
 * straight pieces sorted by slope, chained into frames, frames gathered into rows and columns, and
 * the groups of pieces turned back into groups of strokes. Expected values are stroke, piece or
 * group numbers, which are positions in the input lists, so reordering an input changes what a
 * test expects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "layout/tables/LineFrames.h"
#include "layout/search/StrokeGroupClassification.h"
#include "layout/tables/TableCandidates.h"
#include "layout/tables/TableDetection.h"

namespace {

using Strokes = std::vector<std::int32_t>;

StrokeRecord Record(std::vector<Point> points)
{
    StrokeRecord record;
    record.points = std::move(points);
    return record;
}

// A stroke's position here is its number in the expected groups; an empty inner list makes a
// stroke without points.
StrokeRecordArray Records(std::vector<std::vector<Point>> strokes)
{
    StrokeRecordArray records;
    for (std::vector<Point>& points : strokes) {
        records.push_back(Record(std::move(points)));
    }
    return records;
}

std::vector<Strokes> GroupStrokes(const InkGroupSet& set)
{
    std::vector<Strokes> groups;
    for (const InkGroup& group : set.groups) {
        groups.push_back(group.strokes);
    }
    return groups;
}

// Each group's index is its position and lastIndex the count minus one.
void ExpectNumberedInOrder(const InkGroupSet& set)
{
    // For an empty set this also demands a lastIndex of -1.
    std::int32_t expected = 0;
    for (const InkGroup& group : set.groups) {
        EXPECT_EQ(group.index, expected++);
    }
    EXPECT_EQ(set.lastIndex, expected - 1);
}

// What one DetectTables call returns and fills: its success flag, the groups found and the end
// corners, which the tests expect for each input stroke, grouped or not.
struct Detection {
    bool ok = false;
    InkGroupSet tables;
    std::vector<StrokeEndCorners> endCorners;
};

// Begins with an empty set, so the group numbers start at 0. A test that needs earlier groups in
// the set must call DetectTables itself.
Detection Detect(const StrokeRecordArray& strokes, std::vector<StrokeRange> knownLines = {})
{
    Detection detection;
    detection.ok = DetectTables(strokes, TableLineParams(), detection.endCorners, detection.tables, knownLines);
    return detection;
}

// A 3 x 3 table on the square 100..400 with rules every 100 units; the hand
// wavers by 2 units in the middle of each rule.
std::vector<Point> HorizontalRule(int y) { return {{100, y}, {250, y + 2}, {400, y}}; }
std::vector<Point> VerticalRule(int x) { return {{x, 100}, {x + 2, 250}, {x, 400}}; }
// The path returns to its first point, so its three inner corners cut it into four straight sides,
// all belonging to one stroke.
std::vector<Point> OuterFrame() { return {{100, 100}, {400, 100}, {400, 400}, {100, 400}, {100, 100}}; }

std::string BestKind(const InkGroup& group, const StrokeRecordArray& strokes)
{
    // All kinds compete at equal weight here. The detection parameters give positive weights only
    // to drawing and line, so "table" needs this separate call to be a possible winner.
    ShapeKindWeights everyKind;
    everyKind.fill(1.0);
    ShapeGroupResult result;
    int strokeCount = 0;
    ClassifyStrokeGroup(result, group.strokes, strokes, strokeCount, everyKind);
    return result.kind;
}

TEST(TableLineParams, ChooseOnlyBetweenLineAndDrawing)
{
    const LayoutParams params = TableLineParams();
    ShapeKindWeights expected;
    expected.fill(-1.0);
    expected[0] = 1.0;
    expected[1] = 1.5;
    EXPECT_EQ(params.weights, expected);
    EXPECT_EQ(params.freezeCount, -1.0);
    EXPECT_EQ(params.appliedMoves, -1.0);
}

TEST(InStrokeRanges, AnswersFromTheFirstRangeNotEndingBelowTheStroke)
{
    // Ranges are in ascending order and include both ends. Stroke 5 lies past the first range, so
    // {7, 7} answers for it, and it starts too late; stroke 8 lies past both.
    const std::vector<StrokeRange> ranges = {{2, 4}, {7, 7}};
    struct Case {
        std::int32_t stroke;
        bool expected;
    };
    const Case cases[] = {{0, false}, {2, true}, {4, true}, {5, false}, {7, true}, {8, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(InStrokeRanges(c.stroke, ranges), c.expected) << "stroke " << c.stroke;
    }
    EXPECT_FALSE(InStrokeRanges(0, {}));
}

TEST(SplitStrokesAtCorners, CutsAtKeptVerticesAndRecordsEndCorners)
{
    // 0 a one-stroke rectangle from its top-left corner, 1 a straight stroke
    // with an interior point, 2 a one-point stroke, 3 a stroke without points,
    // 4 a straight stroke in a known line.
    const StrokeRecordArray strokes = Records({
        {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}},
        {{0, 300}, {100, 301}, {200, 300}},
        {{50, 50}},
        {},
        {{0, 500}, {300, 500}},
    });
    std::vector<StrokeEndCorners> endCorners;
    StrokeRecordArray pieces;
    std::vector<std::int32_t> pieceToStroke;
    const std::vector<StrokeRange> knownLines = {{4, 4}};
    ASSERT_TRUE(SplitStrokesAtCorners(strokes, knownLines, endCorners, pieces, pieceToStroke));

    // The first number is the vertex where the stroke's first piece ends, the second the one where
    // its last piece starts. The rectangle is cut at vertices 1, 2 and 3, giving {1, 3}; the uncut
    // stroke of three points gives {2, 0}. The known line gets its corners too, though it yields
    // no piece.
    const std::vector<StrokeEndCorners> expectedCorners = {{1, 3}, {2, 0}, {0, 0}, {0, 0}, {1, 0}};
    EXPECT_EQ(endCorners, expectedCorners);
    // Four pieces come from the rectangle and one each from strokes 1 and 2. Stroke 3 has no
    // points and stroke 4 is a known line, so neither appears.
    EXPECT_EQ(pieceToStroke, (Strokes{0, 0, 0, 0, 1, 2}));
    ASSERT_EQ(pieces.size(), 6u);
    // Neighbouring pieces share the vertex at the cut, so no part of the outline is lost between
    // them.
    const std::vector<std::vector<Point>> expectedPieces = {
        {{0, 0}, {200, 0}}, {{200, 0}, {200, 100}}, {{200, 100}, {0, 100}},
        {{0, 100}, {0, 0}}, {{0, 300}, {100, 301}, {200, 300}}, {{50, 50}},
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].points, expectedPieces[i]) << "piece " << i;
    }
}

TEST(ClassifyLineStrokes, SortsLinesByTheirSlope)
{
    const StrokeRecordArray pieces = Records({
        {{0, 0}, {300, 10}},                        // 30 to 1: horizontal
        {{0, 0}, {10, 300}},                        // vertical
        {{0, 0}, {300, 40}},                        // 7.5 to 1: neither
        {{0, 0}, {100, 100}, {200, 0}, {300, 100}}, // a zigzag, no line
        {{5, 5}},                                   // a dot, no line
    });
    PieceList horizontal;
    PieceList vertical;
    ClassifyLineStrokes(pieces, TableLineParams(), horizontal, vertical);
    // The lists hold piece numbers. Piece 2 misses the limit of 10 to 1, since ten times its
    // height of 40 is 400, more than its width of 300.
    EXPECT_EQ(horizontal, (PieceList{0}));
    EXPECT_EQ(vertical, (PieceList{1}));
}

TEST(BuildHorizontalFrames, JoinsPiecesThatFitOneLineOrMeetEndToEnd)
{
    struct Case {
        const char* name;
        std::vector<Point> second;
        std::size_t expectedFrames;
    };
    // The first piece runs from x 0 to 400 at y 0.
    const Case cases[] = {
        {"same height, 15 apart: one line", {{415, 0}, {800, 0}}, 1},
        {"same height, 25 apart: still one line", {{425, 0}, {800, 0}}, 1},
        {"20 lower, overlapping by 10: too thick for one line, but the ends meet", {{390, 20}, {800, 20}}, 1},
        {"20 lower, overlapping by 30: separate", {{370, 20}, {800, 20}}, 2},
        {"far below, ends 15 apart across: a row, not a chain", {{415, 300}, {800, 300}}, 2},
    };
    // The 25 gap is too wide for ends that meet, so that case joins by the line fit alone. The
    // overlap of 30 fails the same limit of 20. In the last case the centres, doubled, are 815
    // apart along x and 600 across, far from the required ten to one.
    for (const Case& c : cases) {
        const StrokeRecordArray pieces = Records({{{0, 0}, {400, 0}}, c.second});
        PieceList lines = {0, 1};
        LineFrameList frames;
        BuildHorizontalFrames(pieces, TableLineParams(), lines, frames);
        EXPECT_TRUE(lines.empty()) << c.name;
        ASSERT_EQ(frames.size(), c.expectedFrames) << c.name;
        // The tolerance of 2 is there because the box may come from a fitted line, whose ends need
        // not fall exactly on the ink.
        if (c.expectedFrames == 1) {
            EXPECT_EQ(frames.front().pieces, (Strokes{0, 1})) << c.name;
            EXPECT_NEAR(frames.front().box.minX, 0, 2) << c.name;
            EXPECT_NEAR(frames.front().box.maxX, 800, 2) << c.name;
        }
    }
}

TEST(BuildVerticalFrames, JoinsPiecesMeetingEndToEndAlongY)
{
    // The second piece overlaps the first by 10 along y and is only 20 aside, so they chain. The
    // third covers the same heights as the first but stands 300 to the right, so no ends meet and
    // it keeps its own frame.
    const StrokeRecordArray pieces = Records({{{0, 0}, {0, 400}}, {{20, 390}, {20, 800}}, {{300, 0}, {300, 400}}});
    PieceList lines = {0, 1, 2};
    LineFrameList frames;
    BuildVerticalFrames(pieces, TableLineParams(), lines, frames);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.front().pieces, (Strokes{0, 1}));
    // Too far apart across for one line fit: the box is the union of the two.
    EXPECT_EQ(frames.front().box, (LineBox{0, 0, 20, 800}));
    EXPECT_EQ(frames.back().pieces, (Strokes{2}));
}

// Sets the box by hand without any fit, so the absorb tests depend on box arithmetic alone.
LineFrame Frame(std::int32_t piece, LineBox box)
{
    return {{piece}, box};
}

TEST(AbsorbRowFrames, TakesFramesWhoseEndsLineUpAgainstTheirVerticalDistance)
{
    LineFrameList frames = {
        Frame(1, {0, 0, 300, 0}),      // same height: no vertical distance
        Frame(2, {5, 100, 295, 100}),  // ends 5 off over 100: a row
        Frame(3, {40, 200, 300, 200}), // left end 40 off over 200: 400 < 400 fails
        Frame(4, {0, 300, 300, 300}),  // a row; the box grows to it
    };
    std::vector<std::int32_t> group = {0};
    // The group starts as the top row, piece 0, with a box of zero height. Both the group and the
    // box are updated by the call.
    LineBox box = {0, 0, 300, 0};
    AbsorbRowFrames(group, frames, box);
    EXPECT_EQ(group, (Strokes{0, 2, 4}));
    EXPECT_EQ(box, (LineBox{0, 0, 300, 300}));
    // Refused frames stay in the list in their old order, where a later group can still take them.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.front().pieces, (Strokes{1}));
    EXPECT_EQ(frames.back().pieces, (Strokes{3}));
}

TEST(AbsorbColumnFrames, TakesInnerColumnsButNeverTheBoxSides)
{
    LineFrameList frames = {
        Frame(1, {0, 0, 0, 300}),      // on the left side
        Frame(2, {100, 2, 100, 298}),  // inner column
        Frame(3, {300, 0, 300, 300}),  // on the right side
        Frame(4, {200, 50, 200, 300}), // top 50 off over 200: 500 < 400 fails
    };
    std::vector<std::int32_t> group = {0};
    // The box is const: taking columns adds pieces to the group but does not widen the box.
    const LineBox box = {0, 0, 300, 300};
    AbsorbColumnFrames(group, frames, box);
    EXPECT_EQ(group, (Strokes{0, 2}));
    // Only the inner column leaves the list; both sides and the short column remain.
    EXPECT_EQ(frames.size(), 3u);
}

TEST(AbsorbFrames, DistancesAcrossTheWholeIntRangeDoNotOverflow)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // The row lies 4294967295 below the box, a distance no 32-bit int can hold. Its ends line up
    // exactly, so it must still be taken.
    LineFrameList rows = {Frame(1, {lo, hi, hi, hi})};
    std::vector<std::int32_t> group = {0};
    LineBox box = {lo, lo, hi, lo};
    AbsorbRowFrames(group, rows, box);
    EXPECT_EQ(group, (Strokes{0, 1}));
    EXPECT_EQ(box, (LineBox{lo, lo, hi, hi}));
}

TEST(MapTableGroupsToStrokes, GivesEachStrokeToTheFirstGroupHoldingOneOfItsPieces)
{
    InkGroupSet tables;
    for (const Strokes& pieces : {Strokes{0, 1}, Strokes{2}, Strokes{4, 3}}) {
        InkGroup group;
        group.strokes = pieces;
        tables.groups.push_back(group);
    }
    // Pieces 0 to 2 all come from stroke 0. The first group shrinks to stroke 0 named once; the
    // second would hold only that stroke, already given away, and is dropped; the third becomes
    // {2, 1}, keeping its piece order. The survivors are then numbered 0 and 1.
    const std::vector<std::int32_t> pieceToStroke = {0, 0, 0, 1, 2};
    ASSERT_TRUE(MapTableGroupsToStrokes(tables, pieceToStroke, 3));
    EXPECT_EQ(GroupStrokes(tables), (std::vector<Strokes>{{0}, {2, 1}}));
    ExpectNumberedInOrder(tables);
}

TEST(DetectTables, FindsARuledTableAsOneCandidateThatFitsATable)
{
    // The outer frame in one stroke, then the inner rules.
    const StrokeRecordArray strokes = Records({OuterFrame(), HorizontalRule(200), HorizontalRule(300),
                                               VerticalRule(200), VerticalRule(300)});
    const Detection detection = Detect(strokes);
    ASSERT_TRUE(detection.ok);
    // The left and right sides of the outer frame are pieces of stroke 0, which the row group
    // already holds through its top and bottom. They therefore leave no groups of their own,
    // unlike the separate sides in the next test.
    ASSERT_EQ(GroupStrokes(detection.tables), (std::vector<Strokes>{{0, 1, 2, 3, 4}}));
    ExpectNumberedInOrder(detection.tables);
    EXPECT_EQ(BestKind(detection.tables.groups.front(), strokes), "table");
    const InkGroup& group = detection.tables.groups.front();
    EXPECT_TRUE(group.label.IsEmpty()) << "labelled when the groups are scored";
    EXPECT_EQ(group.memoNode, InkGroup::kNoMemoNode);
}

TEST(DetectTables, KeepsTheOuterSidesOfATableOfSeparateRulesApart)
{
    // Eight separate rules: the rows and the inner columns form the candidate;
    // the left and right sides lie on its box's edges and stand alone.
    StrokeRecordArray strokes;
    for (const int y : {100, 200, 300, 400}) {
        strokes.push_back(Record(HorizontalRule(y)));
    }
    for (const int x : {100, 200, 300, 400}) {
        strokes.push_back(Record(VerticalRule(x)));
    }
    const Detection detection = Detect(strokes);
    ASSERT_TRUE(detection.ok);
    // Strokes 0 to 3 are the rows from top to bottom, 4 to 7 the columns from left to right. The
    // inner columns 5 and 6 follow the rows in the group, and the sides 4 and 7 come after it as
    // leftover columns.
    EXPECT_EQ(GroupStrokes(detection.tables), (std::vector<Strokes>{{0, 1, 2, 3, 5, 6}, {4}, {7}}));
    ExpectNumberedInOrder(detection.tables);
}

TEST(DetectTables, SmallInputs)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point>> strokes;
        std::vector<Strokes> expected;
    };
    // Dots, scribbles and empty strokes give no group at all. The crossing column does not join
    // the row because a single row's box has no height, while the column runs from 100 above it to
    // 200 below. The two rows join as their ends are only 5 off over a distance of 200.
    const Case cases[] = {
        {"no strokes", {}, {}},
        {"one horizontal stroke", {{{0, 0}, {300, 0}}}, {{0}}},
        {"one dot", {{{7, 7}}}, {}},
        {"one stroke without points", {{}}, {}},
        {"a one-stroke rectangle from its top-left corner",
         {{{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}}},
         {{0}}},
        {"a scribble", {{{0, 0}, {60, 90}, {120, 0}, {180, 90}, {240, 0}, {300, 90}}}, {}},
        {"two crossing strokes: a row and a column of its own", {{{0, 100}, {300, 100}}, {{150, 0}, {150, 300}}},
         {{0}, {1}}},
        {"two rows", {{{0, 0}, {300, 0}}, {{5, 200}, {295, 200}}}, {{0, 1}}},
    };
    for (const Case& c : cases) {
        const StrokeRecordArray strokes = Records(c.strokes);
        const Detection detection = Detect(strokes);
        ASSERT_TRUE(detection.ok) << c.name;
        EXPECT_EQ(GroupStrokes(detection.tables), c.expected) << c.name;
        // End corners are expected for each stroke, even one without points or one that ends up in
        // no group.
        EXPECT_EQ(detection.endCorners.size(), strokes.size()) << c.name;
        ExpectNumberedInOrder(detection.tables);
    }
}

TEST(DetectTables, KnownLinesTakeNoPartButGetEndCorners)
{
    const StrokeRecordArray strokes = Records({{{0, 0}, {300, 0}}, {{0, 200}, {300, 200}}});
    // Stroke 0 is declared a known line. Otherwise these two rows, with matching ends, would form
    // one group, as the "two rows" case above does.
    const Detection detection = Detect(strokes, {{0, 0}});
    ASSERT_TRUE(detection.ok);
    EXPECT_EQ(GroupStrokes(detection.tables), (std::vector<Strokes>{{1}}));
    EXPECT_EQ(detection.endCorners, (std::vector<StrokeEndCorners>{{1, 0}, {1, 0}}));
}

TEST(DetectTables, AppendsAfterGroupsAlreadyInTheSet)
{
    Detection detection;
    InkGroup earlier;
    // Stroke 9 does not exist in the input below. The earlier group must come through unchanged,
    // so only the newly added groups may be mapped from pieces to strokes.
    earlier.strokes = {9};
    detection.tables.groups.push_back(earlier);
    // Tells the call that index 0 is taken, so the new group must get index 1.
    detection.tables.lastIndex = 0;
    const StrokeRecordArray strokes = Records({{{0, 0}, {300, 0}}});
    ASSERT_TRUE(DetectTables(strokes, TableLineParams(), detection.endCorners, detection.tables, {}));
    EXPECT_EQ(GroupStrokes(detection.tables), (std::vector<Strokes>{{9}, {0}}));
    ExpectNumberedInOrder(detection.tables);
}

TEST(DetectTables, CoordinatesAtTheIntLimitsDoNotBreakIt)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // Widths and heights here reach 4294967295, beyond a 32-bit int. The ink is an open outline,
    // one rule along each axis and a dot in a corner.
    const StrokeRecordArray strokes = Records({
        {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}},
        {{lo, 0}, {hi, 0}},
        {{0, lo}, {0, hi}},
        {{hi, hi}},
    });
    const Detection detection = Detect(strokes);
    // Which groups come out is left open; the call must succeed, give corners for each stroke and
    // number its groups in order.
    ASSERT_TRUE(detection.ok);
    EXPECT_EQ(detection.endCorners.size(), strokes.size());
    ExpectNumberedInOrder(detection.tables);
}

}  // namespace
