#include "layout/search/ShapeGroupMoveChoice.h"

#include <algorithm>
#include <vector>

namespace {

struct LinkPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
    double score = 0.0;
};

// Every pair of the list, strongest first; equal scores keep the order of
// enumeration (the earlier stroke outer, the later inner).
std::vector<LinkPair> ListLinkPairs(std::span<const std::int32_t> groupStrokes, const SquareMatrix<double>& endScores)
{
    std::vector<LinkPair> pairs;
    for (std::size_t i = 0; i < groupStrokes.size(); ++i) {
        for (std::size_t j = i + 1; j < groupStrokes.size(); ++j) {
            pairs.push_back({groupStrokes[i], groupStrokes[j], endScores(groupStrokes[i], groupStrokes[j])});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const LinkPair& a, const LinkPair& b) { return a.score > b.score; });
    return pairs;
}

double StrongestLinkOf(std::int32_t stroke, const std::vector<LinkPair>& pairs)
{
    double strongest = -1.0;
    for (const LinkPair& pair : pairs) {
        if ((pair.first == stroke || pair.second == stroke) && pair.score > strongest) {
            strongest = pair.score;
        }
    }
    return strongest;
}

// Grows the maximum spanning tree from the first stroke of the strongest pair
// and reports the split stroke at its weakest link.
SplitStroke WeakestLinkStroke(std::span<const std::int32_t> groupStrokes, const std::vector<LinkPair>& pairs)
{
    SplitStroke out;
    if (pairs.empty()) {
        return out;
    }
    std::vector<std::int32_t> tree = {pairs.front().first};
    const auto inTree = [&tree](std::int32_t stroke) { return std::find(tree.begin(), tree.end(), stroke) != tree.end(); };
    std::optional<LinkPair> weakest;
    for (std::size_t taken = 0; taken + 1 < groupStrokes.size(); ++taken) {
        const auto joining = std::find_if(pairs.begin(), pairs.end(), [&inTree](const LinkPair& pair) {
            return inTree(pair.first) != inTree(pair.second);
        });
        if (joining == pairs.end()) {
            break;  // only a list that repeats a stroke can run out of joins
        }
        tree.push_back(inTree(joining->first) ? joining->second : joining->first);
        if (joining->score < out.weakestLink) {
            out.weakestLink = joining->score;
            weakest = *joining;
        }
    }
    if (weakest && StrongestLinkOf(weakest->first, pairs) < StrongestLinkOf(weakest->second, pairs)) {
        out.stroke = weakest->first;
    }
    return out;
}

InkGroup* GroupAt(std::span<InkGroup* const> groupByIndex, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= groupByIndex.size()) {
        return nullptr;
    }
    return groupByIndex[static_cast<std::size_t>(index)];
}

std::int32_t GroupIndexOf(std::span<const std::int32_t> strokeToGroup, std::int32_t stroke)
{
    return strokeToGroup[static_cast<std::size_t>(stroke)];
}

// The strongest end score between the stroke and its neighbours in the group
// with that index; 0 when it has none there.
double StrongestLinkInto(std::int32_t stroke, std::int32_t groupIndex, std::span<const std::int32_t> strokeToGroup,
                         const StrokeRecordArray& strokes, const SquareMatrix<double>& endScores)
{
    double strongest = 0.0;
    for (const std::int32_t neighbour : strokes[static_cast<std::size_t>(stroke)].neighbours) {
        if (neighbour >= 0 && static_cast<std::size_t>(neighbour) < strokeToGroup.size() &&
            GroupIndexOf(strokeToGroup, neighbour) == groupIndex) {
            strongest = std::max(strongest, endScores(stroke, neighbour));
        }
    }
    return strongest;
}

}  // namespace

SplitStroke FindSplitStroke(std::span<const std::int32_t> groupStrokes, const SquareMatrix<double>& endScores)
{
    return WeakestLinkStroke(groupStrokes, ListLinkPairs(groupStrokes, endScores));
}

std::optional<SearchMove> ChooseMove(std::span<const SearchMove> moves, std::span<const std::int32_t> strokeToGroup,
                                     std::span<InkGroup* const> groupByIndex, const StrokeRecordArray& strokes,
                                     const SquareMatrix<double>& endScores, std::int32_t newGroupColumn)
{
    if (moves.empty()) {
        return std::nullopt;
    }
    if (moves.size() == 1) {
        return moves.front();
    }
    std::optional<SearchMove> best;
    double bestTie = 0.0;
    for (const SearchMove& move : moves) {
        const std::int32_t ownIndex = GroupIndexOf(strokeToGroup, move.stroke);
        std::optional<double> tie;
        if (move.target != newGroupColumn) {
            const double own = StrongestLinkInto(move.stroke, ownIndex, strokeToGroup, strokes, endScores);
            const double target = StrongestLinkInto(move.stroke, move.target, strokeToGroup, strokes, endScores);
            tie = target - own;
        } else if (const InkGroup* own = GroupAt(groupByIndex, ownIndex); own != nullptr) {
            SplitStroke split;
            if (own->strokes.size() == 1) {
                split.stroke = own->strokes.front();
            } else {
                split = FindSplitStroke(own->strokes, endScores);
            }
            if (split.stroke == move.stroke) {
                tie = 4.0 - split.weakestLink;
            }
        }
        // Strict: on equal values the earlier move stays.
        if (tie && (!best || *tie > bestTie)) {
            best = move;
            bestTie = *tie;
        }
    }
    return best ? best : moves.front();
}
