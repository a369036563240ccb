#include "engine/core/WordTrie.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// costs[j]: the cheapest alignment of the first j written positions with a
// node's prefix. The root aligns them with nothing: j dropped positions.
std::vector<double> RootCosts(const SpellingLattice& written)
{
    std::vector<double> costs(written.Size() + 1);
    for (std::size_t j = 0; j <= written.Size(); ++j) {
        costs[j] = (j == 0 ? 0.0 : costs[j - 1] + written.MissCost(j - 1));
    }
    return costs;
}

// The costs of a child whose letter is `unit`, from its parent's, and the
// cheapest of them.
struct ChildAlignment {
    std::vector<double> costs;
    double cheapest;
};

ChildAlignment ChildCosts(const std::vector<double>& parent, char16_t unit, const SpellingLattice& written)
{
    const double insertion = written.InsertionCost();
    std::vector<double> costs(parent.size());
    costs[0] = parent[0] + insertion;  // a letter the ink lacks
    double cheapest = costs[0];
    for (std::size_t j = 1; j < parent.size(); ++j) {
        costs[j] = std::min({parent[j - 1] + written.ReadingCost(j - 1, unit),  // read as this letter
                             parent[j] + insertion,                             // a letter the ink lacks
                             costs[j - 1] + written.MissCost(j - 1)});          // a position dropped
        cheapest = std::min(cheapest, costs[j]);
    }
    return {std::move(costs), cheapest};
}

}  // namespace

WordTrie::WordTrie() : nodes_(1) {}

std::int32_t WordTrie::Child(std::int32_t node, char16_t unit) const
{
    for (std::int32_t child = nodes_[static_cast<std::size_t>(node)].firstChild; child >= 0;
         child = nodes_[static_cast<std::size_t>(child)].nextSibling) {
        if (nodes_[static_cast<std::size_t>(child)].unit == unit) {
            return child;
        }
    }
    return -1;
}

void WordTrie::Insert(std::u16string_view word)
{
    std::int32_t node = 0;
    for (char16_t unit : word) {
        std::int32_t child = Child(node, unit);
        if (child < 0) {
            child = static_cast<std::int32_t>(nodes_.size());
            Node added;
            added.unit = unit;
            added.nextSibling = nodes_[static_cast<std::size_t>(node)].firstChild;
            nodes_.push_back(added);
            nodes_[static_cast<std::size_t>(node)].firstChild = child;
        }
        node = child;
    }
    nodes_[static_cast<std::size_t>(node)].endsWord = true;
}

std::vector<NearWord> WordTrie::FindNear(const SpellingLattice& written, double budget, std::size_t maxResults) const
{
    std::vector<NearWord> found;
    const std::size_t positions = written.Size();
    struct Pending {
        std::int32_t node;
        std::size_t depth;
        std::vector<double> costs;
    };
    std::u16string prefix;
    // Depth first: a popped node's ancestors are the prefix's first letters.
    std::vector<Pending> stack;
    stack.push_back({0, 0, RootCosts(written)});
    while (!stack.empty()) {
        Pending current = std::move(stack.back());
        stack.pop_back();
        prefix.resize(current.depth);
        if (current.depth > 0) {
            prefix.back() = nodes_[static_cast<std::size_t>(current.node)].unit;
        }
        const Node& node = nodes_[static_cast<std::size_t>(current.node)];
        if (node.endsWord && current.costs[positions] <= budget) {
            found.push_back({prefix, current.costs[positions]});
        }
        for (std::int32_t child = node.firstChild; child >= 0;
             child = nodes_[static_cast<std::size_t>(child)].nextSibling) {
            ChildAlignment next = ChildCosts(current.costs, nodes_[static_cast<std::size_t>(child)].unit, written);
            // A branch ends as soon as every alignment is over budget.
            if (next.cheapest <= budget) {
                stack.push_back({child, current.depth + 1, std::move(next.costs)});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const NearWord& a, const NearWord& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.word < b.word;
    });
    if (found.size() > maxResults) {
        found.resize(maxResults);
    }
    return found;
}

}  // namespace engine
