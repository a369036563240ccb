/*
 * Measures integer strokes: length, distance to a point, and the extremes on either side of a
 * line. The methods walk the view without changing it, and the free functions below them do the
 * arithmetic, widening to 64 bits before they subtract.
 */
#include "shapes/PointArray.h"

#include <cmath>
#include <limits>

#include "ink/NumericConversions.h"
#include "shapes/fits/PolylineSimplification.h"

bool PointArray::IsDot() const
{
    for (int i = 1; i < count; ++i) {
        // Comparing neighbours is enough: if no step moves, all points equal the first.
        if (PointsDiffer(points[i - 1], points[i])) {
            return false;
        }
    }
    return true;
}

double PointArray::Length() const
{
    double length = 0.0;
    for (int i = 1; i < count; ++i) {
        length += IntPointDistance(points[i - 1], points[i]);
    }
    return length;
}

bool PointArray::HasVertex(int x, int y) const
{
    // Looks at the stored points alone; a position on a segment between two of them does not
    // count.
    for (int i = 0; i < count; ++i) {
        if (points[i].x == x && points[i].y == y) {
            return true;
        }
    }
    return false;
}

double PointArray::SquaredDistanceTo(int x, int y) const
{
    const Point p{x, y};
    // A single point has no segment, so the loop below would leave best at the largest double.
    if (count == 1) {
        return SquaredDistance(p, points[0]);
    }
    double best = std::numeric_limits<double>::max();
    for (int i = 1; i < count; ++i) {
        const double d = SquaredDistanceToSegment(p, points[i - 1], points[i]);
        if (d < best) {
            best = d;
        }
    }
    return best;
}

void PointArray::TrackExtremeOffsets(ExtremeOffsets& offsets) const
{
    for (int i = 0; i < count; ++i) {
        const Point& p = points[i];
        // Cross product of the offset from the origin with the direction, so it is the signed
        // distance times the direction's length. With origin (0, 0) and direction (1, 0), the
        // point (3, 2) gives 3 * 0 - 2 * 1 = -2 and can only lower lo.
        const double s = (p.x - offsets.originX) * offsets.directionY - (p.y - offsets.originY) * offsets.directionX;
        // Strict: the first point reaching an extreme keeps it.
        if (s < offsets.lo) {
            offsets.lo = s;
            offsets.loPoint = p;
        }
        if (s > offsets.hi) {
            offsets.hi = s;
            offsets.hiPoint = p;
        }
    }
}

double SquaredDistance(const Point& a, const Point& b)
{
    return SquaredLength(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y);
}

double SquaredDistanceToSegment(const Point& p, const Point& a, const Point& b)
{
    // Measures to the nearer end when the foot of the perpendicular falls outside the segment, and
    // to a when a and b coincide.
    return SegmentDeviation(p, a, b);
}

bool PointsDiffer(const Point& a, const Point& b)
{
    return a.x != b.x || a.y != b.y;
}

double PointDistance(int x1, int y1, int x2, int y2)
{
    return std::sqrt(SquaredLength(std::int64_t{x1} - x2, std::int64_t{y1} - y2));
}

double IntPointDistance(const Point& a, const Point& b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

double TotalStrokeLength(const std::vector<PointArray>& strokes)
{
    double total = 0.0;
    for (const PointArray& stroke : strokes) {
        total += stroke.Length();
    }
    return total;
}
