/*
 * Forms the first groups of strokes: table candidates, runs of near strokes, and one group for
 * each line already known. RunTableAndTextLineStage drives this, collecting tables and linked
 * lines in local sets that BuildTextLines merges into out before ranges and scores are set.
 * LinkTextLines gets its groups by joining near pairs directly in LineGroups, while the three tree
 * functions work in sequence: build the tree, cut its long links, label what still hangs together.
 * The stage and its two builders turn running out of memory into false.
 */
#include "layout/textlines/TextLineLinking.h"

#include <cmath>
#include <algorithm>
#include <iterator>
#include <limits>
#include <list>
#include <new>
#include <utility>

#include "layout/search/GroupScoring.h"
#include "layout/StrokeDistance.h"
#include "layout/tables/TableDetection.h"

namespace {

// Marks a stroke already in the tree; as the largest double it loses the strict comparison to any
// smaller distance.
constexpr double kJoined = std::numeric_limits<double>::max();

// The strokes that take part in linking: copies of those outside the known
// lines, and for each copy the number of the stroke it came from.
struct LinkedStrokes {
    StrokeRecordArray copies;
    // Parallel to copies and ascending: numbers[k] is the caller's number for copies[k].
    std::vector<std::int32_t> numbers;
};

LinkedStrokes StrokesOutsideKnownLines(const StrokeRecordArray& strokes, std::span<const StrokeRange> knownLines)
{
    LinkedStrokes linked;
    const auto n = static_cast<std::int32_t>(strokes.size());
    for (std::int32_t s = 0; s < n; ++s) {
        if (InStrokeRanges(s, knownLines)) {
            continue;
        }
        const StrokeRecord& stroke = strokes[static_cast<std::size_t>(s)];
        StrokeRecord copy;
        copy.points = stroke.points;
        copy.resampledCount = stroke.resampledCount;
        copy.turning = stroke.turning;
        linked.copies.push_back(std::move(copy));
        linked.numbers.push_back(s);
    }
    return linked;
}

// Follows the links up to a stroke that is its own root, pointing each visited entry at its
// grandparent on the way to shorten later walks. With root = {0, 0, 1}, asking for 2 sets root[2]
// to 0 and returns 0.
std::int32_t RootOf(std::vector<std::int32_t>& root, std::int32_t s)
{
    while (root[static_cast<std::size_t>(s)] != s) {
        std::int32_t& up = root[static_cast<std::size_t>(s)];
        up = root[static_cast<std::size_t>(up)];
        s = up;
    }
    return s;
}

// The groups of the spanning tree cut at lineLinkMax, without the tree: they
// are the components of the graph that links every pair whose StrokeDistance
// is not above the threshold. A tree cut at a threshold always has those
// components (were a pair within it joined only through a longer tree link,
// swapping the two would give a lighter tree), so only the pairs near enough
// in writing order to be within it are measured, and none at the pipeline's
// 0.6. Components are numbered in order of their lowest stroke, members in
// increasing order.
std::vector<InkGroup> LineGroups(const StrokeRecordArray& strokes, std::span<const std::int32_t> numbers,
                                 double lineLinkMax)
{
    const auto count = static_cast<std::int32_t>(strokes.size());
    std::vector<std::int32_t> root(strokes.size());
    for (std::int32_t s = 0; s < count; ++s) {
        root[static_cast<std::size_t>(s)] = s;
    }
    const auto stroke = [&strokes](std::int32_t s) -> const StrokeRecord& {
        return strokes[static_cast<std::size_t>(s)];
    };
    for (std::int32_t i = 0; i < count; ++i) {
        // The break relies on OrderDistance not falling as the gap grows. Positions count within
        // the strokes passed in, so strokes on either side of a left-out known line are neighbours
        // here.
        for (std::int32_t j = i + 1; j < count && !(OrderDistance(std::int64_t{j} - i) > lineLinkMax); ++j) {
            const std::int32_t a = RootOf(root, i);
            const std::int32_t b = RootOf(root, j);
            // Cheapest test first: the full distance is measured only for pairs not yet joined
            // whose lower bound is within the limit.
            if (a == b || StrokeDistanceLowerBound(stroke(i), i, stroke(j), j) > lineLinkMax ||
                StrokeDistance(stroke(i), i, stroke(j), j) > lineLinkMax) {
                continue;
            }
            // The lower root wins, so root[s] never exceeds s and no cycle can form; joining roots
            // 2 and 5 sets root[5] to 2.
            root[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }

    std::vector<std::int32_t> label(strokes.size(), -1);
    std::vector<InkGroup> groups;
    for (std::int32_t s = 0; s < count; ++s) {
        // The label is kept at the component's root, so the first member visited opens the group
        // and later ones find it there.
        std::int32_t& own = label[static_cast<std::size_t>(RootOf(root, s))];
        if (own < 0) {
            own = static_cast<std::int32_t>(groups.size());
            groups.emplace_back().index = own;
        }
        // Positions turn back into the caller's stroke numbers only here.
        groups[static_cast<std::size_t>(own)].strokes.push_back(numbers[static_cast<std::size_t>(s)]);
    }
    return groups;
}

}  // namespace

void BuildStrokeSpanningTree(std::vector<std::int32_t>& parent, std::vector<double>& weight,
                             const StrokeRecordArray& strokes)
{
    const auto count = static_cast<std::int32_t>(strokes.size());
    const std::int32_t root = count - 1;
    // With no strokes root is -1, so the count of links must not be taken from it directly.
    const std::size_t links = count > 1 ? static_cast<std::size_t>(root) : 0;
    parent.assign(links, root);
    weight.assign(links, 0.0);
    if (links == 0) {
        return;
    }
    const auto stroke = [&strokes](std::int32_t s) -> const StrokeRecord& {
        return strokes[static_cast<std::size_t>(s)];
    };
    // dist[i] is the shortest distance found so far from stroke i to the tree, which at first
    // holds only the root; parent[i] names the tree stroke it belongs to.
    std::vector<double> dist(links);
    for (std::int32_t i = 0; i < root; ++i) {
        dist[static_cast<std::size_t>(i)] = StrokeDistance(stroke(i), i, stroke(root), root);
    }
    for (std::int32_t step = 0; step < root; ++step) {
        // Stroke 0 may have joined already; its kJoined entry then gives way to the first waiting
        // stroke, as in {kJoined, 0.9, 0.7}, where the search moves to 1 and then 2.
        std::int32_t nearest = 0;
        for (std::int32_t i = 1; i < root; ++i) {
            if (dist[static_cast<std::size_t>(i)] < dist[static_cast<std::size_t>(nearest)]) {
                nearest = i;  // strict: ties keep the lower stroke
            }
        }
        const auto a = static_cast<std::size_t>(nearest);
        // The link is final now, and its length must be saved before kJoined overwrites it.
        weight[a] = dist[a];
        dist[a] = kJoined;
        for (std::int32_t i = 0; i < root; ++i) {
            double& best = dist[static_cast<std::size_t>(i)];
            // Skipping a stroke whose bound cannot beat its link leaves the
            // tree as the full scan would make it, without the point distances.
            if (best == kJoined || !(StrokeDistanceLowerBound(stroke(i), i, stroke(nearest), nearest) < best)) {
                continue;
            }
            const double e = StrokeDistance(stroke(i), i, stroke(nearest), nearest);
            if (e < best) {
                best = e;
                parent[static_cast<std::size_t>(i)] = nearest;
            }
        }
    }
}

void CutLongLinks(std::span<std::int32_t> parent, std::span<const double> weight, double threshold)
{
    const std::size_t links = std::min(parent.size(), weight.size());
    for (std::size_t i = 0; i < links; ++i) {
        // A link exactly at the threshold stays, matching the pairs LineGroups joins: at 0.6, a
        // weight of 0.6 is kept and 0.7 is cut.
        if (weight[i] > threshold) {
            parent[i] = static_cast<std::int32_t>(i);
        }
    }
}

std::int32_t LabelLinkComponents(std::span<std::int32_t> comp, std::span<const std::int32_t> parent)
{
    const std::size_t count = comp.size();
    // One link per stroke but the root; a shorter parent list links fewer.
    const std::size_t links = count >= 2 ? std::min(count - 1, parent.size()) : 0;
    std::int32_t label = 0;
    for (std::size_t j = 0; j < count; ++j) {
        if (comp[j] >= 0) {
            continue;
        }
        comp[j] = label;
        // Sweeps repeat until nothing changes, since a link may be passed before either end has
        // the label. With four strokes and parent = {3, 2, 3}, the first sweep from stroke 0
        // labels 3 and 2, the second labels 1 through link 1, and the third finds nothing.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t q = 0; q < links; ++q) {
                // A negative parent becomes a huge unsigned value, so the range check below skips
                // it too.
                const auto p = static_cast<std::size_t>(parent[q]);
                if (p >= count) {
                    continue;
                }
                // A cut link (its own parent) never passes the label on.
                if ((comp[q] == label) != (comp[p] == label)) {
                    comp[q] = label;
                    comp[p] = label;
                    changed = true;
                }
            }
        }
        ++label;
    }
    return label;
}

bool LinkTextLines(const StrokeRecordArray& strokes, InkGroupSet& lines, double lineLinkMax,
                   std::span<const StrokeRange> knownLines)
{
    try {
        std::vector<InkGroup> groups;
        // With nothing to leave out, the strokes are used in place without copying, and each
        // number is its own position.
        if (knownLines.empty()) {
            std::vector<std::int32_t> numbers(strokes.size());
            for (std::size_t k = 0; k < numbers.size(); ++k) {
                numbers[k] = static_cast<std::int32_t>(k);
            }
            groups = LineGroups(strokes, numbers, lineLinkMax);
        } else {
            const LinkedStrokes linked = StrokesOutsideKnownLines(strokes, knownLines);
            groups = LineGroups(linked.copies, linked.numbers, lineLinkMax);
        }
        // The list is complete before the swap, so an allocation failure leaves lines untouched.
        std::list<InkGroup> list(std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
        lines.groups.swap(list);
        lines.lastIndex = static_cast<std::int32_t>(lines.groups.size()) - 1;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool BuildTextLines(std::int32_t n, std::vector<InkGroup*>& groupByIndex, const InkGroupSet& tables,
                    const InkGroupSet& lines, std::span<const StrokeRange> knownLines, InkGroupSet& out)
{
    try {
        // Marks the strokes held by tables, so each line member is tested by one lookup instead of
        // a search through the tables.
        std::vector<bool> inTable(static_cast<std::size_t>(std::max(n, 0)), false);
        for (const InkGroup& table : tables.groups) {
            for (const std::int32_t s : table.strokes) {
                if (s >= 0 && s < n) {
                    inTable[static_cast<std::size_t>(s)] = true;
                }
            }
        }
        std::list<InkGroup> built(tables.groups);
        for (const InkGroup& line : lines.groups) {
            InkGroup kept = line;
            // Table strokes win over line strokes: a line {3, 4, 5} with 4 in a table keeps {3,
            // 5}.
            std::erase_if(kept.strokes, [&inTable, n](std::int32_t s) {
                return s >= 0 && s < n && inTable[static_cast<std::size_t>(s)];
            });
            if (!kept.strokes.empty()) {
                built.push_back(std::move(kept));
            }
        }
        for (const StrokeRange& range : knownLines) {
            InkGroup& textLine = built.emplace_back();
            // The range includes its last stroke, so 4..6 adds three strokes.
            for (std::int32_t s = range.first; s <= range.last; ++s) {
                textLine.strokes.push_back(s);
            }
            textLine.label.Assign("text_line");
        }

        // Nothing below allocates: out changes only once everything is built.
        std::int32_t index = 0;
        for (InkGroup& group : built) {
            group.index = index;
            if (static_cast<std::size_t>(index) < groupByIndex.size()) {
                // The pointer stays valid after the splice below, which moves list nodes without
                // copying them. Keep a node-based list here, or these slots would dangle.
                groupByIndex[static_cast<std::size_t>(index)] = &group;
            }
            ++index;
        }
        // Indices were counted within built alone, so they match positions in out only when out
        // started empty.
        out.groups.splice(out.groups.end(), built);
        out.lastIndex = static_cast<std::int32_t>(out.groups.size()) - 1;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RunTableAndTextLineStage(InkGroupSet& out, const StrokeRecordArray& strokes, const LayoutParams& tableParams,
                              LayoutWorkArrays& arrays, double lineLinkMax, const LayoutParams& params,
                              std::span<const StrokeRange> knownLines, bool firstPass,
                              std::int32_t extraGroupSlots)
{
    try {
        const auto n = static_cast<std::int32_t>(strokes.size());
        // Summed in 64 bits so that large counts cannot overflow; a negative extra counts as 0.
        // Ten strokes and 3 extra slots give 15.
        const std::int64_t slots = std::int64_t{n} + std::max(extraGroupSlots, 0) + 2;
        arrays.groupByIndex.assign(static_cast<std::size_t>(slots), nullptr);
        InkGroupSet tables;
        if (!DetectTables(strokes, tableParams, arrays.endCorners, tables, knownLines)) {
            return false;
        }
        InkGroupSet lines;
        // Linking still sees the strokes that tables hold; BuildTextLines takes them out
        // afterwards, so a line can keep members from both sides of a table.
        if (!LinkTextLines(strokes, lines, lineLinkMax, knownLines)) {
            return false;
        }
        // Up to here out has not been touched, and a failure inside this call leaves it unchanged
        // as well.
        if (!BuildTextLines(n, arrays.groupByIndex, tables, lines, knownLines, out)) {
            return false;
        }
        SetGroupStrokeRange(out);
        ScoreGroups(out, strokes, params, firstPass);
        out.lastIndex = static_cast<std::int32_t>(out.groups.size()) - 1;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
