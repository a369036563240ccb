#pragma once

#include <cassert>
#include <cmath>

#include "ink/Geometry.h"

// Weighted sums of a point set up to second order, with the best line through
// them. Segments enter as exact integrals over their arc length, so the density
// of the pen's samples does not bias the fit. The queries divide by w: callers
// ask only when w > 0.
struct PointMoments {
    double w = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;

    void Clear() { *this = PointMoments{}; }
    void AddPoint(double x, double y);
    // Inline, with LineResidual: the line fits and merges call them for every
    // segment and every pair of groups.
    void AddSegment(double x1, double y1, double x2, double y2)
    {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0.0) {
            return;
        }
        w += length;
        sx += length * (x1 + x2) / 2.0;
        sy += length * (y1 + y2) / 2.0;
        sxx += length * (x1 * x1 + x1 * x2 + x2 * x2) / 3.0;
        syy += length * (y1 * y1 + y1 * y2 + y2 * y2) / 3.0;
        sxy += length * (2.0 * x1 * y1 + x2 * y1 + x1 * y2 + 2.0 * x2 * y2) / 6.0;
    }
    // AddSegment for each pair of consecutive points, in order, with the same
    // bits.
    void AddPolyline(const Point* points, int count);
    void Add(const PointMoments& other)
    {
        w += other.w;
        sx += other.sx;
        sy += other.sy;
        sxx += other.sxx;
        syy += other.syy;
        sxy += other.sxy;
    }

    double MeanX() const;
    double MeanY() const;
    // Angle in radians of the principal axis.
    double Orientation() const;
    // The best line a x + b y + c = 0, through the mean.
    struct Line {
        double a;
        double b;
        double c;
    };
    Line LineEquation() const;
    // Mean squared distance to the best line (the covariance's smaller eigenvalue).
    double LineResidual() const
    {
        assert(w > 0.0);
        const double cxx = w * sxx - sx * sx;
        const double cyy = w * syy - sy * sy;
        const double cxy = w * sxy - sx * sy;
        return (cxx + cyy - std::sqrt((cxx - cyy) * (cxx - cyy) + 4.0 * cxy * cxy)) / (2.0 * w * w);
    }
    double VarianceY() const;
    bool IsMostlyVertical() const;
};
