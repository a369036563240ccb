/*
 * Stores each key as a path down from node 0, where the children of a node form a singly linked
 * list through their sibling words. Insert and Find follow that path one symbol at a time, and the
 * terminal flag tells an inserted key from a mere prefix of one. Nodes are not removed one by one,
 * so an index stays good until Free, while a reference into the block may not survive the next
 * allocation.
 */
#include "layout/search/SymbolTrie.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace {

constexpr std::uint32_t kLinkMask = 0xFFFFFFu;
constexpr std::uint32_t kTerminalShift = 24;

// NoNode is the mask itself and passes through unchanged; real indices stay below kMaxNodes, so
// none can be mistaken for it.
std::uint32_t Link(std::int32_t index)
{
    return static_cast<std::uint32_t>(index) & kLinkMask;
}

}  // namespace

SymbolTrie::SymbolTrie(std::int32_t nodeLimit) : nodeLimit_(std::clamp(nodeLimit, 1, kMaxNodes)) {}

bool SymbolTrie::Init()
{
    // Emptying first makes the root land at index 0, where Insert and Find start.
    Free();
    const std::int32_t root = AllocNode();
    if (root == NoNode) {
        return false;
    }
    SetNode(root, 0, 0, NoNode, NoNode, NoNode);
    return true;
}

void SymbolTrie::Free()
{
    std::vector<Node>().swap(nodes_);
    // Must follow the block down to 0, or AllocNode would take the old capacity as still reserved.
    capacity_ = 0;
}

// The block grows by at least 64 nodes and by half its size once it is large:
// a vector cannot grow in place, so fixed steps alone would copy the block
// quadratically often in a long search.
std::int32_t SymbolTrie::GrownCapacity() const
{
    // Rounded down to whole blocks: capacity 128 gives 64 and grows to 192, capacity 256 gives 128
    // and grows to 384.
    const std::int32_t half = capacity_ / 2 / kBlockNodes * kBlockNodes;
    // Rounded up, so a node limit of 100 allows a capacity of 128; AllocNode still stops at 100
    // nodes.
    const std::int32_t limit = (nodeLimit_ + kBlockNodes - 1) / kBlockNodes * kBlockNodes;
    return std::min(capacity_ + std::max(kBlockNodes, half), limit);
}

std::int32_t SymbolTrie::AllocNode()
{
    if (Count() >= nodeLimit_) {
        return NoNode;
    }
    if (Count() + 1 > capacity_) {
        const std::int32_t grown = GrownCapacity();
        try {
            nodes_.reserve(static_cast<std::size_t>(grown));
        } catch (const std::bad_alloc&) {
            return NoNode;
        }
        // Set only after the reserve has succeeded, so a failed one leaves the trie as it was.
        capacity_ = grown;
    }
    const std::int32_t index = Count();
    nodes_.emplace_back();
    return index;
}

void SymbolTrie::SetNode(std::int32_t index, Symbol symbol, std::uint8_t terminal, std::int32_t parent,
                         std::int32_t firstChild, std::int32_t nextSibling)
{
    if (!IsNode(index)) {
        return;
    }
    Node& node = nodes_[static_cast<std::size_t>(index)];
    node.firstChildWord = Link(firstChild);
    node.siblingWord = Link(nextSibling) | (std::uint32_t{terminal} << kTerminalShift);
    node.parent = static_cast<std::uint32_t>(parent);
    node.symbol = symbol;
}

void SymbolTrie::SetFirstChild(std::int32_t index, std::int32_t child)
{
    if (!IsNode(index)) {
        return;
    }
    Node& node = nodes_[static_cast<std::size_t>(index)];
    node.firstChildWord = (node.firstChildWord & ~kLinkMask) | Link(child);
}

void SymbolTrie::SetTerminal(std::int32_t index, std::uint8_t flag)
{
    if (!IsNode(index)) {
        return;
    }
    Node& node = nodes_[static_cast<std::size_t>(index)];
    // Replaces the top byte alone, because the low 24 bits hold the sibling link.
    node.siblingWord = (node.siblingWord & kLinkMask) | (std::uint32_t{flag} << kTerminalShift);
}

bool SymbolTrie::IsTerminal(std::int32_t index) const
{
    return IsNode(index) && (nodes_[static_cast<std::size_t>(index)].siblingWord >> kTerminalShift) != 0;
}

std::int32_t SymbolTrie::FindChild(std::int32_t node, Symbol symbol) const
{
    if (!IsNode(node)) {
        return NoNode;
    }
    std::int32_t child = LowLink(nodes_[static_cast<std::size_t>(node)].firstChildWord);
    while (child != NoNode) {
        const Node& candidate = nodes_[static_cast<std::size_t>(child)];
        if (candidate.symbol == symbol) {
            return child;
        }
        child = LowLink(candidate.siblingWord);
    }
    return NoNode;
}

std::int32_t SymbolTrie::FindOrAddChild(std::int32_t node, Symbol symbol, std::uint8_t terminal)
{
    if (!IsNode(node)) {
        return NoNode;
    }
    const std::int32_t existing = FindChild(node, symbol);
    if (existing != NoNode) {
        // The node may exist only as part of a longer key: after 1, 4 is inserted, inserting 1
        // finds its node and just marks it.
        if (terminal != 0) {
            SetTerminal(existing, 1);
        }
        return existing;
    }
    const std::int32_t added = AllocNode();
    if (added == NoNode) {
        return NoNode;
    }
    // Read through the index only now, since AllocNode may have moved the block.
    const std::int32_t oldFirst = LowLink(nodes_[static_cast<std::size_t>(node)].firstChildWord);
    // The new node takes over the old list as its siblings before the parent points to it; in the
    // reverse order the old first child would be lost.
    SetNode(added, symbol, terminal, node, NoNode, oldFirst);
    SetFirstChild(node, added);
    return added;
}

std::int32_t SymbolTrie::Insert(std::span<const Symbol> key)
{
    if (!IsNode(0)) {
        return NoNode;
    }
    const auto end = std::find(key.begin(), key.end(), Symbol{0});
    std::int32_t node = 0;
    for (auto symbol = key.begin(); symbol != end; ++symbol) {
        const bool last = symbol + 1 == end;
        node = FindOrAddChild(node, *symbol, last ? 1 : 0);
        if (node == NoNode) {
            // The nodes already added stay linked, and a later Insert with the same prefix reuses
            // them.
            return NoNode;
        }
    }
    return node;
}

std::int32_t SymbolTrie::Find(std::span<const Symbol> key) const
{
    if (!IsNode(0)) {
        return NoNode;
    }
    std::int32_t node = 0;
    for (const Symbol symbol : key) {
        if (symbol == 0) {
            break;
        }
        node = FindChild(node, symbol);
        if (node == NoNode) {
            return NoNode;
        }
    }
    // With only 1, 4 inserted, looking up 1 reaches a node without the flag and yields NoNode.
    return IsTerminal(node) ? node : NoNode;
}

std::int32_t& SymbolTrie::Payload(std::int32_t index)
{
    assert(IsNode(index));
    return nodes_[static_cast<std::size_t>(index)].payload;
}
