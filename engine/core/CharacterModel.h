#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A character n-gram model (interpolated Witten-Bell) over the on-line
// recogniser's classes, read from its prefix-tree file. Symbol 0 is the start
// of a line, k > 0 class k. Immutable once loaded.
class CharacterModel {
public:
    static std::optional<CharacterModel> Parse(std::string_view bytes);

    int Order() const { return order_; }
    // log P(symbol | history), history oldest first; only its last Order() - 1
    // symbols count.
    double LogProbability(const std::vector<std::uint8_t>& history, std::uint8_t symbol) const;
    // log P(k | history) for every k below symbols.size() at once (k = 0, the
    // line start, is never predicted and gets the floor of the model).
    void LogProbabilities(const std::vector<std::uint8_t>& history, std::vector<float>& symbols) const;

private:
    struct Node {
        std::uint32_t firstChild;
        std::uint32_t count;
        std::uint32_t continuations;
        std::uint16_t distinct;
        std::uint8_t symbol;
        std::uint8_t children;
    };

    // The node at index of a file holding count nodes; nothing when its
    // children do not lie after it inside the table.
    static std::optional<Node> ReadNode(std::string_view bytes, std::uint32_t index, std::uint32_t count);
    // Children sorted by symbol, for the binary search, and counted in their
    // context's continuations, so that no probability exceeds 1. The line
    // start (symbol 0) is a context only, never predicted.
    bool ChildrenConsistent(const Node& node) const;
    // The node of the context history[begin..end), or -1.
    std::int64_t Find(const std::vector<std::uint8_t>& history, std::size_t begin, std::size_t end) const;
    std::int64_t Child(std::uint32_t node, std::uint8_t symbol) const;

    int order_ = 0;
    double vocabulary_ = 1.0;
    std::vector<Node> nodes_;
};

}  // namespace engine
