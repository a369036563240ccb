/*
 * Builds the tree that ForEach walks by partitioning entries_ in place instead of copying boxes
 * into each node. A node stands for a range of entries_ and holds the union of its boxes; a range
 * longer than kLeafSize is split at the median and both halves are built recursively. Once built,
 * entries_ must not be reordered, as the nodes refer to it by position.
 */
#include "layout/textlines/BoxTree.h"

#include <algorithm>

namespace {

IntRect UnionOf(const std::vector<BoxTree::Entry>& entries, std::uint32_t begin, std::uint32_t end)
{
    IntRect bounds;
    for (std::uint32_t i = begin; i < end; ++i) {
        const IntRect& box = entries[i].box;
        bounds = {std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
                  std::max(bounds.bottom, box.bottom)};
    }
    return bounds;
}

// Twice the centre, in 64 bits so that no sum of two coordinates wraps.
std::int64_t DoubleCentreX(const IntRect& box)
{
    return std::int64_t{box.left} + box.right;
}

std::int64_t DoubleCentreY(const IntRect& box)
{
    return std::int64_t{box.top} + box.bottom;
}

}  // namespace

BoxTree::BoxTree(std::vector<Entry> entries) : entries_(std::move(entries))
{
    std::erase_if(entries_, [](const Entry& entry) { return entry.box.IsEmpty(); });
    if (!entries_.empty()) {
        // An estimate, not a limit: 100 entries reserve 26 nodes but need 31.
        nodes_.reserve(2 * (entries_.size() / kLeafSize + 1));
        Build(0, static_cast<std::uint32_t>(entries_.size()));
    }
}

std::uint32_t BoxTree::Build(std::uint32_t begin, std::uint32_t end)
{
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({UnionOf(entries_, begin, end), begin, end, 0, 0});
    if (end - begin <= kLeafSize) {
        return index;
    }
    // Halve along the axis in which the unions are wider, at the median centre.
    const IntRect& bounds = nodes_[index].bounds;
    const bool alongX = std::int64_t{bounds.right} - bounds.left >= std::int64_t{bounds.bottom} - bounds.top;
    const auto first = entries_.begin() + begin;
    const auto middle = entries_.begin() + (begin + (end - begin) / 2);
    const auto last = entries_.begin() + end;
    // nth_element reorders only within this node's range, so nodes already built keep their
    // entries. Equal centres may fall on either side of the split.
    if (alongX) {
        std::nth_element(first, middle, last,
                         [](const Entry& a, const Entry& b) { return DoubleCentreX(a.box) < DoubleCentreX(b.box); });
    } else {
        std::nth_element(first, middle, last,
                         [](const Entry& a, const Entry& b) { return DoubleCentreY(a.box) < DoubleCentreY(b.box); });
    }
    const auto split = static_cast<std::uint32_t>(middle - entries_.begin());
    const std::uint32_t firstChild = Build(begin, split);
    const std::uint32_t secondChild = Build(split, end);
    // Written through the index because the recursive calls may have grown nodes_ and moved its
    // elements; for the same reason bounds must not be used after them.
    nodes_[index].first = firstChild;
    nodes_[index].second = secondChild;
    return index;
}
