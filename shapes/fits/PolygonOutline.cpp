/*
 * Measures, tests and draws closed polygons given as their corners in order, keeping no state
 * between calls. Where sides are needed, the index wraps with (i + 1) % n, so the last corner
 * joins the first without being listed twice.
 */
#include "shapes/fits/PolygonOutline.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ink/Canvas.h"

// Without corners the result stays the largest double, so an empty outline is never the nearest.
double SquaredOutlineDistance(std::span<const Point2d> corners, Point2d p)
{
    double best = std::numeric_limits<double>::max();
    const std::size_t n = corners.size();
    for (std::size_t i = 0; i < n; ++i) {
        best = std::min(best, SquaredSegmentDistance(p, corners[i], corners[(i + 1) % n]));
    }
    return best;
}

Box2d CornerBoundingBox(std::span<const Point2d> corners)
{
    Box2d box;
    // Returning early matters: corners[0] and subspan(1) both need at least one corner.
    if (corners.empty()) {
        return box;
    }
    box = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point2d& corner : corners.subspan(1)) {
        box.Include(corner);
    }
    return box;
}

namespace {

int Sign(double value)
{
    return (value > 0.0) - (value < 0.0);
}

}  // namespace

// Takes the cross product of each side with the vector to p. For the square (0, 0), (2, 0), (2,
// 2), (0, 2), the point (3, 1) gives 2 on the first side and -4 on the second, so it is outside.
bool EdgeSignsAgree(std::span<const Point2d> corners, Point2d p)
{
    const std::size_t n = corners.size();
    int first = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2d& a = corners[i];
        const Point2d& b = corners[(i + 1) % n];
        const int sign = Sign((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
        if (i == 0) {
            first = sign;
        } else if (sign != first) {
            return false;
        }
    }
    // With no corners the loop never runs, and no point counts as inside.
    return n > 0;
}

bool CornersDistinct(std::span<const Point2d> corners)
{
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            if (corners[i] == corners[j]) {
                return false;
            }
        }
    }
    return true;
}

// The caller supplies 1 / n, such as 0.25 for four corners; it is not checked against the span's
// size.
Point2d CornerMean(std::span<const Point2d> corners, double reciprocalCount)
{
    Point2d sum;
    for (const Point2d& corner : corners) {
        sum = AddPoint2d(sum, corner);
    }
    return {sum.x * reciprocalCount, sum.y * reciprocalCount};
}

void DrawCornerPolygon(Canvas& canvas, std::span<const Point2d> corners)
{
    std::vector<PointF> points;
    points.reserve(corners.size());
    for (const Point2d& corner : corners) {
        points.push_back({static_cast<float>(corner.x), static_cast<float>(corner.y)});
    }
    canvas.DrawPolygon(points.data(), static_cast<int>(points.size()));
}
