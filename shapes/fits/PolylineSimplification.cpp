#include "shapes/fits/PolylineSimplification.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    // Reused between calls on one thread: the fits cut thousands of strokes
    // per classification.
    thread_local std::vector<Survivor> list;
    thread_local std::vector<Removal> candidates;
    // The survivors form a linked list over the point indices; the first and the
    // last point never leave it.
    list.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        list[i] = {i - 1, i + 1, 0, false};
    }

    const double limit = tolerance * tolerance;
    const LaterRemovalFirst later;
    // Strict: a deviation equal to the limit is never removed.
    candidates.clear();
    for (int i = 1; i + 1 < n; ++i) {
        Survivor& survivor = list[i];
        ++survivor.version;
        const double deviation = SegmentDeviation(points[i], points[i - 1], points[i + 1]);
        if (deviation < limit) {
            candidates.push_back({deviation, i, survivor.version});
        }
    }
    // The first round as one heap: the comparison orders every live entry
    // strictly (no two share a point), so the removals come in the same order
    // as when pushed one by one.
    std::make_heap(candidates.begin(), candidates.end(), later);
    // The latest candidate waits beside the heap while nothing pushed since
    // beats it: a removal's neighbour is often the next to go (runs of equal
    // deviations go from the end), and then it never enters the heap. The
    // next removal is the first of it and the heap's top, as if it were in
    // the heap; an entry tied with it is a stale one of the same point.
    Removal waiting{};
    bool hasWaiting = false;
    auto consider = [&](int index) {
        Survivor& survivor = list[index];
        ++survivor.version;
        const double deviation = SegmentDeviation(points[index], points[survivor.previous], points[survivor.next]);
        if (!(deviation < limit)) {
            return;
        }
        Removal entry{deviation, index, survivor.version};
        if (hasWaiting && later(waiting, entry)) {
            std::swap(waiting, entry);
        } else if (!hasWaiting) {
            waiting = entry;
            hasWaiting = true;
            return;
        }
        candidates.push_back(entry);
        std::push_heap(candidates.begin(), candidates.end(), later);
    };

    while (hasWaiting || !candidates.empty()) {
        Removal top;
        if (hasWaiting && (candidates.empty() || !later(waiting, candidates.front()))) {
            top = waiting;
            hasWaiting = false;
        } else {
            std::pop_heap(candidates.begin(), candidates.end(), later);
            top = candidates.back();
            candidates.pop_back();
        }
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
    // A very long stroke's buffers are not kept for the thread's lifetime.
    constexpr std::size_t kKeptCapacity = std::size_t{1} << 16;
    if (list.capacity() > kKeptCapacity) {
        std::vector<Survivor>().swap(list);
    }
    if (candidates.capacity() > kKeptCapacity) {
        std::vector<Removal>().swap(candidates);
    }
}
