/*
 * Maps a group's stroke set to a trie node: Find and Insert each rebuild the shared key buffer
 * from the group, then walk the trie with it. Until Init has made the root, both report NoNode.
 */
#include "layout/search/StrokeSetMemo.h"

#include <algorithm>
#include <new>

void StrokeSetMemo::Free()
{
    trie_.Free();
    // Swapping with an empty vector gives the memory back, which clear() would keep.
    std::vector<SymbolTrie::Symbol>().swap(key_);
}

bool StrokeSetMemo::BuildKey(std::vector<std::int32_t>& strokes)
{
    if (strokes.size() >= 2) {
        std::sort(strokes.begin(), strokes.end());
    }
    key_.clear();
    try {
        key_.reserve(strokes.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (const std::int32_t stroke : strokes) {
        // Strokes {3, 0} are sorted to {0, 3} and become the key 1, 4, 0.
        key_.push_back(static_cast<SymbolTrie::Symbol>(stroke) + 1u);
    }
    key_.push_back(0);
    return true;
}

std::int32_t StrokeSetMemo::Find(InkGroup& group)
{
    if (!BuildKey(group.strokes)) {
        return SymbolTrie::NoNode;
    }
    return trie_.Find(key_);
}

bool StrokeSetMemo::Insert(InkGroup& group, std::int32_t& node)
{
    node = BuildKey(group.strokes) ? trie_.Insert(key_) : SymbolTrie::NoNode;
    return node != SymbolTrie::NoNode;
}

std::int32_t* StrokeSetMemo::Payload(std::int32_t node)
{
    // The pointer goes stale once a later Insert makes the block grow.
    return trie_.IsNode(node) ? &trie_.Payload(node) : nullptr;
}
