/*
 * Checks SnapItemToGrid for each item kind it is given, mostly through one table with a fixed
 * spacing of 10. Some kinds have values rounded one by one, others move as a whole, and text and
 * drawings stay as they are. Separate tests cover the ellipse, the arrow and unusable spacings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "beautify/GridSnapping.h"

namespace {

using Values = std::vector<double>;

// The kind selects the snapping rule, so the same numbers can give different results under another
// kind.
struct GridCase {
    const char* name;
    const char* kind;
    Values input;
    Values expected;
};

class GridTable : public testing::TestWithParam<GridCase> {};

TEST_P(GridTable, SnapsToAGridOfTen)
{
    Values v = GetParam().input;
    SnapItemToGrid(GetParam().kind, &v, 10.0);
    EXPECT_EQ(v, GetParam().expected);
}

// A table vector starts with its two line counts, which are not rounded although 2 is off the
// grid. With counts 3 and 2 five positions are needed but only four follow, so the whole item is
// left alone.
INSTANTIATE_TEST_SUITE_P(
    Items, GridTable,
    testing::Values(
        GridCase{"Circle", "circle", {103.7, 48.2, 30.04}, {100, 50, 30}},
        GridCase{"Line", "line", {12, 17, 88, 94}, {10, 20, 90, 90}},
        GridCase{"HalfRoundsUp", "line", {55, 45, 0, 0}, {60, 50, 0, 0}},
        // A and B have offsets of equal size; A, first, moves the triangle by (-2, 1).
        GridCase{"Triangle", "triangle", {12, 19, 58, 21, 33, 60}, {10, 20, 56, 22, 31, 61}},
        // Moved by (-2, 0), AB is level, so both its x values are rounded.
        GridCase{"TriangleWithLevelSide", "triangle", {12, 20, 57, 20, 33, 60}, {10, 20, 60, 20, 31, 60}},
        GridCase{"AxisAlignedRectangleRoundsEachValue", "rectangle", {12, 17, 88, 17, 88, 64, 12, 64},
                 {10, 20, 90, 20, 90, 60, 10, 60}},
        // Corner B's offset (-1, -1) is the smallest; the whole shape moves by it.
        GridCase{"RotatedRectangleOnlyMoves", "rectangle", {3, 3, 101, 31, 85, 86, -13, 58},
                 {2, 2, 100, 30, 84, 85, -14, 57}},
        GridCase{"TableRoundsLinePositionsOnly", "table", {2, 2, 12, 88, 17, 94}, {2, 2, 10, 90, 20, 90}},
        GridCase{"EmptyTable", "table", {0, 0}, {0, 0}},
        GridCase{"TableCountsBeyondItsVector", "table", {3, 2, 12, 88, 17, 94}, {3, 2, 12, 88, 17, 94}},
        GridCase{"Drawing", "drawing", {}, {}},
        GridCase{"TextUnchanged", "text", {12.5, 17.5}, {12.5, 17.5}}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

TEST(GridSnapping, EllipseAxisEndsLandOnTheGrid)
{
    Values v{103, 48, 41, 19, 0.0};
    SnapItemToGrid("ellipse", &v, 10.0);
    // Axis ends (144, 48), (103, 67), (62, 48), (103, 29) become (140, 50),
    // (100, 70), (60, 50), (100, 30).
    EXPECT_EQ(v, (Values{100, 50, 40, 20, 0.0}));
}

// The tail is in values 0 and 1 and the tip in 4 and 5, so (12, 19) goes to (10, 20) and (103,
// 101) to (100, 100). The new wings are not compared; value 10 must survive the rebuild.
TEST(GridSnapping, ArrowTailAndTipSnapAndTheHeadIsRebuilt)
{
    Values v{12, 19, 100, 100, 103, 101, 95, 96, 95, 106, 1.0};
    SnapItemToGrid("arrow", &v, 10.0);
    EXPECT_EQ(v[0], 10);
    EXPECT_EQ(v[1], 20);
    EXPECT_EQ(v[4], 100);
    EXPECT_EQ(v[5], 100);
    EXPECT_EQ(v[10], 1.0);
}

TEST(GridSnapping, SpacingThatIsNotPositiveAndFiniteChangesNothing)
{
    for (double grid : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // Declared inside the loop, so each spacing starts from the same values that are off the
        // grid.
        Values v{12, 17, 88, 94};
        SnapItemToGrid("line", &v, grid);
        EXPECT_EQ(v, (Values{12, 17, 88, 94})) << grid;
    }
}

}  // namespace
