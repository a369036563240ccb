/*
 * Loads a character n-gram model from bytes and tells how probable a symbol is after a history.
 * Parse reads the header, then the nodes, then checks parents against their children, and gives no
 * model if a step fails; the look-ups rely on those checks. The nodes form a prefix tree in one
 * table, linked by index, with the empty context at node 0. A probability is built from that
 * context towards longer ones, each mixing its counts with the estimate so far.
 */
#include "engine/core/CharacterModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LittleEndian.h"

namespace engine {

namespace {

// "QCLM", the version, the order and the node count, each a uint32.
constexpr std::string_view kMagic = "QCLM";
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kNodeSize = 16;
constexpr std::uint32_t kMaxOrder = 12;

std::uint32_t ReadU32(std::string_view bytes, std::size_t at)
{
    return ReadLittleEndian<std::uint32_t>(bytes, at);
}

struct ModelHeader {
    std::uint32_t order = 0;
    std::uint32_t count = 0;  // nodes, which fill the rest of the file exactly
};

std::optional<ModelHeader> ReadHeader(std::string_view bytes)
{
    // The size is tested first, as the reads at offsets 4, 8 and 12 need a whole header and the
    // subtraction below would wrap on a shorter input.
    if (bytes.size() < kHeaderSize || !bytes.starts_with(kMagic) || ReadU32(bytes, 4) != kVersion) {
        return std::nullopt;
    }
    const ModelHeader header{ReadU32(bytes, 8), ReadU32(bytes, 12)};
    // Tying the count to the real size also bounds what Parse reserves. Three nodes need 16 + 3 *
    // 16 = 64 bytes; with 65 the division still gives 3, but the remainder of 1 rejects the file.
    if (header.order < 1 || header.order > kMaxOrder || header.count < 1 ||
        (bytes.size() - kHeaderSize) / kNodeSize != header.count || (bytes.size() - kHeaderSize) % kNodeSize != 0) {
        return std::nullopt;
    }
    return header;
}

}  // namespace

std::optional<CharacterModel::Node> CharacterModel::ReadNode(std::string_view bytes, std::uint32_t index,
                                                             std::uint32_t count)
{
    const std::size_t at = kHeaderSize + std::size_t{index} * kNodeSize;
    const Node node{ReadU32(bytes, at), ReadU32(bytes, at + 4), ReadU32(bytes, at + 8),
                    ReadLittleEndian<std::uint16_t>(bytes, at + 12), static_cast<std::uint8_t>(bytes[at + 14]),
                    static_cast<std::uint8_t>(bytes[at + 15])};
    // Children lie after their parent (breadth first) and inside the table,
    // so every walk ends.
    if (node.children > 0 && (node.firstChild <= index || std::uint64_t{node.firstChild} + node.children > count)) {
        return std::nullopt;
    }
    return node;
}

bool CharacterModel::ChildrenConsistent(const Node& node) const
{
    std::uint64_t counted = 0;
    for (std::uint32_t k = 0; k < node.children; ++k) {
        const Node& child = nodes_[node.firstChild + k];
        // Equal symbols are refused as well as falling ones, so a symbol has at most one child
        // node.
        if (k > 0 && nodes_[node.firstChild + k - 1].symbol >= child.symbol) {
            return false;
        }
        counted += child.symbol == 0 ? 0 : child.count;
    }
    // The sum may fall short but not exceed: counts 3 and 5 pass with 8 or more continuations and
    // fail with 7.
    return counted <= node.continuations;
}

std::optional<CharacterModel> CharacterModel::Parse(std::string_view bytes)
{
    const std::optional<ModelHeader> header = ReadHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    CharacterModel model;
    model.order_ = static_cast<int>(header->order);
    model.nodes_.reserve(header->count);
    for (std::uint32_t i = 0; i < header->count; ++i) {
        const std::optional<Node> node = ReadNode(bytes, i, header->count);
        if (!node) {
            return std::nullopt;
        }
        model.nodes_.push_back(*node);
    }
    // A second pass, because children lie later in the table than their parent; by now ReadNode
    // has also confirmed that their indexes are inside it.
    for (const Node& node : model.nodes_) {
        if (!model.ChildrenConsistent(node)) {
            return std::nullopt;
        }
    }
    // The root exists, as the header demands at least one node. Its distinct count sets the
    // uniform starting estimate 1 / vocabulary_, and the floor of 1.0 prevents a division by zero.
    model.vocabulary_ = std::max<double>(model.nodes_[0].distinct, 1.0);
    return model;
}

std::int64_t CharacterModel::Child(std::uint32_t node, std::uint8_t symbol) const
{
    const Node& parent = nodes_[node];
    const auto begin = nodes_.begin() + parent.firstChild;
    const auto end = begin + parent.children;
    const auto it = std::lower_bound(begin, end, symbol, [](const Node& n, std::uint8_t s) { return n.symbol < s; });
    if (it == end || it->symbol != symbol || parent.children == 0) {
        return -1;
    }
    return it - nodes_.begin();
}

// Follows the symbols down from the root, oldest first. An empty range gives 0, the root itself,
// so the empty context is found in a parsed model.
std::int64_t CharacterModel::Find(const std::vector<std::uint8_t>& history, std::size_t begin, std::size_t end) const
{
    std::uint32_t node = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const std::int64_t child = Child(node, history[i]);
        if (child < 0) {
            return -1;
        }
        node = static_cast<std::uint32_t>(child);
    }
    return node;
}

double CharacterModel::LogProbability(const std::vector<std::uint8_t>& history, std::uint8_t symbol) const
{
    // From the empty context up: P(c|h) = (C(hc) + T(h) P(c|h')) / (C(h) + T(h)).
    double probability = 1.0 / vocabulary_;
    // An order of 3 uses at most the last two symbols; a shorter history lowers the limit further.
    const std::size_t longest = std::min(history.size(), static_cast<std::size_t>(order_ - 1));
    for (std::size_t length = 0; length <= longest; ++length) {
        const std::int64_t context = Find(history, history.size() - length, history.size());
        if (context < 0) {
            break;  // no longer context was seen either
        }
        const Node& node = nodes_[static_cast<std::size_t>(context)];
        // Without continuations this context has no counts to mix in, so the shorter context's
        // estimate stands.
        if (node.continuations == 0) {
            break;
        }
        const std::int64_t next = symbol == 0 ? -1 : Child(static_cast<std::uint32_t>(context), symbol);
        const double seen = next < 0 ? 0.0 : nodes_[static_cast<std::size_t>(next)].count;
        const double distinct = std::max<double>(node.distinct, 1.0);
        // With 0.1 from the shorter context, 3 sightings, 8 continuations and 2 distinct symbols,
        // this gives (3 + 2 * 0.1) / (8 + 2) = 0.32.
        probability = (seen + distinct * probability) / (node.continuations + distinct);
    }
    return std::min(std::log(probability), 0.0);
}

// Does the recursion of LogProbability for all symbols together, so each context is looked up once
// and not once per symbol. The two must stay in step, or single and bulk queries would disagree.
void CharacterModel::LogProbabilities(const std::vector<std::uint8_t>& history, std::vector<float>& symbols) const
{
    std::vector<double> probability(symbols.size(), 1.0 / vocabulary_);
    const std::size_t longest = std::min(history.size(), static_cast<std::size_t>(order_ - 1));
    for (std::size_t length = 0; length <= longest; ++length) {
        const std::int64_t context = Find(history, history.size() - length, history.size());
        if (context < 0) {
            break;
        }
        const Node& node = nodes_[static_cast<std::size_t>(context)];
        if (node.continuations == 0) {
            break;
        }
        const double distinct = std::max<double>(node.distinct, 1.0);
        const double denominator = node.continuations + distinct;
        // The shorter context's part goes to every symbol first, then the children add their
        // counts. In the example above that is 2 * 0.1 / 10 = 0.02, plus 3 / 10, again 0.32.
        for (double& p : probability) {
            p = distinct * p / denominator;
        }
        for (std::uint32_t c = 0; c < node.children; ++c) {
            const Node& child = nodes_[node.firstChild + c];
            // The caller's vector may be smaller than the model's symbol range; a child beyond it
            // is skipped, as its index would lie outside.
            if (child.symbol != 0 && child.symbol < probability.size()) {
                probability[child.symbol] += child.count / denominator;
            }
        }
    }
    for (std::size_t k = 0; k < symbols.size(); ++k) {
        symbols[k] = static_cast<float>(std::min(std::log(probability[k]), 0.0));
    }
}

}  // namespace engine
