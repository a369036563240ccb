/*
 * Accumulates weighted sums from points and polylines and derives the best line's angle and
 * equation, and the spread about the mean, from those sums. Nothing derived is stored, so adding
 * and querying can alternate freely once w is above zero. AddPolyline has an SSE2 path and a plain
 * one, which must agree bit for bit.
 */
#include "shapes/fits/PointMoments.h"

#include <cassert>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A point weighs 1 while a segment weighs its length, so in mixed sums one point counts as much as
// one unit of ink length.
void PointMoments::AddPoint(double x, double y)
{
    w += 1.0;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
}

void PointMoments::AddPolyline(const Point* points, int count)
{
#if defined(__SSE2__)
    // The x and y terms of each segment side by side (sx with sy, sxx with
    // syy), each lane doing AddSegment's operations in its order: one
    // division by 3 for two, where the divider is what the sums wait on.
    double sumW = w;
    double sumXy = sxy;
    // _mm_set_pd takes the high lane first: x lands in lane 0 and y in lane 1, the order in which
    // the lanes are read back below.
    __m128d sums = _mm_set_pd(sy, sx);
    __m128d squares = _mm_set_pd(syy, sxx);
    const __m128d half = _mm_set1_pd(0.5);  // halving is exact: as AddSegment's / 2.0
    const __m128d three = _mm_set1_pd(3.0);
    for (int i = 1; i < count; ++i) {
        const double x1 = points[i - 1].x;
        const double y1 = points[i - 1].y;
        const double x2 = points[i].x;
        const double y2 = points[i].y;
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0.0) {
            continue;
        }
        const __m128d from = _mm_set_pd(y1, x1);
        const __m128d to = _mm_set_pd(y2, x2);
        const __m128d lengths = _mm_set1_pd(length);
        sumW += length;
        sums = _mm_add_pd(sums, _mm_mul_pd(_mm_mul_pd(lengths, _mm_add_pd(from, to)), half));
        const __m128d quadratic =
            _mm_add_pd(_mm_add_pd(_mm_mul_pd(from, from), _mm_mul_pd(from, to)), _mm_mul_pd(to, to));
        // A segment from x = 0 to x = 3 along the x axis adds 3 * 9 / 3 = 9 to sxx, the integral
        // of x squared over it.
        squares = _mm_add_pd(squares, _mm_div_pd(_mm_mul_pd(lengths, quadratic), three));
        sumXy += length * (2.0 * x1 * y1 + x2 * y1 + x1 * y2 + 2.0 * x2 * y2) / 6.0;
    }
    w = sumW;
    sxy = sumXy;
    alignas(16) double lanes[2];
    _mm_store_pd(lanes, sums);
    sx = lanes[0];
    sy = lanes[1];
    _mm_store_pd(lanes, squares);
    sxx = lanes[0];
    syy = lanes[1];
#else
    for (int i = 1; i < count; ++i) {
        AddSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
#endif
}

double PointMoments::MeanX() const
{
    assert(w > 0.0);
    return sx / w;
}

double PointMoments::MeanY() const
{
    assert(w > 0.0);
    return sy / w;
}

// Both atan2 arguments carry the same factor w * w, so no division is needed. Points (0, 0) and
// (0, 2) give atan2(0, -4) = pi, halved to pi/2: a vertical line.
double PointMoments::Orientation() const
{
    return 0.5 * std::atan2(2.0 * (w * sxy - sx * sy), w * (sxx - syy) + sy * sy - sx * sx);
}

PointMoments::Line PointMoments::LineEquation() const
{
    const double t = Orientation();
    const double s = std::sin(t);
    const double c = std::cos(t);
    // (-s, c) is a unit normal, so the equation's left side is a signed distance; the last term
    // makes it zero at the mean.
    return {-s, c, s * MeanX() - c * MeanY()};
}

double PointMoments::VarianceY() const
{
    assert(w > 0.0);
    return (w * syy - sy * sy) / (w * w);
}

// Compares the two variances, both scaled by w * w; a tie counts as not vertical.
bool PointMoments::IsMostlyVertical() const
{
    return w * syy - sy * sy > w * sxx - sx * sx;
}
