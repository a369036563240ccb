/*
 * Adds closed integer intervals to an IntervalList in different orders and checks the sorted,
 * merged list together with the number of free integers between its neighbours. Both are read
 * after the last Add of a case, so the order of adding matters only through the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "layout/textlines/IntervalList.h"

namespace {

using Interval = IntervalList::Interval;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(IntervalListAdd, MergesWhatOverlapsOrTouchesAndKeepsTheRestSorted)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int32_t>> added;
        std::vector<Interval> expected;
        // Needs 64 bits: between the two ends of the int range lie 4294967294 free integers.
        std::int64_t totalGap;
    };
    // Both ends belong to an interval, so 1..4 and 5..9 touch, while 1..4 and 6..9 leave the 5
    // free. In the bridging case 3..9 joins three intervals into 1..10, and 11 to 13 stay free
    // before 14, a gap of 3.
    const Case cases[] = {
        {"touching merge", {{1, 4}, {5, 9}}, {{1, 9}}, 0},
        {"one apart stays", {{1, 4}, {6, 9}}, {{1, 4}, {6, 9}}, 1},
        {"touching from below", {{5, 9}, {1, 4}}, {{1, 9}}, 0},
        {"inserted before", {{10, 12}, {1, 3}}, {{1, 3}, {10, 12}}, 6},
        {"inserted between", {{1, 2}, {20, 22}, {10, 11}}, {{1, 2}, {10, 11}, {20, 22}}, 7 + 8},
        {"bridges several", {{1, 2}, {5, 6}, {9, 10}, {14, 15}, {3, 9}}, {{1, 10}, {14, 15}}, 3},
        {"inside one", {{1, 20}, {5, 6}}, {{1, 20}}, 0},
        {"covers all", {{5, 6}, {9, 10}, {0, 30}}, {{0, 30}}, 0},
        {"single point", {{7, 7}}, {{7, 7}}, 0},
        {"empty interval ignored", {{1, 2}, {9, 3}}, {{1, 2}}, 0},
        {"edges of the int range", {{kMin, kMin}, {kMax, kMax}}, {{kMin, kMin}, {kMax, kMax}}, 4294967294LL},
        {"edges merge without wrapping", {{kMax - 1, kMax}, {kMin, kMin + 1}, {kMin + 2, kMax - 2}}, {{kMin, kMax}}, 0},
    };
    for (const Case& c : cases) {
        IntervalList list;
        for (const auto& [lo, hi] : c.added) {
            list.Add(lo, hi);
        }
        EXPECT_EQ(list.Intervals(), c.expected) << c.name;
        EXPECT_EQ(list.TotalGap(), c.totalGap) << c.name;
    }
}

TEST(IntervalListTotalGap, IsZeroWhenEmptyAndAfterClear)
{
    IntervalList list;
    EXPECT_EQ(list.TotalGap(), 0);
    list.Add(1, 2);
    list.Add(10, 12);
    // The list has a gap of 7 here, which must not survive into the interval added after Clear.
    list.Clear();
    EXPECT_TRUE(list.Intervals().empty());
    EXPECT_EQ(list.TotalGap(), 0);
    list.Add(3, 4);
    EXPECT_EQ(list.TotalGap(), 0);
}

}  // namespace
