#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ink/Geometry.h"
#include "ink/NumericConversions.h"
#include "shapes/PointArray.h"

// The number conventions every tidying step shares. Points are compared as whole
// numbers truncated toward zero, halves are floor halves, distances are the
// integer point distance, and curves are searched by sampling. The constants are
// the stored values the results depend on bit for bit, not exact fractions of pi.

inline constexpr double kQuarterTurn = 1.570796327;
inline constexpr double kFullTurn = 6.283185307;
// kFullTurn / 128, the step of every outline search.
inline constexpr double kOutlineStep = 0.0490873852109375;
// The fraction of an arc's sweep one sample step covers (1/128).
inline constexpr double kArcSampleFraction = 0.0078125;
// Sampling loops advance by repeated addition, which gives 128 or 129 samples;
// the counter keeps a step below the last place of t from looping forever.
inline constexpr int kSampleCap = 129;
// The angle between an arrow head's wing and its shaft.
inline constexpr double kHeadAngle = 0.39;

// Truncation toward zero, saturating; a non-finite value becomes 0.
inline std::int32_t Trunc(double value)
{
    return SaturatingToInt(value);
}

// (a + b) >> 1, rounding toward minus infinity; the sum cannot overflow.
inline std::int32_t FloorHalf(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>((std::int64_t{a} + b) >> 1);
}

// a + b of whole numbers, saturating at the int range.
inline std::int32_t AddWhole(std::int32_t a, std::int32_t b)
{
    return SaturatingToInt(std::int64_t{a} + b);
}

inline std::int32_t SubtractWhole(std::int32_t a, std::int32_t b)
{
    return SaturatingToInt(std::int64_t{a} - b);
}

inline Point WholePoint(double x, double y)
{
    return {Trunc(x), Trunc(y)};
}

// The point stored at values i and i + 1 of a parameter vector.
inline Point WholePointAt(const std::vector<double>& values, std::size_t i)
{
    return {Trunc(values[i]), Trunc(values[i + 1])};
}

inline void StorePoint(std::vector<double>& values, std::size_t i, const Point& p)
{
    values[i] = p.x;
    values[i + 1] = p.y;
}

inline double Distance(const Point& a, const Point& b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// The point at parameter t of an ellipse whose rotation has the given sine and cosine.
inline Point2d EllipsePointAt(double cx, double cy, double a, double b, double sinAngle, double cosAngle, double t)
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {cx + a * c * cosAngle - b * s * sinAngle, cy + a * c * sinAngle + b * s * cosAngle};
}

// Its derivative with respect to t.
inline Point2d EllipseDerivativeAt(double a, double b, double sinAngle, double cosAngle, double t)
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {-a * s * cosAngle - b * c * sinAngle, -a * s * sinAngle + b * c * cosAngle};
}

// The seven values of an arc: the ellipse and the parameter range start to end.
struct ArcValues {
    double cx = 0.0;
    double cy = 0.0;
    double a = 0.0;
    double b = 0.0;
    double angle = 0.0;
    double start = 0.0;
    double end = 0.0;

    static ArcValues From(const std::vector<double>& values)
    {
        return {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
    }
    void StoreInto(std::vector<double>& values) const
    {
        values[0] = cx;
        values[1] = cy;
        values[2] = a;
        values[3] = b;
        values[4] = angle;
        values[5] = start;
        values[6] = end;
    }
    bool IsFinite() const
    {
        return std::isfinite(cx) && std::isfinite(cy) && std::isfinite(a) && std::isfinite(b) && std::isfinite(angle) &&
               std::isfinite(start) && std::isfinite(end);
    }
    Point2d PointAt(double t) const { return EllipsePointAt(cx, cy, a, b, std::sin(angle), std::cos(angle), t); }
    Point WholeAt(double t) const
    {
        const Point2d p = PointAt(t);
        return WholePoint(p.x, p.y);
    }
};
