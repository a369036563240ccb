/*
 * Fits an ellipse to strokes in two passes over their segments. The first pass weights segments by
 * length alone; the second also weights each by a factor taken from the first ellipse. Both work
 * relative to (x0, y0), and take adds that origin back to the centre.
 */
#pragma once

#include <cmath>
#include <vector>

#include "tests/shapes/fits/ReferenceConicMoments.h"
#include "shapes/fits/ConicMoments.h"
#include "shapes/PointArray.h"

// EllipseShape::FitToStrokes as first written (each pass integrating every
// segment afresh), kept to prove that the faster form gives the same bits.
namespace reference {

struct EllipseFit {
    double cx = 0.0;
    double cy = 0.0;
    double a = 1.0;
    double b = 1.0;
    double angle = 0.0;
};

// If the first fit fails, e is unchanged. If the second fails, the result is false but e already
// holds the first ellipse.
inline bool FitEllipseToStrokes(EllipseFit& e, const std::vector<PointArray>& strokes, double x0, double y0)
{
    ConicMoments moments;
    for (const PointArray& stroke : strokes) {
        for (int i = 1; i < stroke.count; ++i) {
            AddWeightedSegment(moments, stroke[i - 1].x - x0, stroke[i - 1].y - y0, stroke[i].x - x0,
                               stroke[i].y - y0, 1.0);
        }
    }
    auto take = [&](const auto& fit) {
        e.cx = fit.cx + x0;
        e.cy = fit.cy + y0;
        e.a = fit.a;
        e.b = fit.b;
        e.angle = fit.angle;
    };
    const auto first = moments.FitEllipse();
    if (!first) {
        return false;
    }
    take(*first);

    const double cosA = std::cos(e.angle);
    const double sinA = std::sin(e.angle);
    ConicMoments weighted;
    for (const PointArray& stroke : strokes) {
        for (int i = 1; i < stroke.count; ++i) {
            const Point& p = stroke[i - 1];
            const Point& q = stroke[i];
            // Converting before the addition keeps the sum of two large int coordinates from
            // overflowing.
            const double mx = (static_cast<double>(p.x) + q.x) / 2.0 - e.cx;
            const double my = (static_cast<double>(p.y) + q.y) / 2.0 - e.cy;
            const double u = mx * cosA + my * sinA;
            const double v = my * cosA - mx * sinA;
            // The distance from the centre cancels out, so only the direction counts. With a = 2
            // and b = 1 the weight is 1 along the a axis and 0.25 along the b axis.
            const double weight = (u * u + v * v) / (v * v * e.a * e.a + u * u * e.b * e.b);
            AddWeightedSegment(weighted, p.x - x0, p.y - y0, q.x - x0, q.y - y0, weight);
        }
    }
    const auto second = weighted.FitEllipse();
    if (!second) {
        return false;
    }
    take(*second);
    return true;
}

}  // namespace reference
