/*
 * Checks the trie that gives each symbol sequence a stable node index. Keys are read up to a zero
 * or their end, and a key counts as present only if its last node is marked, which sets inserted
 * keys apart from mere prefixes. The tests go from whole-key Insert and Find down to the node
 * calls they can be built from, cover block growth and the node limit, and end by comparing the
 * trie with standard containers on random keys.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "layout/search/SymbolTrie.h"

namespace {

using Key = std::vector<SymbolTrie::Symbol>;
constexpr std::int32_t kNoNode = SymbolTrie::NoNode;

SymbolTrie InitialisedTrie(std::int32_t nodeLimit = SymbolTrie::kMaxNodes)
{
    SymbolTrie trie(nodeLimit);
    EXPECT_TRUE(trie.Init());
    return trie;
}

TEST(SymbolTrieInit, MakesAnUnmarkedRootInOneBlockOfSixtyFour)
{
    SymbolTrie trie = InitialisedTrie();
    EXPECT_EQ(trie.Count(), 1);
    EXPECT_EQ(trie.Capacity(), 64);
    EXPECT_FALSE(trie.IsTerminal(0));
    EXPECT_EQ(trie.Find(Key{0}), kNoNode);
    EXPECT_EQ(trie.Find(Key{}), kNoNode);
    // An empty key ends at the root, so Insert returns index 0 but leaves the root unmarked. That
    // is why Find does not report the empty key even after it was inserted.
    EXPECT_EQ(trie.Insert(Key{0}), 0);
    EXPECT_FALSE(trie.IsTerminal(0));
}

TEST(SymbolTrieInit, StartsOverAfterInsertsAndFree)
{
    SymbolTrie trie = InitialisedTrie();
    trie.Insert(Key{1, 2, 3, 0});
    ASSERT_TRUE(trie.Init());
    EXPECT_EQ(trie.Count(), 1);
    EXPECT_EQ(trie.Find(Key{1, 2, 3, 0}), kNoNode);

    trie.Free();
    EXPECT_EQ(trie.Count(), 0);
    EXPECT_EQ(trie.Capacity(), 0);
    // Free removes the root as well, so there is nothing to insert under and the call fails
    // instead of allocating.
    EXPECT_EQ(trie.Insert(Key{1, 0}), kNoNode);
    EXPECT_EQ(trie.Find(Key{1, 0}), kNoNode);
}

TEST(SymbolTrieInsert, TheSameKeyTwiceGivesTheSameNodeAndNoNewNodes)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t node = trie.Insert(Key{4, 9, 2, 0});
    ASSERT_NE(node, kNoNode);
    const std::int32_t count = trie.Count();
    EXPECT_EQ(trie.Insert(Key{4, 9, 2, 0}), node);
    EXPECT_EQ(trie.Count(), count);
    EXPECT_EQ(trie.Find(Key{4, 9, 2, 0}), node);
}

TEST(SymbolTrieInsert, APrefixIsFoundOnlyOnceInsertedItself)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t longer = trie.Insert(Key{1, 2, 0});
    ASSERT_NE(longer, kNoNode);
    // The node for the prefix exists as soon as the longer key is in; FindChild sees it, while
    // Find does not because it is unmarked.
    const std::int32_t prefixNode = trie.FindChild(0, 1);
    ASSERT_NE(prefixNode, kNoNode);
    EXPECT_EQ(trie.Find(Key{1, 0}), kNoNode);

    const std::int32_t count = trie.Count();
    // Inserting the prefix only marks the node that is already there, so the count stays the same.
    EXPECT_EQ(trie.Insert(Key{1, 0}), prefixNode);
    EXPECT_EQ(trie.Count(), count);
    EXPECT_TRUE(trie.IsTerminal(prefixNode));
    EXPECT_EQ(trie.Find(Key{1, 0}), prefixNode);
    EXPECT_EQ(trie.Find(Key{1, 2, 0}), longer);
}

TEST(SymbolTrieFind, ReadsAKeyUpToItsZeroOrItsEnd)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t node = trie.Insert(Key{7, 8});
    ASSERT_NE(node, kNoNode);
    struct Case {
        Key key;
        std::int32_t expected;
    };
    // What follows a zero is ignored, so {7, 8, 0, 5} reads as {7, 8}, and {0, 7, 8} reads as the
    // empty key.
    const Case cases[] = {
        {{7, 8}, node},
        {{7, 8, 0}, node},
        {{7, 8, 0, 5}, node},
        {{7}, kNoNode},
        {{7, 8, 9}, kNoNode},
        {{8, 7}, kNoNode},
        {{0, 7, 8}, kNoNode},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trie.Find(c.key), c.expected) << c.key.size();
    }
}

TEST(SymbolTrieInsert, KeepsSymbolsBeyondSixteenBitsApart)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t small = trie.Insert(Key{1, 0});
    // 65537 is 65536 + 1, which would wrap to 1 in 16 bits and land on the first key's node.
    const std::int32_t wide = trie.Insert(Key{65537, 0});
    const std::int32_t widest = trie.Insert(Key{0xFFFFFFFFu, 0});
    EXPECT_NE(small, wide);
    EXPECT_NE(wide, widest);
    EXPECT_EQ(trie.Find(Key{65537, 0}), wide);
    EXPECT_EQ(trie.Find(Key{0xFFFFFFFFu, 0}), widest);
}

TEST(SymbolTrieFindOrAddChild, FindsOrAddsAChildAndNeverClearsAFlag)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t a = trie.FindOrAddChild(0, 5, 1);
    const std::int32_t b = trie.FindOrAddChild(0, 6, 0);
    EXPECT_EQ(trie.FindChild(0, 5), a);
    EXPECT_EQ(trie.FindChild(0, 6), b);
    EXPECT_EQ(trie.FindChild(0, 7), kNoNode);
    EXPECT_TRUE(trie.IsTerminal(a));
    EXPECT_FALSE(trie.IsTerminal(b));
    // Asking again with flag 0 must keep the mark, or adding a longer key through a stored one
    // would lose the stored key.
    EXPECT_EQ(trie.FindOrAddChild(0, 5, 0), a);
    EXPECT_TRUE(trie.IsTerminal(a));
    EXPECT_EQ(trie.FindOrAddChild(0, 6, 1), b);
    EXPECT_TRUE(trie.IsTerminal(b));
    // The root and two children: the repeated calls added nothing.
    EXPECT_EQ(trie.Count(), 3);
}

TEST(SymbolTrieAllocNode, GrowsTheBlockAtTheSixtyFifthNodeAndKeepsIndices)
{
    SymbolTrie trie = InitialisedTrie();
    std::vector<std::int32_t> nodes;
    // Sixty-three one-symbol keys and the root fill the first block of 64 exactly.
    for (SymbolTrie::Symbol symbol = 1; symbol <= 63; ++symbol) {
        nodes.push_back(trie.Insert(Key{symbol, 0}));
        trie.Payload(nodes.back()) = static_cast<std::int32_t>(symbol) * 10;
    }
    EXPECT_EQ(trie.Count(), 64);
    EXPECT_EQ(trie.Capacity(), 64);

    // The root is node 0, so the 65th node has index 64. It no longer fits, and the capacity goes
    // to 128.
    EXPECT_EQ(trie.Insert(Key{64, 0}), 64);
    EXPECT_EQ(trie.Count(), 65);
    EXPECT_EQ(trie.Capacity(), 128);
    for (SymbolTrie::Symbol symbol = 1; symbol <= 63; ++symbol) {
        const std::int32_t node = nodes[symbol - 1];
        EXPECT_EQ(trie.Find(Key{symbol, 0}), node);
        // Growing must carry over the payloads as well as the links, since callers hold on to
        // indices across inserts.
        EXPECT_EQ(trie.Payload(node), static_cast<std::int32_t>(symbol) * 10);
    }
}

TEST(SymbolTrieAllocNode, CapacityStaysAMultipleOfSixtyFourAsTheBlockGrows)
{
    SymbolTrie trie = InitialisedTrie();
    for (SymbolTrie::Symbol symbol = 1; symbol <= 5000; ++symbol) {
        ASSERT_NE(trie.Insert(Key{symbol, 0}), kNoNode);
        ASSERT_EQ(trie.Capacity() % 64, 0);
        // Each one-symbol key adds one node, so the loop passes through many growth steps, ending
        // at 5001 nodes.
        ASSERT_GE(trie.Capacity(), trie.Count());
    }
}

TEST(SymbolTrieAllocNode, AtTheNodeLimitInsertsFailButLookupsStillWork)
{
    // Six nodes: the root, four for the first key, and one spare.
    SymbolTrie trie = InitialisedTrie(6);
    const std::int32_t full = trie.Insert(Key{1, 2, 3, 4, 0});
    ASSERT_NE(full, kNoNode);
    EXPECT_EQ(trie.Count(), 5);

    // One node is left: the key gets its first new node, then fails unmarked.
    EXPECT_EQ(trie.Insert(Key{1, 5, 6, 0}), kNoNode);
    EXPECT_EQ(trie.Count(), 6);
    // Symbol 5 took the last node before symbol 6 failed. The half-built path stays in the trie,
    // but unmarked, so it is not mistaken for a stored key.
    EXPECT_EQ(trie.Find(Key{1, 5, 0}), kNoNode);
    EXPECT_EQ(trie.AllocNode(), kNoNode);
    EXPECT_EQ(trie.Insert(Key{9, 0}), kNoNode);
    EXPECT_EQ(trie.Count(), 6);

    EXPECT_EQ(trie.Find(Key{1, 2, 3, 4, 0}), full);
    // Works at the limit because both nodes already exist and only the mark is new.
    const std::int32_t prefix = trie.Insert(Key{1, 2, 0});
    EXPECT_NE(prefix, kNoNode);
    EXPECT_EQ(trie.Find(Key{1, 2, 0}), prefix);
}

TEST(SymbolTrieAllocNode, TheLimitIsBelowWhatTwentyFourBitLinksAddress)
{
    // This is 2^23 - 1. NoNode lies above it, so no valid index can be taken for the missing-node
    // value.
    EXPECT_EQ(SymbolTrie::kMaxNodes, 8388607);
    EXPECT_LT(SymbolTrie::kMaxNodes, SymbolTrie::NoNode);
}

TEST(SymbolTrieSetNode, WritesLinksAndFlagButLeavesThePayload)
{
    SymbolTrie trie = InitialisedTrie();
    const std::int32_t node = trie.AllocNode();
    ASSERT_EQ(node, 1);
    EXPECT_EQ(trie.Payload(node), 0);
    trie.Payload(node) = 42;
    trie.SetNode(node, 3, 1, 0, kNoNode, kNoNode);
    // AllocNode only reserves a node. It can be reached from the root once it is linked here.
    trie.SetFirstChild(0, node);
    EXPECT_EQ(trie.Payload(node), 42);
    EXPECT_EQ(trie.FindChild(0, 3), node);
    EXPECT_EQ(trie.Find(Key{3, 0}), node);
    trie.SetTerminal(node, 0);
    EXPECT_EQ(trie.Find(Key{3, 0}), kNoNode);
    EXPECT_EQ(trie.FindChild(0, 3), node);

    // Indices that are no node change nothing.
    trie.SetNode(99, 3, 1, 0, 0, 0);
    trie.SetFirstChild(-1, 0);
    // Only nodes 0 and 1 exist, so index 2 is the first one out of range.
    trie.SetTerminal(2, 1);
    EXPECT_EQ(trie.Count(), 2);
    EXPECT_EQ(trie.FindChild(99, 3), kNoNode);
}

// The trie against a set of keys, on random keys over a small alphabet so that
// keys share prefixes often.
TEST(SymbolTrieProperty, FindsExactlyTheInsertedKeysWithStableNodes)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> length(0, 6);
    // Symbols start at 1, as a 0 would end the key early and the trie would store a shorter key
    // than the map does.
    std::uniform_int_distribution<SymbolTrie::Symbol> symbol(1, 5);
    auto randomKey = [&] {
        Key key(static_cast<std::size_t>(length(random)));
        for (auto& s : key) {
            s = symbol(random);
        }
        return key;
    };

    SymbolTrie trie = InitialisedTrie();
    std::map<Key, std::int32_t> inserted;
    std::set<Key> prefixes;
    for (int round = 0; round < 3000; ++round) {
        const Key key = randomKey();
        const std::int32_t node = trie.Insert(key);
        ASSERT_NE(node, kNoNode);
        const auto [entry, added] = inserted.emplace(key, node);
        // For a repeated key emplace keeps the first entry, so this compares the new result with
        // the node from the first insert.
        ASSERT_EQ(entry->second, node);
        for (std::size_t size = 1; size <= key.size(); ++size) {
            prefixes.emplace(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(size));
        }
        // One node for each distinct non-empty prefix, plus the root. Keys {1, 2} and {1, 3} have
        // the prefixes {1}, {1, 2} and {1, 3}, which makes 4 nodes.
        ASSERT_EQ(trie.Count(), static_cast<std::int32_t>(prefixes.size()) + 1);

        const Key probe = randomKey();
        const auto known = inserted.find(probe);
        // The empty key may be in the map with the root as its node, but Find never reports it, so
        // it needs its own case.
        const std::int32_t expected = probe.empty() || known == inserted.end() ? kNoNode : known->second;
        ASSERT_EQ(trie.Find(probe), expected);
    }
    // Looks up each key again after all inserts, so a node index that changed during later growth
    // would show.
    for (const auto& [key, node] : inserted) {
        EXPECT_EQ(trie.Find(key), key.empty() ? kNoNode : node);
    }
}

}  // namespace
