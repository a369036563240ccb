#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "beautify/AngleSnapping.h"

namespace {

using Values = std::vector<double>;
constexpr double kStep = std::numbers::pi / 4;
constexpr double kTolerance = 0.3;

struct QuadCase {
    const char* name;
    const char* kind;
    Values input;
    Values expected;
};

class QuadSnapTable : public testing::TestWithParam<QuadCase> {};

TEST_P(QuadSnapTable, RebuildsFromTheBestSide)
{
    Values v = GetParam().input;
    SnapShapeAngles(GetParam().kind, &v, kStep, kTolerance);
    EXPECT_EQ(v, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrilaterals, QuadSnapTable,
    testing::Values(
        // AB and CD tie on slope 0.05; AB, tested first, becomes the level base.
        QuadCase{"Rectangle", "rectangle", {0, 0, 200, 10, 190, 110, -10, 100}, {0, 4, 200, 4, 200, 104, 0, 104}},
        // Listed the other way round: the orientation flag is set and BC is chosen.
        QuadCase{"RectangleListedInReverse", "rectangle", {0, 0, -10, 100, 190, 110, 200, 10},
                 {-10, 3, -10, 104, 190, 104, 190, 3}},
        // DA is tested from A to D: going down the page it turns by -4e-10 and
        // moves one unit left; B and C are rebuilt square to it.
        QuadCase{"RectangleSnapsDAFromAToD", "rectangle", {100, 0, 300, 30, 310, 130, 100, 100},
                 {99, 0, 306, 0, 306, 100, 99, 100}},
        // The parallelogram snaps DA from D to A (no turn) but turns B by the
        // tested side's -4e-10, which truncates it by one unit.
        QuadCase{"ParallelogramSnapsDAFromDToA", "parallelogram", {100, 0, 300, 30, 310, 130, 100, 100},
                 {100, 0, 299, 29, 299, 129, 100, 100}},
        QuadCase{"ParallelogramOutOfToleranceKeepsItsFractions", "parallelogram",
                 {0.5, 0.25, 300.5, 173.2, 400.75, 346.4, 100.125, 173.2},
                 {0.5, 0.25, 300.5, 173.2, 400.75, 346.4, 100.125, 173.2}},
        QuadCase{"CoincidentCornersStay", "rectangle", {5.5, 5, 5, 5.5, 5, 5, 5.9, 5.9}, {5.5, 5, 5, 5.5, 5, 5, 5.9, 5.9}},
        QuadCase{"CoincidentDiamondStays", "diamond", {5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}}),
    [](const testing::TestParamInfo<QuadCase>& info) { return std::string(info.param.name); });

TEST(QuadSnap, RectangleOutOfToleranceIsSquaredOnItsLongestSide)
{
    // Every side is about 22 degrees from a multiple of 45: AB, the longest, stays.
    Values v{0, 0, 924, 383, 886, 475, -38, 92};
    SnapShapeAngles("rectangle", &v, kStep, kTolerance);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 924);
    EXPECT_EQ(v[3], 383);
    // C - B is perpendicular to AB, up to the truncation of C.
    EXPECT_NEAR(((v[4] - v[2]) * 924 + (v[5] - v[3]) * 383) / std::hypot(924, 383), 0.0, 2.0);
}

TEST(QuadSnap, DiamondWithEqualDiagonalsOutOfToleranceKeepsBD)
{
    // Both diagonals 22.5 degrees off level and plumb, both 199 units long.
    const Values before{592, 538, 462, 592, 408, 462, 538, 408};
    Values v = before;
    SnapShapeAngles("diamond", &v, kStep, kTolerance);
    EXPECT_EQ(v[2], before[2]);
    EXPECT_EQ(v[3], before[3]);
    EXPECT_EQ(v[6], before[6]);
    EXPECT_EQ(v[7], before[7]);
    // A and C are rebuilt through BD's midpoint (500, 500), perpendicular to it.
    EXPECT_EQ(v[0] + v[4], 1000);
    EXPECT_EQ(v[1] + v[5], 1000);
    EXPECT_NEAR((v[4] - v[0]) * (538 - 462) + (v[5] - v[1]) * (408 - 592), 0.0, 400.0);
}

TEST(QuadSnap, DiamondSnapsTheDiagonalNearerAMultipleAndRebuildsTheOther)
{
    // AC is 10 degrees off level, BD 8 degrees off plumb: BD is snapped.
    Values v{0, 0, 112, -100, 200, 35, 84, 100};
    SnapShapeAngles("diamond", &v, kStep, kTolerance);
    EXPECT_EQ(v[2], v[6]) << "BD is plumb";
    EXPECT_EQ(v[1], v[5]) << "AC is rebuilt level";
}

}  // namespace
