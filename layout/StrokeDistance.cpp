#include "layout/StrokeDistance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "ink/NumericConversions.h"
#include "layout/classifier/StrokeFeatures.h"

namespace {

constexpr double kOrderWeight = 0.4;

double StraightnessTerm(const StrokeRecord& a, const StrokeRecord& b)
{
    return IsStraightStroke(a) != IsStraightStroke(b) ? 0.2 : 0.0;
}

// StrokeDistance from the squared point distance, by the same steps.
double DistanceFrom(double squaredPointDistance, double straightness, std::int64_t gap)
{
    return std::sqrt(0.00024 * squaredPointDistance + straightness + kOrderWeight * static_cast<double>(gap * gap));
}

struct PointBox {
    std::int64_t minX = 0;
    std::int64_t minY = 0;
    std::int64_t maxX = 0;
    std::int64_t maxY = 0;
};

// The box of the points; all zero for none.
PointBox BoxOf(std::span<const Point> points)
{
    if (points.empty()) {
        return {};
    }
    PointBox box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box.minX = std::min<std::int64_t>(box.minX, p.x);
        box.minY = std::min<std::int64_t>(box.minY, p.y);
        box.maxX = std::max<std::int64_t>(box.maxX, p.x);
        box.maxY = std::max<std::int64_t>(box.maxY, p.y);
    }
    return box;
}

// Whether StrokeDistance(a, i, b, j) is not above the threshold. Every step
// from the squared point distance to StrokeDistance rounds monotonically, so
// the answer is known without the nearest pair: no when even the gap between
// the two boxes is too far, yes as soon as one pair of points is near enough.
// boxA and boxB are the strokes' point boxes.
bool WithinDistance(const StrokeRecord& a, std::int32_t i, const PointBox& boxA, const StrokeRecord& b,
                    std::int32_t j, const PointBox& boxB, double threshold)
{
    if (a.points.empty() || b.points.empty()) {
        return !(StrokeDistance(a, i, b, j) > threshold);
    }
    const double straightness = StraightnessTerm(a, b);
    const std::int64_t gap = std::int64_t{i} - j;
    const std::int64_t gapX = std::max<std::int64_t>({0, boxB.minX - boxA.maxX, boxA.minX - boxB.maxX});
    const std::int64_t gapY = std::max<std::int64_t>({0, boxB.minY - boxA.maxY, boxA.minY - boxB.maxY});
    if (DistanceFrom(SquaredLength(gapX, gapY), straightness, gap) > threshold) {
        return false;
    }
    double nearest = std::numeric_limits<double>::max();
    for (const Point& p : a.points) {
        for (const Point& q : b.points) {
            const double d = SquaredLength(std::int64_t{p.x} - q.x, std::int64_t{p.y} - q.y);
            if (d < nearest) {
                nearest = d;
                if (!(DistanceFrom(nearest, straightness, gap) > threshold)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

double OrderDistance(std::int64_t gap)
{
    return std::sqrt(kOrderWeight * static_cast<double>(gap * gap));
}

double StrokeDistanceLowerBound(const StrokeRecord& a, std::int32_t i, const StrokeRecord& b, std::int32_t j)
{
    return DistanceFrom(0.0, StraightnessTerm(a, b), std::int64_t{i} - j);
}

double MinPointDistance(std::span<const Point> a, std::span<const Point> b)
{
    double nearest = std::numeric_limits<double>::max();
    for (const Point& p : a) {
        for (const Point& q : b) {
            const double d = SquaredLength(std::int64_t{p.x} - q.x, std::int64_t{p.y} - q.y);
            if (d < nearest) {
                nearest = d;
            }
        }
    }
    return nearest;
}

double StrokeDistance(const StrokeRecord& a, std::int32_t i, const StrokeRecord& b, std::int32_t j)
{
    return DistanceFrom(MinPointDistance(a.points, b.points), StraightnessTerm(a, b), std::int64_t{i} - j);
}

bool BuildAdjacency(InkGroupSet& set, SparseSquareTable<std::uint8_t>& adjacency,
                    std::span<const std::int32_t> strokeToGroup, double threshold, StrokeRecordArray& strokes)
{
    const auto n = static_cast<std::int32_t>(strokes.size());
    try {
        // The adjacent pairs above the diagonal, i rising, then j rising.
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        std::vector<std::int32_t> rowLengths(static_cast<std::size_t>(n), 1);
        std::vector<PointBox> boxes;
        boxes.reserve(strokes.size());
        for (const StrokeRecord& stroke : strokes) {
            boxes.push_back(BoxOf(stroke.points));
        }
        for (std::int32_t i = 0; i < n; ++i) {
            // Strokes written far apart are never adjacent: once the order term
            // alone exceeds the threshold, so does every later pair's distance.
            for (std::int32_t j = i + 1; j < n && !(OrderDistance(j - i) > threshold); ++j) {
                const auto si = static_cast<std::size_t>(i);
                const auto sj = static_cast<std::size_t>(j);
                if (WithinDistance(strokes[si], i, boxes[si], strokes[sj], j, boxes[sj], threshold)) {
                    pairs.emplace_back(i, j);
                    ++rowLengths[si];
                    ++rowLengths[sj];
                }
            }
        }
        // Row j receives its columns below j while i < j, then its diagonal
        // and its columns above j: every row fills in rising column order.
        SparseSquareTable<std::uint8_t> table(n, rowLengths);
        auto pair = pairs.begin();
        for (std::int32_t i = 0; i < n; ++i) {
            table.Put(i, i, 1);
            for (; pair != pairs.end() && pair->first == i; ++pair) {
                table.Put(i, pair->second, 1);
                table.Put(pair->second, i, 1);
            }
        }
        adjacency = std::move(table);
    } catch (const std::bad_alloc&) {
        return false;
    }
    LinkGroups(set, adjacency, strokeToGroup, strokes);
    return true;
}

void LinkGroups(InkGroupSet& set, const SparseSquareTable<std::uint8_t>& adjacency,
                std::span<const std::int32_t> strokeToGroup, StrokeRecordArray& strokes)
{
    const std::int32_t n = std::min(adjacency.Size(), static_cast<std::int32_t>(strokes.size()));
    for (InkGroup& group : set.groups) {
        group.borderStrokes.clear();
        for (const std::int32_t s : group.strokes) {
            if (s < 0 || s >= n) {
                continue;
            }
            std::vector<std::int32_t>& neighbours = strokes[static_cast<std::size_t>(s)].neighbours;
            neighbours.clear();
            bool border = false;
            const std::span<const std::int32_t> columns = adjacency.RowColumns(s);
            const std::span<const std::uint8_t> values = adjacency.RowValues(s);
            for (std::size_t k = 0; k < columns.size() && columns[k] < n; ++k) {
                const std::int32_t p = columns[k];
                if (values[k] != 1 || p == s) {
                    continue;
                }
                neighbours.push_back(p);
                const bool otherGroup = static_cast<std::size_t>(p) >= strokeToGroup.size() ||
                                        strokeToGroup[static_cast<std::size_t>(p)] != group.index;
                if (!border && otherGroup) {
                    group.borderStrokes.push_back(s);
                    border = true;
                }
            }
        }
    }
}

void RestrictAdjacency(const InkGroupSet& set, SparseSquareTable<std::uint8_t>& adjacency)
{
    const std::int32_t n = adjacency.Size();
    std::vector<std::uint8_t> member(static_cast<std::size_t>(n), 0);
    for (const InkGroup& group : set.groups) {
        for (const std::int32_t s : group.strokes) {
            if (s >= 0 && s < n) {
                member[static_cast<std::size_t>(s)] = 1;
            }
        }
    }
    // A non-member's row and column clear every pair it takes part in,
    // member or not, and its diagonal. Cleared cells stay stored as 0.
    for (std::int32_t k = 0; k < n; ++k) {
        const bool rowMember = member[static_cast<std::size_t>(k)] != 0;
        const std::span<const std::int32_t> columns = adjacency.RowColumns(k);
        const std::span<std::uint8_t> values = adjacency.RowValues(k);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!rowMember || member[static_cast<std::size_t>(columns[c])] == 0) {
                values[c] = 0;
            }
        }
    }
}
