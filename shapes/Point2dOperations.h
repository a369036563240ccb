#pragma once

#include <cmath>

#include "ink/Geometry.h"

// Small vector operations on recognised geometry, for the shape fits.

inline double Square(double value)
{
    return value * value;
}

inline Point2d DividePoint2d(const Point2d& point, double divisor)
{
    return {point.x / divisor, point.y / divisor};
}

// The length of the point taken as a vector.
inline double Point2dLength(const Point2d& vector)
{
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

inline double Dot2d(const Point2d& a, const Point2d& b)
{
    return a.x * b.x + a.y * b.y;
}

inline double Cross2d(const Point2d& a, const Point2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The signed angle that turns `from` onto `to`, atan2(cross, dot).
inline double AngleBetween(const Point2d& from, const Point2d& to)
{
    return std::atan2(Cross2d(from, to), Dot2d(from, to));
}
