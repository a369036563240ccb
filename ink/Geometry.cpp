/*
 * Implements point arithmetic, growing boxes and page rotation. Boxes start inverted and grow
 * through Include, and IntRect::Rotate relies on RotatePoint for both of its corners.
 */
#include "ink/Geometry.h"

#include <algorithm>
#include <cmath>

#include "ink/NumericConversions.h"

Point2d AddPoint2d(const Point2d& a, const Point2d& b)
{
    return {a.x + b.x, a.y + b.y};
}

Point2d SubtractPoint2d(const Point2d& a, const Point2d& b)
{
    return {a.x - b.x, a.y - b.y};
}

double SquaredDistance2d(const Point2d& a, const Point2d& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

double SquaredSegmentDistance(Point2d p, Point2d a, Point2d b)
{
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double apx = p.x - a.x;
    const double apy = p.y - a.y;
    // The projection of p onto the segment, scaled by the squared length so no division is needed
    // yet. Zero or less means a is nearest, which also catches a = b before the division below.
    const double t = abx * apx + aby * apy;
    if (t <= 0.0) {
        return apx * apx + apy * apy;
    }
    const double squaredLength = abx * abx + aby * aby;
    if (squaredLength > t) {
        // The foot of the perpendicular lies inside the segment, so the distance is cross /
        // length. For p (3,4), a (0,0), b (10,0): t is 30, cross is -40, and 1600 / 100 gives 16.
        const double cross = apx * aby - apy * abx;
        return cross * cross / squaredLength;
    }
    return SquaredDistance2d(p, b);
}

void Box2d::Include(const Point2d& point)
{
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
}

void IntRect::Include(std::int32_t x, std::int32_t y)
{
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
}

bool IntRect::ContainsPoint(const Point& point) const
{
    return left <= point.x && point.x <= right && top <= point.y && point.y <= bottom;
}

bool IntRect::ContainsRect(const IntRect& other) const
{
    // Two opposite corners suffice because the edges are parallel to the axes.
    return ContainsPoint({other.left, other.top}) && ContainsPoint({other.right, other.bottom});
}

void IntRect::Rotate(std::int32_t width, std::int32_t height, int angle)
{
    const Point first = RotatePoint({left, top}, width, height, angle);
    const Point second = RotatePoint({right, bottom}, width, height, angle);
    // A turn changes which corner is left or top, so the edges are sorted again. On a 100 by 200
    // page, 90 degrees takes (10,20)-(30,40) to (179,10) and (159,30), giving left 159 and right
    // 179.
    left = std::min(first.x, second.x);
    top = std::min(first.y, second.y);
    right = std::max(first.x, second.x);
    bottom = std::max(first.y, second.y);
}

double IntRect::DiagonalLength() const
{
    if (left > right) {
        return 0.0;
    }
    // Widened before subtracting, since the difference of two 32-bit edges may not fit in 32 bits.
    return std::sqrt(SquaredLength(std::int64_t{right} - left, std::int64_t{bottom} - top));
}

Point RotatePoint(const Point& point, std::int32_t width, std::int32_t height, int angle)
{
    // Formed in 64 bits and saturated, so wild coordinates cannot overflow.
    const std::int64_t x = point.x;
    const std::int64_t y = point.y;
    // Coordinates run from 0 to size - 1, hence the - 1: on a 100 by 200 page the origin goes to
    // (199,0), (99,199) or (0,99) for 90, 180 or 270.
    switch (angle) {
    case 90:
        return {SaturatingToInt(std::int64_t{height} - 1 - y), point.x};
    case 180:
        return {SaturatingToInt(std::int64_t{width} - 1 - x), SaturatingToInt(std::int64_t{height} - 1 - y)};
    case 270:
        return {point.y, SaturatingToInt(std::int64_t{width} - 1 - x)};
    default:
        return point;
    }
}
