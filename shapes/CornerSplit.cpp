/*
 * Cuts strokes into pieces at their corners: SimplifyPolyline picks the point indices that survive
 * the tolerance, and each run between two survivors becomes one piece. Strokes are walked from the
 * last to the first, while the pieces within a stroke run forward.
 */
#include "shapes/CornerSplit.h"

#include <limits>

#include "shapes/PolylineSimplification.h"

namespace {

PointArray ViewOf(const std::vector<Point>& stroke)
{
    // Views hold an int count; a longer stroke is cut to it, as in the core.
    constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max());
    const int count = stroke.size() > kMaxCount ? std::numeric_limits<int>::max() : static_cast<int>(stroke.size());
    return {stroke.data(), count};
}

}  // namespace

LineFitList SplitAtCorners(const std::list<std::vector<Point>>& strokes, double tolerance)
{
    LineFitList pieces;
    std::vector<int> kept;
    for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
        const PointArray points = ViewOf(*stroke);
        if (points.count <= 2) {
            pieces.AddStroke(points);
            continue;
        }
        SimplifyPolyline(kept, points, tolerance);
        for (std::size_t k = 1; k < kept.size(); ++k) {
            // Neighbouring pieces share their corner point, hence the + 1: kept indices 0, 4, 9
            // give pieces of 5 and 6 points.
            pieces.AddStroke({points.points + kept[k - 1], kept[k] - kept[k - 1] + 1});
        }
    }
    return pieces;
}
