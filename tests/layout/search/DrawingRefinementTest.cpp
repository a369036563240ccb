/*
 * Checks how strokes in freely drawn groups are cut at their corners into legs. Records builds
 * stroke records from polylines, MakePartition groups them, and RefineDrawingStrokes then edits
 * both in place: the first leg keeps the stroke's number, while further legs are appended to the
 * stroke array and to the same group. The stroke array may therefore outgrow the maps built for
 * it, which is why RebuildLayoutArrays has to run afterwards. The last test makes allocations fail
 * to show that a refinement either completes or changes neither points nor groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/layout/AllocationLimit.h"
#include "tests/layout/PolylineInk.h"
#include "layout/search/DrawingRefinement.h"
#include "layout/classifier/StrokeFeatures.h"

namespace {

using Strokes = std::vector<std::int32_t>;
using polyline_ink::Legs;
using polyline_ink::Polyline;

// A shallow arc from start, bulging downwards: 60 degrees of a circle of
// radius 200, so polyline simplification keeps no vertex inside it.
Polyline Arc(Point start, bool rightwards = true)
{
    // The centre lies 100 across from start and 173.2 above it, and the angle runs from -30 to 30
    // degrees. Arc({0, 0}) thus ends at (200, 0) and is deepest at k = 10, where y is 200 - 173.2,
    // rounded to 27.
    Polyline points;
    const double radius = 200.0;
    const double direction = rightwards ? 1.0 : -1.0;
    const double centreX = start.x + direction * radius * std::sin(std::numbers::pi / 6.0);
    const double centreY = start.y - radius * std::cos(std::numbers::pi / 6.0);
    for (int k = 0; k <= 20; ++k) {
        const double angle = -std::numbers::pi / 6.0 + k * (std::numbers::pi / 3.0) / 20.0;
        points.push_back({static_cast<int>(std::lround(centreX - direction * radius * std::sin(-angle))),
                          static_cast<int>(std::lround(centreY + radius * std::cos(angle)))});
    }
    return points;
}

Polyline Joined(Polyline first, const Polyline& second)
{
    // The first point of second is dropped because it repeats the last point of first; a doubled
    // joint would upset the point counts. second must not be empty.
    first.insert(first.end(), second.begin() + 1, second.end());
    return first;
}

StrokeRecordArray Records(const std::vector<Polyline>& strokes)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Polyline& points : strokes) {
        // Only a pointer into the caller's polyline is stored here, so strokes has to outlive the
        // two calls below.
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    ComputeStrokeFeatures(inputs);
    StrokeRecordArray records;
    // EXPECT rather than ASSERT, because the fatal gtest macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(ConvertInputStrokes(inputs, records));
    return records;
}

// One group per entry, numbered in order, with the map and the slots of a
// pipeline run.
struct Partition {
    InkGroupSet set;
    std::vector<std::int32_t> strokeToGroup;
    std::vector<InkGroup*> groupByIndex;
};

Partition MakePartition(std::int32_t n, const std::vector<std::pair<const char*, Strokes>>& groups)
{
    Partition partition;
    // One slot per stroke plus 102, the same size that RebuildLayoutArrays gives its table with
    // 100 extra slots. Slots without a group stay null.
    partition.groupByIndex.assign(static_cast<std::size_t>(n) + 102, nullptr);
    std::int32_t index = 0;
    for (const auto& [label, members] : groups) {
        InkGroup& group = partition.set.groups.emplace_back();
        group.index = index;
        group.label.Assign(label);
        group.strokes = members;
        // The table points into the set, so the groups must keep their addresses while more are
        // added and when the partition is returned.
        partition.groupByIndex[static_cast<std::size_t>(index)] = &group;
        ++index;
    }
    // With no groups this is -1.
    partition.set.lastIndex = index - 1;
    EXPECT_TRUE(BuildStrokeGroupMap(partition.strokeToGroup, n, partition.set));
    return partition;
}

std::vector<Strokes> GroupStrokes(const InkGroupSet& set)
{
    std::vector<Strokes> groups;
    for (const InkGroup& group : set.groups) {
        groups.push_back(group.strokes);
    }
    return groups;
}

TEST(DrawingRefinement, ConnectorsOfTwoToFourLegsAreSplit)
{
    struct Case {
        const char* name;
        Polyline stroke;
        // Counts the legs, the original stroke included; 1 means the stroke is left whole.
        std::size_t expectedStrokes;
    };
    const std::vector<Case> cases = {
        {"L of two legs", Legs({{0, 0}, {300, 0}, {300, 300}}), 2},
        {"three legs", Legs({{0, 0}, {300, 0}, {300, 300}, {600, 300}}), 3},
        {"four legs", Legs({{0, 0}, {300, 0}, {300, 300}, {600, 300}, {600, 600}}), 4},
        {"line then arc", Joined(Legs({{0, 0}, {0, 300}}), Arc({0, 300})), 2},
        {"zigzag of five legs", Legs({{0, 0}, {200, 200}, {400, 0}, {600, 200}, {800, 0}, {1000, 200}}), 1},
        {"two arcs", Joined(Arc({0, 0}), Arc({200, 0})), 1},
        {"straight stroke", Legs({{0, 0}, {600, 0}}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A dot first, so that the stroke is number 1 and its legs follow the input.
        StrokeRecordArray strokes = Records({{{2000, 2000}}, c.stroke});
        Partition partition = MakePartition(2, {{"circle", {0}}, {"drawing", {1}}});
        // Starts as the opposite of what the unsplit cases expect, so the call has to write false
        // itself.
        bool changed = true;
        ASSERT_TRUE(RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                         DrawingParams(LayoutParams{}), changed));
        ASSERT_EQ(strokes.size(), c.expectedStrokes + 1);
        EXPECT_EQ(changed, c.expectedStrokes > 1);
        // Three legs of stroke 1 give members 1, 2 and 3: the first leg keeps number 1, and the
        // others take the numbers after the last input stroke.
        Strokes expectedMembers{1};
        for (std::size_t leg = 1; leg < c.expectedStrokes; ++leg) {
            expectedMembers.push_back(static_cast<std::int32_t>(leg + 1));
        }
        EXPECT_EQ(GroupStrokes(partition.set), (std::vector<Strokes>{{0}, expectedMembers}));
        // The legs together hold the stroke's points, each joint in both legs.
        std::size_t points = 0;
        for (std::size_t s = 1; s < strokes.size(); ++s) {
            points += strokes[s].points.size();
            // Neighbour lists hold stroke numbers found before the split, so they are left empty
            // until the arrays are rebuilt.
            EXPECT_TRUE(strokes[s].neighbours.empty());
        }
        // Each joint is counted twice: a stroke of n points cut into three legs has two joints and
        // gives n + 2.
        EXPECT_EQ(points, c.stroke.size() + c.expectedStrokes - 1);
        EXPECT_EQ(strokes[1].points.front(), c.stroke.front());
        EXPECT_EQ(strokes.back().points.back(), c.stroke.back());
    }
}

TEST(DrawingRefinement, TheFirstLegKeepsTheStrokesFeaturesAndTheLegsGetTheirOwn)
{
    const Polyline corner = Legs({{0, 0}, {300, 0}, {300, 300}});
    StrokeRecordArray strokes = Records({corner});
    const StrokeRecord whole = strokes[0];
    // A group labelled text is split just like a drawing, whereas text_line in the next test is
    // not.
    Partition partition = MakePartition(1, {{"text", {0}}});
    bool changed = false;
    ASSERT_TRUE(RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                     DrawingParams(LayoutParams{}), changed));
    ASSERT_TRUE(changed);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].points.back(), (Point{300, 0}));
    // The count and turning still describe the uncut stroke, although the points now end at the
    // corner. Only the sum of squared segments is worked out again for the shorter leg.
    EXPECT_EQ(strokes[0].resampledCount, whole.resampledCount);
    EXPECT_EQ(strokes[0].turning, whole.turning);
    EXPECT_DOUBLE_EQ(strokes[0].sumSqSegments, SumOfSquaredSegments(strokes[0].points));
    EXPECT_DOUBLE_EQ(strokes[1].sumSqSegments, SumOfSquaredSegments(strokes[1].points));
    EXPECT_TRUE(IsStraightStroke(strokes[1]));
}

TEST(DrawingRefinement, OnlyFreeDrawingsAreSplit)
{
    const Polyline corner = Legs({{0, 0}, {300, 0}, {300, 300}});
    // The same corner is cut in two under the label drawing, so here the label alone prevents the
    // split. An empty label prevents it as well.
    for (const char* label : {"arrow", "line", "rectangle", "text_line", ""}) {
        SCOPED_TRACE(label);
        StrokeRecordArray strokes = Records({corner});
        Partition partition = MakePartition(1, {{label, {0}}});
        bool changed = true;
        ASSERT_TRUE(RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                         DrawingParams(LayoutParams{}), changed));
        EXPECT_FALSE(changed);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].points, corner);
        EXPECT_EQ(GroupStrokes(partition.set), (std::vector<Strokes>{{0}}));
    }
}

TEST(DrawingRefinement, NothingSplitGivesAFreshCopyOfTheStrokes)
{
    StrokeRecordArray strokes = Records({Legs({{0, 0}, {300, 0}}), {{50, 50}}});
    // A marker: it is gone after the call even though nothing was split, so neighbours must be
    // linked again whatever changed says.
    strokes[0].neighbours = {1};
    const Polyline first = strokes[0].points;
    Partition partition = MakePartition(2, {{"drawing", {0, 1}}});
    bool changed = true;
    ASSERT_TRUE(RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                     DrawingParams(LayoutParams{}), changed));
    EXPECT_FALSE(changed);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].points, first);
    EXPECT_TRUE(strokes[0].neighbours.empty());
}

TEST(DrawingRefinement, NoStrokesAndEmptyStrokesSplitNothing)
{
    StrokeRecordArray none;
    Partition empty = MakePartition(0, {});
    bool changed = true;
    ASSERT_TRUE(RefineDrawingStrokes(empty.set, empty.strokeToGroup, empty.groupByIndex, none,
                                     DrawingParams(LayoutParams{}), changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(none.empty());

    // One record without points, which must neither be split nor dropped.
    StrokeRecordArray blank(1);
    Partition one = MakePartition(1, {{"drawing", {0}}});
    ASSERT_TRUE(RefineDrawingStrokes(one.set, one.strokeToGroup, one.groupByIndex, blank,
                                     DrawingParams(LayoutParams{}), changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(blank.size(), 1u);
}

TEST(DrawingRefinement, TheConnectorTestWeights)
{
    LayoutParams caller;
    // No entry equals a value the function sets, so the result shows which are replaced: entry 3
    // keeps the caller's 0.75, entries 0 and 1 become 1.0 and 1.5, and the rest become -1.
    caller.weights.fill(0.5);
    caller.weights[3] = 0.75;
    const LayoutParams params = DrawingParams(caller);
    EXPECT_EQ(params.weights, (ShapeKindWeights{1.0, 1.5, -1, 0.75, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(params.freezeCount, -1.0);
    caller.weights[1] = -1.0;
    EXPECT_EQ(DrawingParams(caller).weights[1], -1.0);
    // Just -1 is carried over in entry 1; another negative value is replaced by 1.5 like the 0.5
    // above.
    caller.weights[1] = -2.0;
    EXPECT_EQ(DrawingParams(caller).weights[1], 1.5);
}

TEST(DrawingRefinement, RebuiltArraysCoverTheLongerStrokeArray)
{
    // The corner is stroke 0 and the line stroke 1, so the cut-off leg becomes stroke 2 and the
    // map must read 0, 1, 0.
    StrokeRecordArray strokes = Records({Legs({{0, 0}, {300, 0}, {300, 300}}), Legs({{0, 400}, {300, 400}})});
    Partition partition = MakePartition(2, {{"drawing", {0}}, {"line", {1}}});
    bool changed = false;
    ASSERT_TRUE(RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                     DrawingParams(LayoutParams{}), changed));
    ASSERT_EQ(strokes.size(), 3u);
    LayoutWorkArrays arrays;
    ASSERT_TRUE(RebuildLayoutArrays(partition.set, strokes, arrays, 6.0, 100));
    EXPECT_EQ(arrays.strokeToGroup, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(arrays.groupByIndex.size(), 3u + 100u + 2u);
    EXPECT_EQ(arrays.groupByIndex[0], &partition.set.groups.front());
    EXPECT_EQ(arrays.groupByIndex[1], &partition.set.groups.back());
    EXPECT_EQ(arrays.groupByIndex[2], nullptr);
    ASSERT_EQ(arrays.endCorners.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        // Both entries are point indices, the last point first and then point 0.
        EXPECT_EQ(arrays.endCorners[s], (StrokeEndCorners{strokes[s].Count() - 1, 0}));
    }
    EXPECT_EQ(arrays.adjacency.Size(), 3);
    EXPECT_EQ(arrays.endScores.Size(), 3);
    // The leg meets the first piece at the corner.
    EXPECT_EQ(arrays.adjacency(0, 2), 1);
    EXPECT_GT(arrays.endScores(0, 2), 3.0);
    EXPECT_FALSE(strokes[0].neighbours.empty());
}

}  // namespace

namespace {

TEST(DrawingRefinement, AFailedRefinementLeavesStrokesAndGroupsAsTheyWere)
{
    const std::vector<Polyline> ink = {Legs({{0, 0}, {300, 0}, {300, 300}}),
                                       Legs({{0, 400}, {300, 400}, {300, 700}, {600, 700}})};
    // Every allocation fails once, the last ones after legs were appended.
    for (std::int64_t allowed = 0;; ++allowed) {
        StrokeRecordArray strokes = Records(ink);
        const StrokeRecordArray before = strokes;
        Partition partition = MakePartition(2, {{"drawing", {0, 1}}});
        bool changed = false;
        bool ok = false;
        bool tripped = false;
        {
            // Lives only for the call: the setup above and the checks below allocate too and must
            // not be cut short.
            AllocationLimit limit(allowed);
            ok = RefineDrawingStrokes(partition.set, partition.strokeToGroup, partition.groupByIndex, strokes,
                                      DrawingParams(LayoutParams{}), changed);
            tripped = limit.Tripped();
        }
        if (!tripped) {
            ASSERT_TRUE(ok);
            // Two legs from the first stroke and three from the second.
            EXPECT_EQ(strokes.size(), 5u);
            break;
        }
        SCOPED_TRACE(allowed);
        ASSERT_FALSE(ok);
        ASSERT_EQ(strokes.size(), before.size());
        for (std::size_t s = 0; s < strokes.size(); ++s) {
            EXPECT_EQ(strokes[s].points, before[s].points);
        }
        // Stroke numbers added for legs before the failure must be gone again, or the group would
        // name strokes that do not exist.
        EXPECT_EQ(GroupStrokes(partition.set), (std::vector<Strokes>{{0, 1}}));
    }
}

}  // namespace
