#include "shapes/PolylineSimplification.h"

#include <cstdint>
#include <queue>

#include "ink/NumericConversions.h"

double SegmentDeviation(const Point& p, const Point& a, const Point& b)
{
    const std::int64_t ux = std::int64_t{p.x} - a.x;
    const std::int64_t uy = std::int64_t{p.y} - a.y;
    const std::int64_t vx = std::int64_t{b.x} - a.x;
    const std::int64_t vy = std::int64_t{b.y} - a.y;
    const double dot = DotProduct(ux, uy, vx, vy);
    if (dot <= 0.0) {
        return SquaredLength(ux, uy);  // nearest to a; also the case a = b
    }
    const double len2 = SquaredLength(vx, vy);
    if (dot >= len2) {
        return SquaredLength(std::int64_t{b.x} - p.x, std::int64_t{b.y} - p.y);
    }
    const double cross = CrossProduct(ux, uy, vx, vy);
    return cross * cross / len2;
}

namespace {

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

}  // namespace

void SimplifyPolyline(std::vector<int>& kept, PointArray points, double tolerance)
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
    std::priority_queue<Removal, std::vector<Removal>, LaterRemovalFirst> candidates;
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
        const Removal top = candidates.top();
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
