#include "layout/search/ShapeGroupMoveChoice.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct LinkPair {
    std::int32_t first = 0;
    std::int32_t second = 0;
    double score = 0.0;
};

// Every pair of the list, strongest first; equal scores keep the order of
// enumeration (the earlier stroke outer, the later inner).
std::vector<LinkPair> ListLinkPairs(std::span<const std::int32_t> groupStrokes, const SparseSquareTable<double>& endScores)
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

// Whether the quick tree below applies: it needs every stroke once and every
// score comparable, as the sort of the pair list then orders them totally.
bool DistinctAndComparable(std::span<const std::int32_t> groupStrokes, const SparseSquareTable<double>& endScores)
{
    std::vector<std::int32_t> sorted(groupStrokes.begin(), groupStrokes.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        return false;
    }
    for (std::size_t i = 0; i < groupStrokes.size(); ++i) {
        for (std::size_t j = i + 1; j < groupStrokes.size(); ++j) {
            if (std::isnan(endScores(groupStrokes[i], groupStrokes[j]))) {
                return false;
            }
        }
    }
    return true;
}

// The same tree as WeakestLinkStroke without listing the pairs: the pair list
// orders pairs by score, then by position (earlier outer, then earlier inner),
// so the join it finds first is the best crossing pair in that order, which
// Prim's algorithm finds by keeping each outside stroke's best pair into the
// tree.
SplitStroke WeakestLinkStrokeByPosition(std::span<const std::int32_t> groupStrokes,
                                        const SparseSquareTable<double>& endScores)
{
    SplitStroke out;
    const std::size_t n = groupStrokes.size();
    if (n < 2) {
        return out;
    }
    // A pair by positions, a before b.
    struct Pair {
        std::size_t a = 0;
        std::size_t b = 0;
        double score = 0.0;
    };
    const auto pairOf = [&](std::size_t x, std::size_t y) {
        const std::size_t a = std::min(x, y);
        const std::size_t b = std::max(x, y);
        return Pair{a, b, endScores(groupStrokes[a], groupStrokes[b])};
    };
    const auto before = [](const Pair& p, const Pair& q) {
        if (p.score != q.score) {
            return p.score > q.score;
        }
        return p.a != q.a ? p.a < q.a : p.b < q.b;
    };
    Pair top = pairOf(0, 1);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            const Pair pair = pairOf(a, b);
            if (before(pair, top)) {
                top = pair;
            }
        }
    }
    std::vector<std::uint8_t> inTree(n, 0);
    std::vector<Pair> bestInto(n);
    const auto join = [&](std::size_t joined) {
        inTree[joined] = 1;
        for (std::size_t v = 0; v < n; ++v) {
            if (inTree[v] != 0) {
                continue;
            }
            const Pair pair = pairOf(joined, v);
            if (bestInto[v].a == bestInto[v].b || before(pair, bestInto[v])) {
                bestInto[v] = pair;
            }
        }
    };
    join(top.a);
    std::optional<Pair> weakest;
    for (std::size_t taken = 0; taken + 1 < n; ++taken) {
        std::optional<std::size_t> next;
        for (std::size_t v = 0; v < n; ++v) {
            if (inTree[v] == 0 && (!next || before(bestInto[v], bestInto[*next]))) {
                next = v;
            }
        }
        const Pair joining = bestInto[*next];
        join(*next);
        if (joining.score < out.weakestLink) {
            out.weakestLink = joining.score;
            weakest = joining;
        }
    }
    if (weakest) {
        const auto strongestLinkOf = [&](std::size_t position) {
            double strongest = -1.0;
            for (std::size_t v = 0; v < n; ++v) {
                if (v != position) {
                    const double score = pairOf(position, v).score;
                    if (score > strongest) {
                        strongest = score;
                    }
                }
            }
            return strongest;
        };
        if (strongestLinkOf(weakest->a) < strongestLinkOf(weakest->b)) {
            out.stroke = groupStrokes[weakest->a];
        }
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
                         const StrokeRecordArray& strokes, const SparseSquareTable<double>& endScores)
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

SplitStroke FindSplitStroke(std::span<const std::int32_t> groupStrokes, const SparseSquareTable<double>& endScores)
{
    if (DistinctAndComparable(groupStrokes, endScores)) {
        return WeakestLinkStrokeByPosition(groupStrokes, endScores);
    }
    return WeakestLinkStroke(groupStrokes, ListLinkPairs(groupStrokes, endScores));
}

std::optional<SearchMove> ChooseMove(std::span<const SearchMove> moves, std::span<const std::int32_t> strokeToGroup,
                                     std::span<InkGroup* const> groupByIndex, const StrokeRecordArray& strokes,
                                     const SparseSquareTable<double>& endScores, std::int32_t newGroupColumn)
{
    if (moves.empty()) {
        return std::nullopt;
    }
    if (moves.size() == 1) {
        return moves.front();
    }
    std::optional<SearchMove> best;
    double bestTie = 0.0;
    // Many tied moves may leave one group: its split stroke is found once.
    std::vector<std::pair<std::int32_t, SplitStroke>> splits;
    for (const SearchMove& move : moves) {
        const std::int32_t ownIndex = GroupIndexOf(strokeToGroup, move.stroke);
        std::optional<double> tie;
        if (move.target != newGroupColumn) {
            const double own = StrongestLinkInto(move.stroke, ownIndex, strokeToGroup, strokes, endScores);
            const double target = StrongestLinkInto(move.stroke, move.target, strokeToGroup, strokes, endScores);
            tie = target - own;
        } else if (const InkGroup* own = GroupAt(groupByIndex, ownIndex); own != nullptr) {
            const auto known = std::find_if(splits.begin(), splits.end(),
                                            [ownIndex](const auto& entry) { return entry.first == ownIndex; });
            SplitStroke split;
            if (known != splits.end()) {
                split = known->second;
            } else {
                if (own->strokes.size() == 1) {
                    split.stroke = own->strokes.front();
                } else {
                    split = FindSplitStroke(own->strokes, endScores);
                }
                splits.emplace_back(ownIndex, split);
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
