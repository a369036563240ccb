/*
 * Tests the whole-number helpers and the rebuilding of an arrow head from recognised values.
 * BuildArrowHead works in place on an arrow's value vector and takes the head's length from the
 * first barb; ConstructArrowHead computes wings and base for a given tail, tip and length. Without
 * a shaft direction, when tail and tip coincide, neither builds a head.
 */
#include <gtest/gtest.h>

#include <vector>

#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"

namespace {

using Values = std::vector<double>;

TEST(WholeNumbers, TruncateTowardZeroAndHalveTowardMinusInfinity)
{
    EXPECT_EQ(Trunc(-0.5), 0);
    EXPECT_EQ(Trunc(-1.9), -1);
    EXPECT_EQ(Trunc(99.99999999), 99);
    EXPECT_EQ(FloorHalf(-3, 0), -2);
    EXPECT_EQ(FloorHalf(3, 0), 1);
    // The sum of the two values does not fit in a 32-bit int, so the halving must not form it in
    // one.
    EXPECT_EQ(FloorHalf(2147483647, 2147483647), 2147483647);
}

// An open head stores its tip as the head base, a closed one the middle between its wings.
struct HeadCase {
    const char* name;
    Values recognised;
    Values expected;
};

class BuildArrowHeadTable : public testing::TestWithParam<HeadCase> {};

TEST_P(BuildArrowHeadTable, RebuildsTheHeadFromTheFirstBarbsLength)
{
    // The first barb is hypot(10, 20) = 22.4 long, cut to 22. 22 * cos 0.39 = 20.3 and 22 * sin
    // 0.39 = 8.4 become 20 and 8, which puts the wings at (92, 120) and (108, 120).
    Values v = GetParam().recognised;
    BuildArrowHead(&v);
    EXPECT_EQ(v, GetParam().expected);
}

// Tip (100, 100), tail (100, 300), first barb end (90, 120): the head is 22
// units long and its wings leave the tip at 0.39 rad.
INSTANTIATE_TEST_SUITE_P(
    Heads, BuildArrowHeadTable,
    testing::Values(
        HeadCase{"Open", {100, 300, 100, 120, 100, 100, 90, 120, 110, 120, 0.0},
                 {100, 300, 100, 100, 100, 100, 92, 120, 108, 120, 0.0}},
        HeadCase{"ClosedBaseIsTheWingsFloorHalf", {100, 300, 100, 120, 100, 100, 90, 120, 110, 120, 1.0},
                 {100, 300, 100, 120, 100, 100, 92, 120, 108, 120, 1.0}},
        HeadCase{"AnyNonZeroClosedValueCountsAsClosed", {100, 300, 100, 120, 100, 100, 90, 120, 110, 120, -0.25},
                 {100, 300, 100, 120, 100, 100, 92, 120, 108, 120, 1.0}},
        HeadCase{"FractionsAreTruncated", {100.9, 300.7, 0, 0, 100.2, 100.99, 90.5, 120.5, 0, 0, 0.0},
                 {100, 300, 100, 100, 100, 100, 92, 120, 108, 120, 0.0}},
        HeadCase{"TailOnTipIsLeftAsItIs", {100, 100, 1, 2, 100.5, 100, 90, 120, 3, 4, 1.0},
                 {100, 100, 1, 2, 100.5, 100, 90, 120, 3, 4, 1.0}},
        HeadCase{"ShortVectorIsLeftAsItIs", {100, 300, 100, 120, 100, 100, 90, 120, 110, 120},
                 {100, 300, 100, 120, 100, 100, 90, 120, 110, 120}}),
    [](const testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST(ConstructArrowHead, WingsTurnTheTruncatedShaftVectorBothWays)
{
    TidyArrowHead head;
    ASSERT_TRUE(ConstructArrowHead({0, 0}, {100, 0}, 20.0, true, &head));
    // d = (-20, 0); R(+0.39)·d = (-18.49, -7.61), R(-0.39)·d = (-18.49, 7.61).
    EXPECT_EQ(head.wing1, (Point{82, -7}));
    // The turned vector is truncated before the tip is added: 100 - 18 = 82, where truncating
    // 81.51 would give 81.
    EXPECT_EQ(head.wing2, (Point{82, 7}));
    EXPECT_EQ(head.base, (Point{82, 0}));
    EXPECT_FALSE(ConstructArrowHead({5, 5}, {5, 5}, 20.0, true, &head));
}

}  // namespace
