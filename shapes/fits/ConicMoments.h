#pragma once

#include <array>
#include <optional>
#include <span>

// Weighted sums of a point set up to fourth order, from which a direct
// least-squares ellipse is fitted. Segments enter as exact integrals over their
// arc length. Callers move the coordinates to a nearby origin first to keep the
// sums well conditioned.
struct ConicMoments {
    double w = 0.0;
    double x = 0.0;
    double y = 0.0;
    double xx = 0.0;
    double xy = 0.0;
    double yy = 0.0;
    double xxx = 0.0;
    double xxy = 0.0;
    double xyy = 0.0;
    double yyy = 0.0;
    double x4 = 0.0;
    double x3y = 0.0;
    double x2y2 = 0.0;
    double xy3 = 0.0;
    double y4 = 0.0;

    void Clear() { *this = ConicMoments{}; }
    void AddPoint(double px, double py);
    void AddWeightedPoint(double px, double py, double weight);
    void AddSegment(double x1, double y1, double x2, double y2);
    void AddWeightedSegment(double x1, double y1, double x2, double y2, double weight);

    // A segment's length and its integrals of x, y, xx, ... y4 (in member
    // order), for fits that add the same segments again under other weights.
    struct Segment {
        double length;
        std::array<double, 14> integrals;
    };
    static Segment Integrate(double x1, double y1, double x2, double y2);
    // Integrate of two segments at once, each with the same bits as alone.
    struct SegmentEnds {
        double x1;
        double y1;
        double x2;
        double y2;
    };
    static void IntegrateTwo(const SegmentEnds& first, const SegmentEnds& second, Segment& firstOut,
                             Segment& secondOut);
    // The same sums as AddWeightedSegment on the segment's points.
    void AddWeightedSegment(const Segment& segment, double weight);
    // AddWeightedSegment for each segment in order, with weights[i] (1 for
    // every segment without weights): the same sums in the same order.
    void AddWeightedSegments(std::span<const Segment> segments, std::span<const double> weights = {});

    // a is the semi-axis along `angle`, b the other one; they are not ordered by
    // size. error is the fit's algebraic residual.
    struct Ellipse {
        double cx;
        double cy;
        double a;
        double b;
        double angle;
        double error;
    };
    // Nothing when the system is singular, the cubic has no usable roots or no
    // root gives an ellipse with positive semi-axes.
    std::optional<Ellipse> FitEllipse() const;
};
