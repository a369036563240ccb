/*
 * Tests the step that pulls nearly level, plumb or diagonal shapes onto exact angles. Shapes are
 * flat vectors of doubles changed in place, and a line or triangle that is not snapped must keep
 * its values to the last fraction, while an unsnapped arrow still has its head re-aligned.
 * Triangles ignore the step and tolerance passed in. Coordinates are truncated to whole numbers
 * along the way, so expected values can be a unit off the ideal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "beautify/AngleSnapping.h"
#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"

namespace {

using Values = std::vector<double>;
constexpr double kStep = std::numbers::pi / 4;
// A share of the step, not radians: 30 degrees is 0.262 rad from 45 degrees, inside 0.3 but beyond
// 0.3 * pi / 4 = 0.236, and the table expects such a line to stay.
constexpr double kTolerance = 0.3;

struct RoundCase {
    double value;
    double step;
    double expected;
};

// The results agree with adding 0.5 to the quotient and truncating: -0.4 / 0.25 = -1.6 becomes
// -1.1, then -1, so -0.25; -0.9 becomes -0.4, then 0.
TEST(RoundToStep, HalfRoundsUpAndNegativeQuotientsRoundTowardZero)
{
    const RoundCase cases[] = {
        {0.30, 0.25, 0.25}, {0.40, 0.25, 0.5}, {0.375, 0.25, 0.5}, {-0.4, 0.25, -0.25}, {55, 10, 60}, {-0.9, 1, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(RoundToStep(c.value, c.step), c.expected) << c.value << " / " << c.step;
    }
}

struct SnapCase {
    const char* name;
    const char* kind;
    Values input;
    Values expected;
};

class SnapShapeAnglesTable : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapShapeAnglesTable, SnapsWithTheCallersStepAndTolerance)
{
    Values v = GetParam().input;
    SnapShapeAngles(GetParam().kind, &v, kStep, kTolerance);
    EXPECT_EQ(v, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SnapShapeAnglesTable,
    testing::Values(
        // Turned about the floor-half midpoint (500, 20), then made exactly level.
        SnapCase{"NearlyLevelLine", "line", {0, 0, 1000, 40}, {0, 19, 1000, 19}},
        // The stored quarter turn exceeds pi/2 by 2e-10: 99.99999999 truncates to 99.
        SnapCase{"ExactDiagonalMovesByOneUnit", "line", {0, 0, 100, 100}, {0, 0, 100, 99}},
        SnapCase{"ThirtyDegreesIsOutOfTolerance", "line", {0.5, 0, 1000, 577.4}, {0.5, 0, 1000, 577.4}},
        SnapCase{"PlumbLineStays", "line", {50, 100, 50, 0}, {50, 100, 50, 0}},
        SnapCase{"FractionsOfAnUnsnappedLineStay", "line", {0.5, 0.5, 866.25, 500.75}, {0.5, 0.5, 866.25, 500.75}},
        SnapCase{"EllipseOutOfTolerance", "ellipse", {10, 20, 30, 40, 0.3}, {10, 20, 30, 40, 0.3}},
        // Sides at 25, 65 and 135 degrees: none within 0.314 rad of level or plumb.
        SnapCase{"TriangleWithNoSideNearLevelOrPlumb", "triangle", {0.5, 0, 1000, 466, 466, 1000},
                 {0.5, 0, 1000, 466, 466, 1000}},
        SnapCase{"OtherKindsUnchanged", "circle", {1.5, 2.5, 3.5}, {1.5, 2.5, 3.5}},
        SnapCase{"ShortVectorUnchanged", "arrow", {0, 0, 1, 0}, {0, 0, 1, 0}}),
    [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST(SnapShapeAngles, EllipseRotationTakesTheStoredQuarterTurnsOffset)
{
    Values v{10, 20, 30, 40, 0.1};
    SnapShapeAngles("ellipse", &v, kStep, kTolerance);
    // A rotation of 0.1 snaps to the level direction, yet what is stored is pi / 2 minus a rounded
    // constant, about -2.05e-10; comparing with 0 would fail.
    EXPECT_EQ(v[4], 2 * kStep - 1.570796327);
    EXPECT_NEAR(v[4], -2.05e-10, 1e-12);
}

TEST(SnapShapeAngles, TriangleSnapsItsMostNearlyLevelSideToQuarterTurns)
{
    // AB is 0.05 rad off level; the step and tolerance passed play no part.
    Values v{0, 0, 1000, 50, 400, 700};
    // A tolerance of 0 would keep this slanted side from snapping if it were used.
    SnapShapeAngles("triangle", &v, 1.0, 0.0);
    EXPECT_EQ(v[1], v[3]) << "AB becomes level";
    EXPECT_NE(v, (Values{0, 0, 1000, 50, 400, 700}));
}

TEST(SnapPointAxis, PullsANearlyLevelOrPlumbPointOntoTheLine)
{
    Point p{100, 5};
    SnapPointAxis(0, 0, &p);
    EXPECT_EQ(p, (Point{100, 0}));
    p = {100, 20};
    SnapPointAxis(0, 0, &p);
    EXPECT_EQ(p, (Point{100, 20}));
    p = {5, 100};
    SnapPointAxis(0, 0, &p);
    EXPECT_EQ(p, (Point{0, 100}));
}

TEST(SnapLineAngle, LeavesItsOutputsUntouchedOutOfTolerance)
{
    Point p1{-7, -7};
    Point p2{-8, -8};
    EXPECT_FALSE(SnapLineAngle(0, 0, 1000, 577, &p1, &p2, kStep, kTolerance));
    EXPECT_EQ(p1, (Point{-7, -7}));
    EXPECT_EQ(p2, (Point{-8, -8}));
    // Starts at 1.0 so that the exact 0 of a plumb line has to come from the call.
    double delta = 1.0;
    EXPECT_TRUE(LineAngleWithinTolerance(50, 100, 50, 0, &delta, kStep, kTolerance));
    EXPECT_EQ(delta, 0.0);
}

// Taken by value, so the head is built in a copy. Starting from a built head makes later
// differences the work of SnapShapeAngles alone.
Values RebuiltArrow(Values recognised)
{
    BuildArrowHead(&recognised);
    return recognised;
}

TEST(SnapShapeAngles, UnsnappedArrowShaftRealignsOnlyItsHead)
{
    // A 30-degree shaft: out of tolerance, so the head is re-aligned and
    // shortened by about cos 0.39, while the tail, the stale head base and the
    // closed value stay.
    const Values before = RebuiltArrow({0, 0, 0, 0, 866, 500, 800, 500, 0, 0, 1.0});
    Values v = before;
    SnapShapeAngles("arrow", &v, kStep, kTolerance);
    // Layout: 0-1 tail, 2-3 head base, 4-5 tip, 6-9 the two wing ends, 10 the closed value.
    for (int i : {0, 1, 2, 3, 10}) {
        EXPECT_EQ(v[i], before[i]) << "value " << i;
    }
    EXPECT_NE(Values(v.begin() + 4, v.begin() + 10), Values(before.begin() + 4, before.begin() + 10));
    const double headBefore = std::hypot(before[6] - before[4], before[7] - before[5]);
    const double headAfter = std::hypot(v[6] - v[4], v[7] - v[5]);
    EXPECT_NEAR(headAfter / headBefore, std::cos(0.39), 0.03);
    // What the base would be if it were derived from the new wings; the stored one must differ.
    const Point staleBase{FloorHalf(Trunc(v[6]), Trunc(v[8])), FloorHalf(Trunc(v[7]), Trunc(v[9]))};
    EXPECT_NE(staleBase, WholePointAt(v, 2)) << "the head base is not rebuilt";
}

TEST(SnapShapeAngles, NearlyLevelArrowIsSnappedAndItsHeadRebuilt)
{
    Values v = RebuiltArrow({0, 0, 0, 0, 1000, 30, 980, 20, 0, 0, 1.0});
    SnapShapeAngles("arrow", &v, kStep, kTolerance);
    EXPECT_EQ(v[1], v[5]) << "tail and tip level";
    // Mirroring about a level shaft means the wing heights add up to twice the tip's: v[7] + v[9]
    // = 2 * v[5].
    EXPECT_EQ(v[7], -v[9] + 2 * v[5]) << "wings mirror about the shaft";
    EXPECT_EQ(v[2], FloorHalf(Trunc(v[6]), Trunc(v[8])));
    EXPECT_EQ(v[3], FloorHalf(Trunc(v[7]), Trunc(v[9])));
    EXPECT_EQ(v[10], 1.0);
}

TEST(SnapShapeAngles, ArrowWithTailOnItsHeadBaseIsLeftAlone)
{
    // Tail to tip is just 2 / 30 = 0.067 rad off level, yet nothing moves, because tail and head
    // base coincide at (10, 10).
    const Values before{10, 10, 10, 10, 40, 12, 30, 8, 30, 16, 0.0};
    Values v = before;
    SnapShapeAngles("arrow", &v, kStep, kTolerance);
    EXPECT_EQ(v, before);
}

}  // namespace
