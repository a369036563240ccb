#pragma once

#include <queue>
#include <vector>

#include "shapes/fits/PolylineSimplification.h"

// SimplifyPolyline as first written (separate per-point lists), kept to prove
// that the leaner form keeps the same points.
namespace reference {

namespace detail {

// A candidate removal. Entries go stale when their point is removed or its
// deviation recomputed; the version tells.
struct Removal {
    double deviation;
    int index;
    unsigned version;
};

// Orders the heap so that the top is the smallest deviation and, among equal
// deviations, the highest index: the vertex a scan from the end would pick.
struct LaterRemovalFirst {
    bool operator()(const Removal& a, const Removal& b) const
    {
        if (a.deviation != b.deviation) {
            return a.deviation > b.deviation;
        }
        return a.index < b.index;
    }
};

}  // namespace detail

inline void SimplifyPolyline(std::vector<int>& kept, PointArray points, double tolerance)
{
    kept.clear();
    const int n = points.count;
    if (n <= 0) {
        return;
    }
    // The survivors form a linked list over the point indices; the first and the
    // last point never leave it.
    std::vector<int> previous(n);
    std::vector<int> next(n);
    std::vector<unsigned> version(n, 0);
    std::vector<bool> removed(n, false);
    for (int i = 0; i < n; ++i) {
        previous[i] = i - 1;
        next[i] = i + 1;
    }

    const double limit = tolerance * tolerance;
    std::priority_queue<detail::Removal, std::vector<detail::Removal>, detail::LaterRemovalFirst> candidates;
    auto consider = [&](int index) {
        ++version[index];
        const double deviation = SegmentDeviation(points[index], points[previous[index]], points[next[index]]);
        // Strict: a deviation equal to the limit is never removed.
        if (deviation < limit) {
            candidates.push({deviation, index, version[index]});
        }
    };
    for (int i = 1; i + 1 < n; ++i) {
        consider(i);
    }

    while (!candidates.empty()) {
        const detail::Removal top = candidates.top();
        candidates.pop();
        if (removed[top.index] || top.version != version[top.index]) {
            continue;
        }
        const int before = previous[top.index];
        const int after = next[top.index];
        removed[top.index] = true;
        next[before] = after;
        previous[after] = before;
        if (before != 0) {
            consider(before);
        }
        if (after != n - 1) {
            consider(after);
        }
    }

    for (int i = 0; i < n; i = next[i]) {
        kept.push_back(i);
    }
}

}  // namespace reference
