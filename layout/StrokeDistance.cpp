#include "layout/StrokeDistance.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "ink/NumericConversions.h"
#include "layout/classifier/StrokeFeatures.h"

namespace {

constexpr double kOrderWeight = 0.4;

// The order term alone: StrokeDistance is never below it, because adding the
// other non-negative terms cannot lower a rounded sum.
double OrderDistance(std::int64_t gap)
{
    return std::sqrt(kOrderWeight * static_cast<double>(gap * gap));
}

}  // namespace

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
    const double d = MinPointDistance(a.points, b.points);
    const double straightness = IsStraightStroke(a) != IsStraightStroke(b) ? 0.2 : 0.0;
    const std::int64_t gap = std::int64_t{i} - j;
    return std::sqrt(0.00024 * d + straightness + kOrderWeight * static_cast<double>(gap * gap));
}

bool BuildAdjacency(InkGroupSet& set, SquareMatrix<std::uint8_t>& adjacency,
                    std::span<const std::int32_t> strokeToGroup, double threshold, StrokeRecordArray& strokes)
{
    const auto n = static_cast<std::int32_t>(strokes.size());
    try {
        SquareMatrix<std::uint8_t> table(n, 0);
        for (std::int32_t i = 0; i < n; ++i) {
            table(i, i) = 1;
            // Strokes written far apart are never adjacent: once the order term
            // alone exceeds the threshold, so does every later pair's distance.
            for (std::int32_t j = i + 1; j < n && !(OrderDistance(j - i) > threshold); ++j) {
                const auto si = static_cast<std::size_t>(i);
                const auto sj = static_cast<std::size_t>(j);
                if (!(StrokeDistance(strokes[si], i, strokes[sj], j) > threshold)) {
                    table(i, j) = 1;
                    table(j, i) = 1;
                }
            }
        }
        adjacency = std::move(table);
    } catch (const std::bad_alloc&) {
        return false;
    }
    LinkGroups(set, adjacency, strokeToGroup, strokes);
    return true;
}

void LinkGroups(InkGroupSet& set, const SquareMatrix<std::uint8_t>& adjacency,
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
            for (std::int32_t p = 0; p < n; ++p) {
                if (p == s || adjacency(s, p) != 1) {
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

void RestrictAdjacency(const InkGroupSet& set, SquareMatrix<std::uint8_t>& adjacency)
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
    for (std::int32_t k = 0; k < n; ++k) {
        if (member[static_cast<std::size_t>(k)] != 0) {
            continue;
        }
        // A non-member's row and column clear every pair it takes part in,
        // member or not, and its diagonal.
        for (std::int32_t j = 0; j < n; ++j) {
            adjacency(k, j) = 0;
            adjacency(j, k) = 0;
        }
    }
}
