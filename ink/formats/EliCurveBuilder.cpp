/*
 * Collects positions, fits one smoothing spline to the x values and another to the y values, and
 * turns each pair of cubic pieces into points. Flatten drives this: FitPieces solves for the
 * coefficients, each piece becomes a Bezier curve, and Split and FlattenHalf halve it until it is
 * flat enough. Both fits must succeed before the first point is appended. The positions stay after
 * Flatten, so the caller has to call Clear before the next stretch.
 */
#include "ink/formats/EliCurveBuilder.h"

#include <cmath>

#include "ink/NumericConversions.h"

namespace {

constexpr double kSamePosition = 0.000001;
constexpr int kSplitDepth = 7;

struct Bezier {
    Point2d p0;
    Point2d p1;
    Point2d p2;
    Point2d p3;
};

Point2d Midpoint(const Point2d& a, const Point2d& b) { return Point2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5); }

// De Casteljau at t = 1/2.
void Split(const Bezier& curve, Bezier& left, Bezier& right)
{
    const Point2d p01 = Midpoint(curve.p0, curve.p1);
    const Point2d p12 = Midpoint(curve.p1, curve.p2);
    const Point2d p23 = Midpoint(curve.p2, curve.p3);
    const Point2d p012 = Midpoint(p01, p12);
    const Point2d p123 = Midpoint(p12, p23);
    const Point2d middle = Midpoint(p012, p123);
    left = Bezier{curve.p0, p01, p012, middle};
    right = Bezier{middle, p123, p23, curve.p3};
}

void Append(InkStroke& stroke, const Point2d& point)
{
    stroke.path.points.push_back(Point{SaturatingToInt(point.x), SaturatingToInt(point.y)});
}

// A Bezier curve lies within the hull of its control points, so when both inner ones are close to
// the segment p0-p3, the whole curve is too.
bool IsFlat(const Bezier& curve, double toleranceSquared)
{
    return SquaredSegmentDistance(curve.p1, curve.p0, curve.p3) < toleranceSquared &&
           SquaredSegmentDistance(curve.p2, curve.p0, curve.p3) < toleranceSquared;
}

// Appends only the end point, since the start was appended by whatever came before. Left goes
// before right to keep the points in drawing order. At depth 0 the curve is taken as it is, which
// bounds the recursion.
void FlattenHalf(const Bezier& curve, int depth, double toleranceSquared, InkStroke& stroke)
{
    if (depth > 0 && !IsFlat(curve, toleranceSquared)) {
        Bezier left;
        Bezier right;
        Split(curve, left, right);
        FlattenHalf(left, depth - 1, toleranceSquared, stroke);
        FlattenHalf(right, depth - 1, toleranceSquared, stroke);
        return;
    }
    Append(stroke, curve.p3);
}

}  // namespace

// Compares with the last kept position only, so a position that returns to an earlier place is
// kept.
void EliCurveBuilder::AddPoint(double x, double y)
{
    if (!xs_.empty() && std::fabs(xs_.back() - x) <= kSamePosition && std::fabs(ys_.back() - y) <= kSamePosition) {
        return;
    }
    xs_.push_back(x);
    ys_.push_back(y);
}

void EliCurveBuilder::Clear()
{
    xs_.clear();
    ys_.clear();
}

// The natural smoothing spline of the values: the interior second-derivative
// terms c solve a symmetric pentadiagonal system, eliminated in place without
// row exchanges; a zero or undefined pivot means no fit.
bool EliCurveBuilder::FitPieces(const std::vector<double>& values, std::vector<Cubic>& pieces)
{
    const std::size_t n = values.size();
    // Needs at least three values, or this wraps around; Flatten asks for four.
    const std::size_t m = n - 2;  // interior knots
    // A smoothing of 16 gives lambda 2, hence a diagonal of 76 and bands of -47 and 12. A
    // smoothing of 0 gives 4, 1 and 0, the plain interpolating spline.
    const double lambda = smoothing_ * smoothing_ / 128.0;
    const double diagonal = 4.0 + 36.0 * lambda;
    const double first = 1.0 - 24.0 * lambda;
    const double second = 6.0 * lambda;

    // Row i holds columns i - 2 to i + 2.
    band_.assign(m, BandRow{second, first, diagonal, first, second});
    rightSide_.resize(m);
    for (std::size_t k = 0; k < m; ++k) {
        rightSide_[k] = 3.0 * (values[k + 2] - 2.0 * values[k + 1] + values[k]);
    }
    for (std::size_t pivot = 0; pivot < m; ++pivot) {
        const double p = band_[pivot][2];
        // The NaN test is separate because NaN compares unequal to zero. Pivots depend only on the
        // smoothing and the count, not on the values, so x and y pass or fail alike.
        if (p == 0.0 || std::isnan(p)) {
            return false;
        }
        for (std::size_t below = 1; below <= 2 && pivot + below < m; ++below) {
            BandRow& row = band_[pivot + below];
            // The pivot column is entry 1 of the next row and entry 0 of the one after. Rows
            // further down have nothing in that column.
            const std::size_t at = 2 - below;  // the pivot column in that row
            const double factor = row[at] / p;
            if (factor == 0.0) {
                continue;
            }
            for (std::size_t column = 0; column <= 2 && at + column <= 4; ++column) {
                row[at + column] -= factor * band_[pivot][2 + column];
            }
            rightSide_[pivot + below] -= factor * rightSide_[pivot];
        }
    }
    // Unknown k belongs to knot k + 1. The two end terms stay 0, which makes the spline natural.
    std::vector<double> c(n, 0.0);
    for (std::size_t k = m; k-- > 0;) {
        double sum = rightSide_[k];
        // The last rows hold band entries that lie outside the matrix; these two tests keep them
        // out of the sum.
        if (k + 1 < m) {
            sum -= band_[k][3] * c[k + 2];
        }
        if (k + 2 < m) {
            sum -= band_[k][4] * c[k + 3];
        }
        c[k + 1] = sum / band_[k][2];
    }

    std::vector<double> a(n);
    // The smoothed values: each position is moved by the second difference of c. With lambda 0
    // they equal the input.
    a[0] = values[0] + 2.0 * lambda * (c[0] - c[1]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        a[k] = values[k] - 2.0 * lambda * (c[k - 1] - 2.0 * c[k] + c[k + 1]);
    }
    a[n - 1] = values[n - 1] - 2.0 * lambda * (c[n - 2] - c[n - 1]);

    pieces.resize(n - 1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // b is chosen so that a + b + c + d equals the next piece's a, leaving no gap between
        // pieces.
        pieces[k] = Cubic{a[k], a[k + 1] - a[k] - (2.0 * c[k] + c[k + 1]) / 3.0, c[k], (c[k + 1] - c[k]) / 3.0};
    }
    return true;
}

bool EliCurveBuilder::Flatten(InkStroke& stroke)
{
    if (xs_.size() < 4 || !FitPieces(xs_, xPieces_) || !FitPieces(ys_, yPieces_)) {
        return false;
    }
    for (std::size_t k = 0; k < xPieces_.size(); ++k) {
        const Cubic& x = xPieces_[k];
        const Cubic& y = yPieces_[k];
        // The cubic in Bezier form: the inner control points are a + b/3 and a + (2b + c)/3, and
        // the end is the value at t = 1.
        const Bezier curve{Point2d(x.a, y.a), Point2d(x.a + x.b / 3.0, y.a + y.b / 3.0),
                           Point2d(x.a + (2.0 * x.b + x.c) / 3.0, y.a + (2.0 * y.b + y.c) / 3.0),
                           Point2d(x.a + x.b + x.c + x.d, y.a + y.b + y.c + y.d)};
        // Later pieces start where the previous one ended, so only the first appends its start.
        if (k == 0) {
            Append(stroke, curve.p0);
        }
        if (IsFlat(curve, toleranceSquared_)) {
            Append(stroke, curve.p3);
            continue;
        }
        Bezier left;
        Bezier right;
        Split(curve, left, right);
        // This split plus seven more levels give at most 256 points for a piece.
        FlattenHalf(left, kSplitDepth, toleranceSquared_, stroke);
        FlattenHalf(right, kSplitDepth, toleranceSquared_, stroke);
    }
    return true;
}
