#pragma once

#include <array>
#include <optional>

#include "ink/Geometry.h"
#include "shapes/fits/PointMoments.h"

// Intersection of a x + b y + c = 0 and d x + e y + f = 0; nothing when parallel.
std::optional<Point2d> IntersectLines(double a, double b, double c, double d, double e, double f);

// The four corners of a four-line fit, in the order L0 x L3, L0 x L1, L2 x L1,
// L2 x L3.
using CornerPoints = std::array<Point2d, 4>;

// Four lines fitted together, lines 0 and 2 sharing one direction and lines 1
// and 3 another. Each side of the drawn outline feeds its own line index 0-3.
struct ParallelogramFit {
    double w0 = 0.0, sx0 = 0.0, sy0 = 0.0;
    double sxyA = 0.0, dxxA = 0.0;  // lines 0 and 2: sum of x y, sum of x^2 - y^2
    double w1 = 0.0, sx1 = 0.0, sy1 = 0.0;
    double sxyB = 0.0, dxxB = 0.0;  // lines 1 and 3
    double w2 = 0.0, sx2 = 0.0, sy2 = 0.0;
    double w3 = 0.0, sx3 = 0.0, sy3 = 0.0;

    void Clear() { *this = ParallelogramFit{}; }
    void AddMoments(int line, const PointMoments& moments);
    void AddPoint(int line, double x, double y, double weight);
    // Nothing when a line has no weight or two lines are parallel.
    std::optional<CornerPoints> Corners() const;
};

// Four lines of one rectangle: lines 1 and 3 are perpendicular to lines 0 and
// 2, so their points enter turned by 90 degrees, (x, y) stored as (y, -x), and
// all four share one direction in the sums.
struct RectangleFit {
    double w0 = 0.0, sx0 = 0.0, sy0 = 0.0;
    double sxy = 0.0, dxx = 0.0;  // all four lines, turned where needed
    double w1 = 0.0, sx1 = 0.0, sy1 = 0.0;
    double w2 = 0.0, sx2 = 0.0, sy2 = 0.0;
    double w3 = 0.0, sx3 = 0.0, sy3 = 0.0;

    void Clear() { *this = RectangleFit{}; }
    void AddMoments(int line, const PointMoments& moments);
    void AddPoint(int line, double x, double y, double weight);
    // Nothing when a line has no weight. With axisAligned the sides snap to the
    // nearer axis.
    std::optional<CornerPoints> Corners(bool axisAligned) const;
};
