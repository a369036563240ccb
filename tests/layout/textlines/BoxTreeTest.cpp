/*
 * Compares what a BoxTree visits with a plain scan over the same entries, under random areas,
 * random horizontal lines and a test that accepts everything. Both sides get the same predicate
 * and hand back sorted numbers, so the order in which the tree visits is free, while a number
 * visited twice still makes the two vectors differ. The seeds are fixed, so a failure comes back
 * when the same build runs again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "layout/textlines/BoxTree.h"

namespace {

// Numbers run from 0 to count - 1, so boxes added by hand continue at count. Sides are up to
// spread / 8 long: with spread 60 a box measures 0 to 7 each way and may reach 67.
std::vector<BoxTree::Entry> RandomBoxes(unsigned seed, std::size_t count, std::int32_t spread)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> at(-spread, spread);
    std::uniform_int_distribution<std::int32_t> extent(0, spread / 8);
    std::vector<BoxTree::Entry> entries;
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t left = at(random);
        const std::int32_t top = at(random);
        entries.push_back({IntRect(left, top, left + extent(random), top + extent(random)), k});
    }
    return entries;
}

std::vector<std::size_t> Visited(const BoxTree& tree, const std::function<bool(const IntRect&)>& mayMeet)
{
    std::vector<std::size_t> numbers;
    tree.ForEach(mayMeet, [&numbers](std::size_t k) { numbers.push_back(k); });
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<std::size_t> Matching(const std::vector<BoxTree::Entry>& entries,
                                  const std::function<bool(const IntRect&)>& mayMeet)
{
    std::vector<std::size_t> numbers;
    for (const BoxTree::Entry& entry : entries) {
        // An empty box is dropped before the predicate is asked, because the accept-all test would
        // take it. The tree is thereby held to leaving out empty boxes whatever the test says.
        if (!entry.box.IsEmpty() && mayMeet(entry.box)) {
            numbers.push_back(entry.number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Every box the test accepts is visited exactly once, and no other, for box
// sets from none to many, with empty, repeated and page-wide boxes among them.
TEST(BoxTree, VisitsExactlyTheBoxesThatMeetTheQuery)
{
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::int32_t small = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::vector<BoxTree::Entry> entries;
    };
    std::vector<Case> cases = {
        {"none", {}},
        {"one", {{IntRect(0, 0, 10, 10), 7}}},
        {"a few", RandomBoxes(1, 5, 100)},
        {"many", RandomBoxes(2, 700, 2000)},
        {"many, dense", RandomBoxes(3, 500, 60)},
    };
    std::vector<BoxTree::Entry> mixed = RandomBoxes(4, 300, 1000);
    mixed.push_back({IntRect(), 300});
    // Inverted in x, right 4 before left 5, although its height is positive.
    mixed.push_back({IntRect(5, 5, 4, 9), 301});
    mixed.push_back({IntRect(small, small, big, big), 302});
    // These 37 boxes are identical, so position cannot tell them apart; each must still be
    // reported under its own number.
    for (std::size_t k = 303; k < 340; ++k) {
        mixed.push_back({IntRect(20, 20, 20, 20), k});
    }
    cases.push_back({"empty, page-wide and repeated boxes", mixed});

    std::mt19937 random(9);
    std::uniform_int_distribution<std::int32_t> at(-2200, 2200);
    std::uniform_int_distribution<std::int32_t> extent(0, 600);
    for (const Case& c : cases) {
        const BoxTree tree(c.entries);
        for (int query = 0; query < 200; ++query) {
            const std::int32_t left = at(random);
            const std::int32_t top = at(random);
            const IntRect area(left, top, left + extent(random), top + extent(random));
            const auto overlaps = [&area](const IntRect& box) {
                return box.left <= area.right && area.left <= box.right && box.top <= area.bottom &&
                       area.top <= box.bottom;
            };
            // Odd queries lie halfway between two rows: 7.5 misses a box that ends at 7 and one
            // that starts at 8.
            const double y = at(random) + 0.5 * (query % 2);
            const auto spansY = [y](const IntRect& box) {
                return static_cast<double>(box.top) <= y && y <= static_cast<double>(box.bottom);
            };
            ASSERT_EQ(Visited(tree, overlaps), Matching(c.entries, overlaps)) << c.name << ", query " << query;
            ASSERT_EQ(Visited(tree, spansY), Matching(c.entries, spansY)) << c.name << ", y " << y;
        }
        const auto all = [](const IntRect&) { return true; };
        EXPECT_EQ(Visited(tree, all), Matching(c.entries, all)) << c.name;
    }
}

}  // namespace
