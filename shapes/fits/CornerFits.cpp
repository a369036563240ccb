/*
 * Finds the corners of a parallelogram or rectangle from running sums, without storing the points.
 * Each of the four lines has its own weight and first-order sums, while second-order sums are
 * pooled over the lines that share a direction. Corners takes the least-squares angle from the
 * pooled sums, puts each line through its own weighted mean and intersects neighbouring lines. It
 * leaves the sums unchanged, so more points can follow.
 */
#include "shapes/fits/CornerFits.h"

#include <cmath>

std::optional<Point2d> IntersectLines(double a, double b, double c, double d, double e, double f)
{
    // The determinant of the two equations. Only an exact zero counts as parallel, so nearly
    // parallel lines give a point very far away.
    const double g = b * d - a * e;
    if (g == 0.0) {
        return std::nullopt;
    }
    return Point2d{(e * c - b * f) / g, (a * f - d * c) / g};
}

namespace {

struct LineSums {
    double* w;
    double* sx;
    double* sy;
};

// Both fits keep the same four per-line sums.
template <typename Fit>
LineSums SumsOf(Fit& fit, int line)
{
    switch (line) {
    case 0:
        return {&fit.w0, &fit.sx0, &fit.sy0};
    case 1:
        return {&fit.w1, &fit.sx1, &fit.sy1};
    case 2:
        return {&fit.w2, &fit.sx2, &fit.sy2};
    default:
        return {&fit.w3, &fit.sx3, &fit.sy3};
    }
}

// A line sin(theta) x + cos(theta) y + t = 0 of a pair sharing one direction.
struct FittedLine {
    double a;
    double b;
    double c;
};

// Minimises the weighted squared distances of the points to their own line of the pair. The terms
// divided by w centre each line on its mean, so the gap between the lines does not tilt the angle.
// Points (0, 0), (2, 0) on one line and (0, 1), (2, 1) on the other give 0.5 * atan2(0, 4) = 0,
// two horizontal lines.
double PairAngle(double wFirst, double sxFirst, double syFirst, double wSecond, double sxSecond, double sySecond,
                 double sxy, double dxx)
{
    return 0.5 * std::atan2(2.0 * (sxFirst * syFirst / wFirst + sxSecond * sySecond / wSecond - sxy),
                            (syFirst * syFirst / wFirst + sySecond * sySecond / wSecond) -
                                (sxFirst * sxFirst / wFirst + sxSecond * sxSecond / wSecond) + dxx);
}

// With the angle fixed, the best offset puts the line through its weighted mean; w must not be
// zero.
FittedLine LineAt(double theta, double w, double sx, double sy)
{
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    return {s, c, -(c * sy + s * sx) / w};
}

}  // namespace

void ParallelogramFit::AddMoments(int line, const PointMoments& moments)
{
    const LineSums sums = SumsOf(*this, line);
    *sums.w += moments.w;
    *sums.sx += moments.sx;
    *sums.sy += moments.sy;
    double& sxy = (line == 0 || line == 2) ? sxyA : sxyB;
    double& dxx = (line == 0 || line == 2) ? dxxA : dxxB;
    sxy += moments.sxy;
    dxx += moments.sxx - moments.syy;
}

void ParallelogramFit::AddPoint(int line, double x, double y, double weight)
{
    const LineSums sums = SumsOf(*this, line);
    *sums.w += weight;
    *sums.sx += weight * x;
    *sums.sy += weight * y;
    double& sxy = (line == 0 || line == 2) ? sxyA : sxyB;
    double& dxx = (line == 0 || line == 2) ? dxxA : dxxB;
    sxy += weight * x * y;
    dxx += weight * (x * x - y * y);
}

std::optional<CornerPoints> ParallelogramFit::Corners() const
{
    if (w0 == 0.0 || w1 == 0.0 || w2 == 0.0 || w3 == 0.0) {
        return std::nullopt;
    }
    const double thetaA = PairAngle(w0, sx0, sy0, w2, sx2, sy2, sxyA, dxxA);
    const double thetaB = PairAngle(w1, sx1, sy1, w3, sx3, sy3, sxyB, dxxB);
    const FittedLine lines[4] = {LineAt(thetaA, w0, sx0, sy0), LineAt(thetaB, w1, sx1, sy1),
                                 LineAt(thetaA, w2, sx2, sy2), LineAt(thetaB, w3, sx3, sy3)};
    // Each corner pairs one line of each direction, and successive corners share a line, so they
    // go round the outline.
    const int pairs[4][2] = {{0, 3}, {0, 1}, {2, 1}, {2, 3}};
    CornerPoints corners;
    for (int i = 0; i < 4; ++i) {
        const FittedLine& p = lines[pairs[i][0]];
        const FittedLine& q = lines[pairs[i][1]];
        const std::optional<Point2d> corner = IntersectLines(p.a, p.b, p.c, q.a, q.b, q.c);
        if (!corner) {
            return std::nullopt;
        }
        corners[i] = *corner;
    }
    return corners;
}

void RectangleFit::AddMoments(int line, const PointMoments& moments)
{
    const LineSums sums = SumsOf(*this, line);
    *sums.w += moments.w;
    // Turning (x, y) into (y, -x) flips the sign of both x * y and x^2 - y^2, hence the
    // subtractions.
    if (line == 1 || line == 3) {
        *sums.sx += moments.sy;
        *sums.sy -= moments.sx;
        sxy -= moments.sxy;
        dxx -= moments.sxx - moments.syy;
    } else {
        *sums.sx += moments.sx;
        *sums.sy += moments.sy;
        sxy += moments.sxy;
        dxx += moments.sxx - moments.syy;
    }
}

void RectangleFit::AddPoint(int line, double x, double y, double weight)
{
    const LineSums sums = SumsOf(*this, line);
    *sums.w += weight;
    if (line == 1 || line == 3) {
        *sums.sx += weight * y;
        *sums.sy -= weight * x;
        sxy -= weight * x * y;
        dxx -= weight * (x * x - y * y);
    } else {
        *sums.sx += weight * x;
        *sums.sy += weight * y;
        sxy += weight * x * y;
        dxx += weight * (x * x - y * y);
    }
}

std::optional<CornerPoints> RectangleFit::Corners(bool axisAligned) const
{
    if (w0 == 0.0 || w1 == 0.0 || w2 == 0.0 || w3 == 0.0) {
        return std::nullopt;
    }
    const double w[4] = {w0, w1, w2, w3};
    const double sx[4] = {sx0, sx1, sx2, sx3};
    const double sy[4] = {sy0, sy1, sy2, sy3};
    double crossSum = 0.0;
    double sySquares = 0.0;
    double sxSquares = 0.0;
    for (int k = 0; k < 4; ++k) {
        crossSum += sx[k] * sy[k] / w[k];
        sySquares += sy[k] * sy[k] / w[k];
        sxSquares += sx[k] * sx[k] / w[k];
    }
    const double theta = 0.5 * std::atan2(2.0 * (crossSum - sxy), sySquares - sxSquares + dxx);

    double nA = -std::sin(theta);
    double nC = -std::cos(theta);
    if (axisAligned) {
        // Snapping comes before d is computed, so a snapped side lies at its points' mean
        // coordinate. The normal's sign does not affect the corners, as d changes sign with it.
        if (std::fabs(std::cos(theta)) <= std::fabs(std::sin(theta))) {
            nA = -std::sin(theta) > 0.0 ? 1.0 : -1.0;
            nC = 0.0;
        } else {
            nA = 0.0;
            nC = -std::cos(theta) > 0.0 ? 1.0 : -1.0;
        }
    }
    double d[4];
    for (int k = 0; k < 4; ++k) {
        d[k] = (nA * sx[k] + nC * sy[k]) / w[k];
    }
    // Lines 0 and 2: nA x + nC y = dk; lines 1 and 3: -nC x + nA y = dk.
    auto corner = [&](int first, int second) {
        // The normal has unit length and the lines are perpendicular, so nothing is divided and no
        // parallel case arises. At theta 0, nC is -1; sides y = 0 and x = 4 have d 0 and 4 and
        // meet at (4, 0).
        return Point2d{nA * d[first] - nC * d[second], nC * d[first] + nA * d[second]};
    };
    return CornerPoints{corner(0, 3), corner(0, 1), corner(2, 1), corner(2, 3)};
}
