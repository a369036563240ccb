#include "layout/EndConnection.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "ink/NumericConversions.h"

namespace {

struct Vector64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Vector64 Difference(const Point& to, const Point& from)
{
    return {std::int64_t{to.x} - from.x, std::int64_t{to.y} - from.y};
}

// The direction at the first end points into the stroke, at the last end out
// of it; a corner index that is not a point gives the zero vector.
Vector64 EndDirection(const StrokeRecord& stroke, const StrokeEndCorners& corners, bool lastEnd)
{
    const std::int32_t count = stroke.Count();
    const std::int32_t corner = lastEnd ? corners.last : corners.first;
    if (corner < 0 || corner >= count) {
        return {};
    }
    const Point& cornerPoint = stroke.points[static_cast<std::size_t>(corner)];
    return lastEnd ? Difference(stroke.points.back(), cornerPoint) : Difference(cornerPoint, stroke.points.front());
}

double AngleTerm(const Vector64& u, const Vector64& v)
{
    const double uu = SquaredLength(u.x, u.y);
    const double vv = SquaredLength(v.x, v.y);
    if (uu == 0.0 || vv == 0.0) {
        return 0.0;
    }
    const double dot = DotProduct(u.x, u.y, v.x, v.y);
    return std::fabs(2.0 * (dot * dot) / (uu * vv) - 1.0);
}

// 3 when the ends meet, 3 ln(1 + x) / x with x = (d / 22)^4 otherwise.
double ProximityTerm(double squaredEndDistance)
{
    const double x = squaredEndDistance * squaredEndDistance * 4.2688340960316914e-6;
    return x == 0.0 ? 3.0 : 3.0 * std::log(1.0 + x) / x;
}

}  // namespace

double EndConnectionScore(const StrokeRecord& a, const StrokeRecord& b, std::int32_t i, std::int32_t j,
                          std::span<const StrokeEndCorners> endCorners)
{
    const auto cornerCount = static_cast<std::int64_t>(endCorners.size());
    if (a.points.empty() || b.points.empty() || i < 0 || j < 0 || i >= cornerCount || j >= cornerCount) {
        return 0.0;
    }
    // The pairs in this order; a later pair must be strictly nearer.
    const bool pairs[4][2] = {{false, false}, {false, true}, {true, false}, {true, true}};
    double nearest = 0.0;
    int chosen = -1;
    for (int pair = 0; pair < 4; ++pair) {
        const Point& endA = pairs[pair][0] ? a.points.back() : a.points.front();
        const Point& endB = pairs[pair][1] ? b.points.back() : b.points.front();
        const double d2 = SquaredLength(std::int64_t{endA.x} - endB.x, std::int64_t{endA.y} - endB.y);
        if (chosen < 0 || d2 < nearest) {
            nearest = d2;
            chosen = pair;
        }
    }
    const Vector64 u = EndDirection(a, endCorners[static_cast<std::size_t>(i)], pairs[chosen][0]);
    const Vector64 v = EndDirection(b, endCorners[static_cast<std::size_t>(j)], pairs[chosen][1]);
    return AngleTerm(u, v) + ProximityTerm(nearest);
}

bool EndScoreMatrix(const SparseSquareTable<std::uint8_t>& adjacency, std::span<const StrokeEndCorners> endCorners,
                    SparseSquareTable<double>& endScores, const StrokeRecordArray& strokes)
{
    const std::int32_t n = std::min(adjacency.Size(), static_cast<std::int32_t>(strokes.size()));
    // Calls back for every pair i < j < n that adjacency marks 1, i rising,
    // then j rising.
    const auto forEachPair = [&adjacency, n](auto&& visit) {
        for (std::int32_t i = 0; i < n; ++i) {
            const std::span<const std::int32_t> columns = adjacency.RowColumns(i);
            const std::span<const std::uint8_t> values = adjacency.RowValues(i);
            for (std::size_t k = 0; k < columns.size() && columns[k] < n; ++k) {
                if (columns[k] > i && values[k] == 1) {
                    visit(i, columns[k]);
                }
            }
        }
    };
    try {
        // The first pass counts each row's pairs, the second scores each pair
        // once and stores it in both rows: as i rises, row j receives its
        // columns below j before its own pass adds those above, so every row
        // fills in rising column order.
        std::vector<std::int32_t> rowLengths(static_cast<std::size_t>(std::max(n, 0)), 0);
        forEachPair([&rowLengths](std::int32_t i, std::int32_t j) {
            ++rowLengths[static_cast<std::size_t>(i)];
            ++rowLengths[static_cast<std::size_t>(j)];
        });
        SparseSquareTable<double> table(static_cast<std::int32_t>(strokes.size()), rowLengths);
        forEachPair([&](std::int32_t i, std::int32_t j) {
            const double score = EndConnectionScore(strokes[static_cast<std::size_t>(i)],
                                                    strokes[static_cast<std::size_t>(j)], i, j, endCorners);
            table.Put(i, j, score);
            table.Put(j, i, score);
        });
        endScores = std::move(table);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
