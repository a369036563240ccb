/*
 * Merges neighbouring table lines while doing so lowers the total cost. A line keeps its covered
 * stretches as a flat list of start and end values, plus weighted sums for its position and
 * spread. MergeLines compares the best pair in each direction, merges the better one and starts
 * again, since the outer lines of one direction set the extent expected of the other.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "shapes/fits/TableFit.h"

// The table fit's line merge as first written (every neighbour pair merged
// into a new line and costed afresh on every round), kept to prove that the
// faster form merges the same lines in the same order.
namespace reference {

// An even index means the walk is outside that list's intervals, so a boundary is kept only where
// the other list is outside. {0, 5} and {3, 8} give {0, 8}. On equal values b goes first: {0, 5}
// with {5, 9} gives {0, 9}, but swapped they give {0, 5, 5, 9}, a gap of no width.
inline std::vector<int> MergeIntervals(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> merged;
    std::size_t ia = 0;
    std::size_t ib = 0;
    while (ia < a.size() || ib < b.size()) {
        if (ia < a.size() && (ib == b.size() || a[ia] < b[ib])) {
            if (ib % 2 == 0) {
                merged.push_back(a[ia]);
            }
            ++ia;
        } else {
            if (ia % 2 == 0) {
                merged.push_back(b[ib]);
            }
            ++ib;
        }
    }
    return merged;
}

// Needs a non-empty covered list and a nonzero weight. With {2, 4, 7, 10} between 0 and 10, the
// uncovered length is 2 + 3 = 5 and adds 25.
inline double Cost(const TableLine& line, double lo, double hi)
{
    const std::vector<int>& covered = line.covered;
    double uncovered = std::abs(covered.back() - hi) + std::abs(covered.front() - lo);
    for (std::size_t k = 2; k < covered.size(); k += 2) {
        uncovered += static_cast<double>(covered[k]) - covered[k - 1];
    }
    const double position = line.s1 / line.w;
    return uncovered * uncovered + 51.0 * (line.s2 / line.w - position * position);
}

inline void Merge(TableLine& line, const TableLine& other)
{
    line.covered = MergeIntervals(line.covered, other.covered);
    line.w += other.w;
    line.s1 += other.s1;
    line.s2 += other.s2;
}

struct MergeChoice {
    std::size_t first = 0;
    double gain = 0.0;
};

inline MergeChoice BestMerge(const std::vector<TableLine>& lines, const std::vector<TableLine>& across)
{
    MergeChoice best;
    // Two lines or fewer are left alone, and the zero gain tells the caller so. Beyond this point
    // across must not be empty.
    if (lines.size() <= 2) {
        return best;
    }
    const double lo = across.front().Position();
    const double hi = across.back().Position();
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        TableLine merged = lines[k];
        Merge(merged, lines[k + 1]);
        const double gain = Cost(lines[k], lo, hi) + Cost(lines[k + 1], lo, hi) - Cost(merged, lo, hi);
        if (gain > best.gain) {
            best = {k, gain};
        }
    }
    return best;
}

inline void MergePair(std::vector<TableLine>& lines, std::size_t first)
{
    Merge(lines[first], lines[first + 1]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1);
}

inline void MergeLines(std::vector<TableLine>& vertical, std::vector<TableLine>& horizontal)
{
    while (true) {
        const MergeChoice v = BestMerge(vertical, horizontal);
        const MergeChoice h = BestMerge(horizontal, vertical);
        if (v.gain <= 0.0 && h.gain <= 0.0) {
            return;
        }
        // Equal gains go to the horizontal lines. Each round removes one line, so the loop ends.
        if (v.gain > h.gain) {
            MergePair(vertical, v.first);
        } else {
            MergePair(horizontal, h.first);
        }
    }
}

}  // namespace reference
