/*
 * Fits an elliptical arc to strokes and returns an error that is lower for a closer match.
 * FitArcToStrokes fits the ellipse, resamples the ink, lets SetRangeFromSamples choose the stretch
 * of ellipse the ink covers, and then measures ink against arc in both directions. The helpers
 * write into the ArcShape passed in, so it may be changed even when the fit is rejected. Results
 * are compared bit for bit, so the order and grouping of the arithmetic must stay as they are.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "shapes/kinds/ArcShape.h"
#include "shapes/StrokeResampling.h"

// The arc fit's range search and error as first written (every ellipse point
// from its own cosine and sine, no early exit before the range), kept to prove
// that the faster form gives the same bits.
namespace reference {

constexpr double kArcTwoPi = 6.283185307179586;

// Here t is the ellipse's own parameter, not the direction seen from the centre. The point is
// built on the unrotated axes and then turned by the angle whose cosine and sine the caller passes
// in.
inline Point2d ArcPointAt(const EllipseShape& e, double t, double cosA, double sinA)
{
    const double cosT = std::cos(t);
    const double sinT = std::sin(t);
    return {e.cx + e.a * cosT * cosA - e.b * sinT * sinA, e.cy + e.a * cosT * sinA + e.b * sinT * cosA};
}

// Moves the ends to the nearest of 2 x count evenly spaced parameters from -pi up to just below
// pi. An end moves only if the new point is strictly nearer to its sample than the current one.
inline void RefineEnds(ArcShape& arc, Point2d firstSample, Point2d lastSample, int count)
{
    const double cosA = std::cos(arc.ellipse.angle);
    const double sinA = std::sin(arc.ellipse.angle);
    double startDistance = SquaredDistance2d(firstSample, ArcPointAt(arc.ellipse, arc.start, cosA, sinA));
    double endDistance = SquaredDistance2d(lastSample, ArcPointAt(arc.ellipse, arc.end, cosA, sinA));
    for (int i = -count; i < count; ++i) {
        const double t = i * std::numbers::pi / count;
        const Point2d q = ArcPointAt(arc.ellipse, t, cosA, sinA);
        const double toFirst = SquaredDistance2d(firstSample, q);
        if (toFirst < startDistance) {
            startDistance = toFirst;
            arc.start = t;
        }
        const double toLast = SquaredDistance2d(lastSample, q);
        if (toLast < endDistance) {
            endDistance = toLast;
            arc.end = t;
        }
    }
    // The ends were moved independently, so they can now be more than a turn apart or in reverse
    // order. A range of 7 becomes 7 - 2 pi, about 0.72. The short loop absorbs rounding.
    if (arc.end - arc.start > kArcTwoPi) {
        arc.start += (std::ceil((arc.end - arc.start) / kArcTwoPi) - 1.0) * kArcTwoPi;
        for (int i = 0; i < 2 && arc.end - arc.start > kArcTwoPi; ++i) {
            arc.start += kArcTwoPi;
        }
    }
    // The end has to lie after the start. From start 3 and end -3 the floor gives 0 and the loop
    // adds one turn, so the end becomes about 3.28. Equal ends become a full turn.
    if (arc.start >= arc.end) {
        arc.end += std::floor((arc.start - arc.end) / kArcTwoPi) * kArcTwoPi;
        for (int i = 0; i < 2 && arc.start >= arc.end; ++i) {
            arc.end += kArcTwoPi;
        }
    }
}

inline void SetRangeFromSamples(ArcShape& arc, const std::vector<Point2d>& samples)
{
    if (samples.empty()) {
        return;
    }
    const EllipseShape& e = arc.ellipse;
    const double cosA = std::cos(e.angle);
    const double sinA = std::sin(e.angle);
    std::vector<std::pair<double, int>> order;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double dx = samples[i].x - e.cx;
        const double dy = samples[i].y - e.cy;
        const double u = dx * cosA + dy * sinA;
        const double v = dy * cosA - dx * sinA;
        // With positive a and b this is the parameter t of the sample, atan2(v / b, u / a),
        // without the divisions.
        order.emplace_back(std::atan2(v * e.a, u * e.b), static_cast<int>(i));
    }
    std::sort(order.begin(), order.end());
    const int n = static_cast<int>(order.size());
    // The first candidate for the open part of the ellipse is the gap from the last parameter
    // round to the first.
    int first = order.front().second;
    int last = order.back().second;
    arc.start = order.front().first;
    arc.end = order.back().first;
    double maxGap =
        SquaredDistance2d(ArcPointAt(e, arc.end, cosA, sinA), ArcPointAt(e, arc.start, cosA, sinA));
    for (int k = n - 2; k >= 0; --k) {
        const double gap = SquaredDistance2d(ArcPointAt(e, order[k].first, cosA, sinA),
                                             ArcPointAt(e, order[k + 1].first, cosA, sinA));
        // The arc runs the long way round from behind the widest gap to its front, hence the added
        // turn. On a circle, parameters -3, -2.9, 2 and 3 have their widest gap between -2.9 and
        // 2, so the range becomes 2 to about 3.38. On a tie the gap found earlier stays.
        if (gap > maxGap) {
            maxGap = gap;
            arc.start = order[k + 1].first;
            arc.end = order[k].first + kArcTwoPi;
            first = order[k + 1].second;
            last = order[k].second;
        }
    }
    // A range above 6.0 leaves less than about 0.28 of the turn open, so it counts as a whole
    // ellipse and its ends are not refined.
    if (arc.end - arc.start > 6.0) {
        arc.start = 0.0;
        arc.end = kArcTwoPi;
        return;
    }
    RefineEnds(arc, samples[first], samples[last], 256);
}

// Needs n of at least 2 because of the division by n - 1. Both ends are included, and the points
// are evenly spaced in parameter, not in length.
inline std::vector<Point2d> Sample(const ArcShape& arc, int n)
{
    std::vector<Point2d> points;
    const double cosA = std::cos(arc.ellipse.angle);
    const double sinA = std::sin(arc.ellipse.angle);
    for (int i = 0; i < n; ++i) {
        const double fraction = static_cast<double>(i) / (n - 1);
        points.push_back(ArcPointAt(arc.ellipse, arc.start + (arc.end - arc.start) * fraction, cosA, sinA));
    }
    return points;
}

// ArcShape::FitToStrokes as first written.
inline double FitArcToStrokes(ArcShape& arc, const std::vector<PointArray>& strokes, double maxError, double x0,
                              double y0)
{
    constexpr double kRejected = RecognizedShape::kRejected;
    if (!arc.ellipse.FitToStrokes(strokes, x0, y0)) {
        return kRejected;
    }
    // Flat ellipses are charged once b / a falls below 0.2: a ratio of 0.1 costs 200 x 0.1 x 0.1 =
    // 2.
    const double shortfall = std::max(0.0, 0.2 - arc.ellipse.b / arc.ellipse.a);
    const double penalty = 200.0 * shortfall * shortfall;
    if (penalty > maxError) {
        return kRejected;
    }
    std::vector<Point2d> samples;
    if (!ResampleStrokes(strokes, samples, TotalStrokeLength(strokes) * 0.007142857142857143)) {
        return kRejected;
    }
    const int n = static_cast<int>(samples.size());
    if (n < 2) {
        return kRejected;
    }
    SetRangeFromSamples(arc, samples);
    const std::vector<Point2d> arcPoints = Sample(arc, n);
    double arcLength = 0.0;
    for (std::size_t i = 1; i < arcPoints.size(); ++i) {
        arcLength += std::sqrt(SquaredDistance2d(arcPoints[i - 1], arcPoints[i]));
    }
    // Dividing by the squared length and the point count keeps the error independent of drawing
    // size and sample count. The negated test below also turns away NaN.
    const double norm = arcLength * arcLength * n;
    if (!(norm > 0.0)) {
        return kRejected;
    }
    const double k1 = 4000.0 / norm;
    // The remaining error is divided by k1 to give the limit in the units of the distance sum.
    const double inkError = penalty + k1 * NearestSquaredDistanceSum(samples, arcPoints, n, (maxError - penalty) / k1);
    if (inkError > maxError) {
        return kRejected;
    }
    const double k2 = 7000.0 / norm;
    // The reverse direction charges for arc that has no ink near it. This sum is not compared with
    // maxError here.
    return inkError + k2 * NearestSquaredDistanceSum(arcPoints, samples, n, (maxError - inkError) / k2);
}

}  // namespace reference
