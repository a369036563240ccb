#include "shapes/fits/PolylineSimplification.h"

#include <cstdint>
#include <cstddef>
#include <queue>
#include <utility>
#include <vector>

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

// A point's neighbours among the survivors and the version of its latest
// removal candidate.
struct Survivor {
    int previous;
    int next;
    unsigned version;
    bool removed;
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
    std::vector<Survivor> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        list[i] = {i - 1, i + 1, 0, false};
    }

    const double limit = tolerance * tolerance;
    // At most one live entry per point plus one per recomputation: reserved
    // for the first round so the heap rarely grows.
    std::vector<Removal> storage;
    storage.reserve(static_cast<std::size_t>(n));
    std::priority_queue<Removal, std::vector<Removal>, LaterRemovalFirst> candidates(LaterRemovalFirst{},
                                                                                     std::move(storage));
    auto consider = [&](int index) {
        Survivor& survivor = list[index];
        ++survivor.version;
        const double deviation = SegmentDeviation(points[index], points[survivor.previous], points[survivor.next]);
        // Strict: a deviation equal to the limit is never removed.
        if (deviation < limit) {
            candidates.push({deviation, index, survivor.version});
        }
    };
    for (int i = 1; i + 1 < n; ++i) {
        consider(i);
    }

    while (!candidates.empty()) {
        const Removal top = candidates.top();
        candidates.pop();
        Survivor& survivor = list[top.index];
        if (survivor.removed || top.version != survivor.version) {
            continue;
        }
        const int before = survivor.previous;
        const int after = survivor.next;
        survivor.removed = true;
        list[before].next = after;
        list[after].previous = before;
        if (before != 0) {
            consider(before);
        }
        if (after != n - 1) {
            consider(after);
        }
    }

    for (int i = 0; i < n; i = list[i].next) {
        kept.push_back(i);
    }
}
