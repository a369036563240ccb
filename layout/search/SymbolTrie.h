#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A compact prefix tree over zero-terminated strings of symbols, with one
// 32-bit payload per node. Nodes live in one block and refer to each other by
// index (the block moves when it grows), through 24-bit links.
//
// Symbols are 32 bits wide so that a key can hold any stroke number plus one
// without two different keys sharing a node.
class SymbolTrie {
public:
    using Symbol = std::uint32_t;

    // The link value meaning "no node"; also what a failed allocation returns.
    static constexpr std::int32_t NoNode = 0xFFFFFF;
    // At most this many nodes, below what 24-bit links could address.
    static constexpr std::int32_t kMaxNodes = 0x7FFFFF;
    // The block's capacity is always a multiple of this.
    static constexpr std::int32_t kBlockNodes = 64;

    // nodeLimit lowers the node limit (at least 1, at most kMaxNodes), so that
    // the behaviour at the limit can be tried without a block of millions.
    explicit SymbolTrie(std::int32_t nodeLimit = kMaxNodes);

    // Empties the trie and makes the root (node 0: symbol 0, not terminal, no
    // parent, child or sibling). False when the root cannot be allocated.
    bool Init();
    // Releases the block; Init must be called again before further use.
    void Free();

    // The index of a new node (Count() before the call), or NoNode at the node
    // limit or when memory runs out (the trie is then unchanged). The new
    // node has no links, no flag, symbol 0 and payload 0.
    std::int32_t AllocNode();
    // Writes the node's links, symbol and terminal flag; the payload stays.
    // Calls with an index that is not a node are ignored.
    void SetNode(std::int32_t index, Symbol symbol, std::uint8_t terminal, std::int32_t parent,
                 std::int32_t firstChild, std::int32_t nextSibling);
    void SetFirstChild(std::int32_t index, std::int32_t child);
    void SetTerminal(std::int32_t index, std::uint8_t flag);

    // The child of node with that symbol, else NoNode.
    std::int32_t FindChild(std::int32_t node, Symbol symbol) const;
    // The child of node with that symbol, created at the head of node's child
    // list when missing; a non-zero terminal sets the child's flag (an existing
    // flag is never cleared). NoNode when a needed node cannot be allocated.
    std::int32_t FindOrAddChild(std::int32_t node, Symbol symbol, std::uint8_t terminal);

    // The key is read up to its first 0 symbol or the end of the span,
    // whichever comes first.
    // The node of the key's last symbol, marked terminal; the root for an empty
    // key (unmarked); NoNode when a node cannot be allocated, leaving the nodes
    // made so far unmarked.
    std::int32_t Insert(std::span<const Symbol> key);
    // The key's node when the key was inserted, else NoNode (also for the empty key).
    std::int32_t Find(std::span<const Symbol> key) const;

    // The payload of an existing node (0 <= index < Count()).
    std::int32_t& Payload(std::int32_t index);

    std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }
    std::int32_t Capacity() const { return capacity_; }
    bool IsNode(std::int32_t index) const { return index >= 0 && index < Count(); }
    bool IsTerminal(std::int32_t index) const;

private:
    // Packed with no gaps: first-child word (24-bit link, top byte 0), sibling
    // word (24-bit link, top byte the terminal flag), parent, symbol, payload.
    struct Node {
        std::uint32_t firstChildWord = 0xFFFFFFu;
        std::uint32_t siblingWord = 0xFFFFFFu;
        std::uint32_t parent = 0xFFFFFFu;
        Symbol symbol = 0;
        std::int32_t payload = 0;
    };
    static_assert(sizeof(Node) == 20);

    static std::int32_t LowLink(std::uint32_t word) { return static_cast<std::int32_t>(word & 0xFFFFFFu); }
    std::int32_t GrownCapacity() const;

    std::int32_t nodeLimit_;
    std::int32_t capacity_ = 0;
    std::vector<Node> nodes_;
};
