/*
 * Tests the search that finds the point on a shape for a connector end to meet and returns the
 * offset from the end to that point. A group lists records of what meets there, both connector
 * ends and anchors on shapes. The search passes over plain connector ends, uses the first record
 * that qualifies and reports its place in the group. Outputs mostly start at an odd value, 77, so
 * that a write or its absence shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/AnchorPoint.h"

namespace {

// expectedOffset is the anchor minus the end: in the first case the anchor is (0.25 * 200, 0) =
// (50, 0) and the end (40, -5), which gives (10, 5).
struct AnchorCase {
    const char* name;
    const char* kind;
    std::vector<double> shape;
    char anchor;
    double position;
    Point end;
    char axis;
    Point expectedOffset;
};

class PointOnShapeTable : public testing::TestWithParam<AnchorCase> {};

TEST_P(PointOnShapeTable, OffsetFromTheEndToTheAnchor)
{
    const AnchorCase& c = GetParam();
    Diagram d;
    d.Add(c.kind, c.shape);
    d.Add("line", {0, 0, 1, 1});
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record(c.kind, 0, c.anchor, c.position)}};
    int offset[2] = {77, 77};
    int position = 77;
    ASSERT_TRUE(PointOnShape(c.end.x, c.end.y, offset, &position, 0, 2, d.slots, &d.params, groups, c.axis));
    // Record 0 is the connector's own end, so the shape is found at record 1.
    EXPECT_EQ(position, 1);
    EXPECT_EQ((Point{offset[0], offset[1]}), c.expectedOffset);
}

// In the corner case y 80 lies beyond side AB, which spans 0 to 50, so corner B (100, 50) is used:
// (100 - 90, 50 - 80) = (10, -30). The plumb probe at x 40 meets AB at y 20, 10 less than the
// end's 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointOnShapeTable,
    testing::Values(
        // A level side along a level probe: the recorded position, not a crossing.
        AnchorCase{"LevelSideUsesThePosition", "rectangle", {0, 0, 200, 0, 200, 100, 0, 100}, 'I', 0.25, {40, -5}, 'H',
                   {10, 5}},
        // The level probe at y 20 crosses the slanted side AB at (40, 20).
        AnchorCase{"SlantedSideCrossing", "rectangle", {0, 0, 100, 50, 100, 150, 0, 100}, 'I', 0.5, {30, 20}, 'H',
                   {10, 0}},
        AnchorCase{"BeyondACornerTakesTheCorner", "rectangle", {0, 0, 100, 50, 100, 150, 0, 100}, 'I', 0.5, {90, 80},
                   'H', {10, -30}},
        AnchorCase{"PlumbProbe", "triangle", {0, 0, 100, 50, 50, 100}, 'D', 0.5, {40, 30}, 'V', {0, -10}},
        AnchorCase{"MidpointHalvesTowardMinusInfinity", "rectangle", {-3, 0, 0, 0, 0, 9, -3, 9}, 'E', 4.0, {0, 0}, 'H',
                   {-2, 0}},
        AnchorCase{"TableCorner", "table", {3, 2, 10, 50, 90, 20, 80}, 'C', 2.0, {0, 0}, 'H', {90, 80}},
        // The letter plays no part for a circle: the nearest of 128 samples.
        AnchorCase{"CircleNearestSample", "circle", {0, 0, 100}, 'M', 0.3, {3, 104}, 'V', {-3, -4}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST(PointOnShape, NoGroupWritesNothing)
{
    Diagram d;
    d.Add("line", {0, 0, 1, 1});
    int offset[2] = {77, 77};
    int position = 77;
    EXPECT_FALSE(PointOnShape(0, 0, offset, &position, -1, 0, d.slots, &d.params, {}, 'H'));
    EXPECT_EQ(position, 77);
    EXPECT_EQ(offset[0], 77);
}

TEST(PointOnShape, GroupOfConnectorEndsOnlyFindsNothing)
{
    Diagram d;
    d.Add("line", {0, 0, 100, 0});
    d.Add("arrow", {100, 0, 190, 0, 200, 0, 180, 8, 180, -8, 1});
    const std::vector<ConnectionGroup> groups{{Record("line", 0, 'B', 1.0), Record("arrow", 1, 'A', 0.0)}};
    int offset[2] = {77, 77};
    int position = 77;
    EXPECT_FALSE(PointOnShape(100, 0, offset, &position, 0, 2, d.slots, &d.params, groups, 'H'));
    // A group searched without success sets position to -1, unlike the call with no group, which
    // leaves it alone.
    EXPECT_EQ(position, -1);
}

TEST(PointOnShape, OnlyTheFirstQualifyingRecordCounts)
{
    Diagram d;
    d.Add("line", {0, 0, 101, 51});
    d.Add("rectangle", {60, 30, 90, 30, 90, 60, 60, 60});
    d.Add("line", {0, 0, 1, 1});
    // The body 'M' at 0.5 gives the truncated middle (50, 25); the nearer corner later is not looked at.
    const std::vector<ConnectionGroup> groups{
        {Record("line", 2, 'A', 0.0), Record("line", 0, 'M', 0.5), Record("rectangle", 1, 'A', 0.0)}};
    int offset[2] = {0, 0};
    int position = 0;
    // (50, 25) - (58, 28) = (-8, -3); the rectangle's corner (60, 30) would have given (2, 2).
    ASSERT_TRUE(PointOnShape(58, 28, offset, &position, 0, 3, d.slots, &d.params, groups, 'H'));
    EXPECT_EQ(position, 1);
    EXPECT_EQ((Point{offset[0], offset[1]}), (Point{-8, -3}));
}

}  // namespace
