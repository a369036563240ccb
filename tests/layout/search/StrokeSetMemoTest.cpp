/*
 * Checks the memo that maps a set of strokes to a trie node, whatever order the strokes are listed
 * in. Insert and Find both sort the group they are given and look it up under the same key, and
 * the node they return then leads to a payload that callers can count with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "layout/search/StrokeSetMemo.h"

namespace {

using Key = std::vector<SymbolTrie::Symbol>;
using Strokes = std::vector<std::int32_t>;

InkGroup GroupOf(Strokes strokes)
{
    InkGroup group;
    group.strokes = std::move(strokes);
    return group;
}

TEST(StrokeSetMemo, KeysAGroupBySortedStrokesPlusOneAndSortsItsStrokes)
{
    StrokeSetMemo memo;
    ASSERT_TRUE(memo.Init());
    InkGroup group = GroupOf({7, 2, 5});
    std::int32_t node = SymbolTrie::NoNode;
    ASSERT_TRUE(memo.Insert(group, node));
    EXPECT_EQ(group.strokes, (Strokes{2, 5, 7}));
    // Each stroke is stored plus one because 0 ends a key: {2, 5, 7} becomes 3, 6, 8, 0. Without
    // the shift, stroke 0 would end the key early.
    EXPECT_EQ(memo.Trie().Find(Key{3, 6, 8, 0}), node);

    struct Case {
        Strokes strokes;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{2, 5, 7}, node},
        {{7, 5, 2}, node},
        {{5, 7, 2}, node},
        {{2, 5}, SymbolTrie::NoNode},
        {{2, 5, 7, 8}, SymbolTrie::NoNode},
        {{}, SymbolTrie::NoNode},
    };
    for (const Case& c : cases) {
        InkGroup probe = GroupOf(c.strokes);
        EXPECT_EQ(memo.Find(probe), c.expected) << c.strokes.size();
        // Find sorts the caller's group as a side effect, even when the set is not in the memo.
        EXPECT_TRUE(std::is_sorted(probe.strokes.begin(), probe.strokes.end()));
    }
}

TEST(StrokeSetMemo, StrokeZeroAndStrokesPastSixteenBitsHaveTheirOwnNodes)
{
    StrokeSetMemo memo;
    ASSERT_TRUE(memo.Init());
    // With 16-bit symbols, 65536 + 1 would wrap to the key of stroke 0.
    const Strokes sets[] = {{0}, {65536}, {65535}, {0, 65536}, {2147483646}};
    std::vector<std::int32_t> nodes;
    for (const Strokes& strokes : sets) {
        InkGroup group = GroupOf(strokes);
        std::int32_t node = SymbolTrie::NoNode;
        ASSERT_TRUE(memo.Insert(group, node));
        for (const std::int32_t earlier : nodes) {
            EXPECT_NE(node, earlier);
        }
        nodes.push_back(node);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        InkGroup group = GroupOf(sets[i]);
        EXPECT_EQ(memo.Find(group), nodes[i]);
    }
}

TEST(StrokeSetMemo, PayloadOfANodeIsTheTriesAndOfNoNodeIsNull)
{
    StrokeSetMemo memo;
    ASSERT_TRUE(memo.Init());
    InkGroup group = GroupOf({3, 1});
    std::int32_t node = SymbolTrie::NoNode;
    ASSERT_TRUE(memo.Insert(group, node));

    std::int32_t* payload = memo.Payload(node);
    ASSERT_NE(payload, nullptr);
    *payload = 0;
    *payload += 1;
    InkGroup again = GroupOf({1, 3});
    // The count written through the first group's node is read back through the same strokes in
    // another order.
    EXPECT_EQ(*memo.Payload(memo.Find(again)), 1);

    EXPECT_EQ(memo.Payload(SymbolTrie::NoNode), nullptr);
    EXPECT_EQ(memo.Payload(-1), nullptr);
    // Count is the first index past the last node, so this tests the upper bound exactly.
    EXPECT_EQ(memo.Payload(memo.Trie().Count()), nullptr);
}

TEST(StrokeSetMemo, AnInsertPastTheNodeLimitFailsWithNoNode)
{
    // Three nodes are the root and the two that {0, 1} needs, so any set that needs a new node
    // fails.
    StrokeSetMemo memo(3);
    ASSERT_TRUE(memo.Init());
    InkGroup fits = GroupOf({1, 0});
    std::int32_t node = SymbolTrie::NoNode;
    ASSERT_TRUE(memo.Insert(fits, node));

    InkGroup tooMany = GroupOf({4});
    EXPECT_FALSE(memo.Insert(tooMany, node));
    // node still held the first group's index, so the failed insert must have overwritten it.
    EXPECT_EQ(node, SymbolTrie::NoNode);
    InkGroup known = GroupOf({0, 1});
    EXPECT_NE(memo.Find(known), SymbolTrie::NoNode);
}

}  // namespace
