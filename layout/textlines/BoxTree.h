#pragma once

#include <cstdint>
#include <vector>

#include "ink/Geometry.h"

// A static tree over integer boxes, each with a number, for finding the few
// boxes that can meet a query among many. It is built once; each node keeps the
// union of the boxes below it, so a query skips every subtree whose union
// already fails. The query's test must therefore hold for a union whenever it
// holds for any box inside it (as "overlaps a rectangle" or "spans a y" do).
class BoxTree {
public:
    struct Entry {
        IntRect box;
        std::size_t number = 0;
    };

    BoxTree() = default;
    // Empty boxes are left out: they meet nothing.
    explicit BoxTree(std::vector<Entry> entries);

    // Calls visit(number) for every box for which mayMeet(box) holds, in no
    // particular order; mayMeet is also asked of the unions.
    template <typename MayMeet, typename Visit>
    void ForEach(const MayMeet& mayMeet, const Visit& visit) const
    {
        if (!nodes_.empty()) {
            ForEachBelow(0, mayMeet, visit);
        }
    }

    std::size_t Size() const { return entries_.size(); }

private:
    struct Node {
        IntRect bounds;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        // Both 0 for a leaf; the root is node 0, so no child is.
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };

    static constexpr std::uint32_t kLeafSize = 8;

    std::uint32_t Build(std::uint32_t begin, std::uint32_t end);

    template <typename MayMeet, typename Visit>
    void ForEachBelow(std::uint32_t index, const MayMeet& mayMeet, const Visit& visit) const
    {
        const Node& node = nodes_[index];
        if (!mayMeet(node.bounds)) {
            return;
        }
        if (node.first == 0) {
            for (std::uint32_t i = node.begin; i < node.end; ++i) {
                if (mayMeet(entries_[i].box)) {
                    visit(entries_[i].number);
                }
            }
            return;
        }
        ForEachBelow(node.first, mayMeet, visit);
        ForEachBelow(node.second, mayMeet, visit);
    }

    std::vector<Entry> entries_;
    std::vector<Node> nodes_;
};
