#pragma once

#include <cstdint>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/search/SymbolTrie.h"

// The shape-group search's memo of stroke sets already formed. A group's key is
// its stroke numbers sorted ascending, each plus 1 (so that stroke 0 differs
// from the terminator), then 0. The payload of a set's node counts how often
// the set was formed again without gain.
class StrokeSetMemo {
public:
    explicit StrokeSetMemo(std::int32_t nodeLimit = SymbolTrie::kMaxNodes) : trie_(nodeLimit) {}

    bool Init() { return trie_.Init(); }
    void Free();

    // Both sort the group's strokes in place (the group keeps the sorted order).
    // Stroke numbers are non-negative.
    // The node of the group's stroke set, or SymbolTrie::NoNode when the set is
    // not in the memo (or its key cannot be built for lack of memory).
    std::int32_t Find(InkGroup& group);
    // Adds the group's stroke set and stores its node in node; false (node then
    // SymbolTrie::NoNode) when memory or the node limit runs out.
    bool Insert(InkGroup& group, std::int32_t& node);
    // Null for SymbolTrie::NoNode or any other index that is not a node.
    std::int32_t* Payload(std::int32_t node);

    const SymbolTrie& Trie() const { return trie_; }

private:
    bool BuildKey(std::vector<std::int32_t>& strokes);

    SymbolTrie trie_;
    // Reused between calls, so a lookup allocates nothing once it has grown.
    std::vector<SymbolTrie::Symbol> key_;
};
