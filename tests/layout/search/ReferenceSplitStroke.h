/*
 * Grows a maximum spanning tree over the strokes of a group, using end scores as link strengths,
 * and records the weakest link the tree needed. With the pairs sorted strongest first, the first
 * pair that reaches a new stroke is also the strongest one available. Ties follow the group's
 * order, so results depend on how its strokes are listed.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "layout/search/ShapeGroupMoveChoice.h"
#include "testing/layout/SquareMatrix.h"

// FindSplitStroke as first written: every pair listed and sorted, the tree
// grown by scanning the list for the first pair that joins it. Kept to prove
// that the quicker tree finds the same stroke and link.
namespace reference {

inline SplitStroke FindSplitStroke(std::span<const std::int32_t> groupStrokes, const SquareMatrix<double>& endScores)
{
    struct LinkPair {
        std::int32_t first = 0;
        std::int32_t second = 0;
        double score = 0.0;
    };
    std::vector<LinkPair> pairs;
    for (std::size_t i = 0; i < groupStrokes.size(); ++i) {
        for (std::size_t j = i + 1; j < groupStrokes.size(); ++j) {
            // Each pair is read once, with the stroke listed earlier as the row.
            pairs.push_back({groupStrokes[i], groupStrokes[j], endScores(groupStrokes[i], groupStrokes[j])});
        }
    }
    // The sort must be stable, or equal scores could change the tree.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const LinkPair& a, const LinkPair& b) { return a.score > b.score; });
    const auto strongestLinkOf = [&pairs](std::int32_t stroke) {
        double strongest = -1.0;
        for (const LinkPair& pair : pairs) {
            if ((pair.first == stroke || pair.second == stroke) && pair.score > strongest) {
                strongest = pair.score;
            }
        }
        return strongest;
    };
    SplitStroke out;
    // Fewer than two strokes give no pairs, and front() below needs one.
    if (pairs.empty()) {
        return out;
    }
    std::vector<std::int32_t> tree = {pairs.front().first};
    const auto inTree = [&tree](std::int32_t stroke) { return std::find(tree.begin(), tree.end(), stroke) != tree.end(); };
    std::optional<LinkPair> weakest;
    for (std::size_t taken = 0; taken + 1 < groupStrokes.size(); ++taken) {
        const auto joining = std::find_if(pairs.begin(), pairs.end(), [&inTree](const LinkPair& pair) {
            // Exactly one end may be in the tree: two would close a loop, none would leave the
            // pair detached.
            return inTree(pair.first) != inTree(pair.second);
        });
        if (joining == pairs.end()) {
            break;
        }
        tree.push_back(inTree(joining->first) ? joining->second : joining->first);
        // Strictly less, so the first of several equally weak links is kept.
        if (joining->score < out.weakestLink) {
            out.weakestLink = joining->score;
            weakest = *joining;
        }
    }
    if (weakest && strongestLinkOf(weakest->first) < strongestLinkOf(weakest->second)) {
        out.stroke = weakest->first;
    }
    return out;
}

}  // namespace reference
