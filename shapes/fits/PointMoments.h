#pragma once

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
    void AddSegment(double x1, double y1, double x2, double y2);
    void Add(const PointMoments& other);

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
    double LineResidual() const;
    double VarianceY() const;
    bool IsMostlyVertical() const;
};
