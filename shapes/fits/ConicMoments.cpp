#include "shapes/fits/ConicMoments.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double Binomial(int n, int k)
{
    double result = 1.0;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// Two doubles side by side. Each lane gets the scalar code's operations in the
// same order (no fused multiply-add on the baseline target), so each lane's
// result has the scalar result's bits.
typedef double DoublePair __attribute__((vector_size(16)));

// Powers 0 to 4 of a coordinate (or of a pair of them).
template <class T>
std::array<T, 5> PowersOf(T v)
{
    return {T{} + 1.0, v, v * v, v * v * v, v * v * v * v};
}

template <class T>
struct SegmentPowers {
    std::array<T, 5> x1;
    std::array<T, 5> x2;
    std::array<T, 5> y1;
    std::array<T, 5> y2;
};

// C(I,p) C(J,q) / C(I+J,p+q) for p = 0..I, q = 0..J, q running fastest.
template <int I, int J>
constexpr std::array<double, (I + 1) * (J + 1)> IntegralCoefficients()
{
    std::array<double, (I + 1) * (J + 1)> coefficients{};
    for (int p = 0; p <= I; ++p) {
        for (int q = 0; q <= J; ++q) {
            coefficients[p * (J + 1) + q] = Binomial(I, p) * Binomial(J, q) / Binomial(I + J, p + q);
        }
    }
    return coefficients;
}

// Integral over t in [0, 1] of x^I y^J along the segment, in closed form: the
// product of I + J linear factors integrates through the Beta function, giving
// sum over p, q of C(I,p) C(J,q) / C(n,p+q) x1^(I-p) x2^p y1^(J-q) y2^q / (n+1).
// The terms are summed in that (p, q) order, written out with the coefficients
// known at compile time: this is most of the conic fits' time.
template <int I, int J, class T, int... K>
T SegmentIntegral(const SegmentPowers<T>& s, std::integer_sequence<int, K...>)
{
    static constexpr std::array<double, sizeof...(K)> c = IntegralCoefficients<I, J>();
    constexpr int n = I + J;
    constexpr int columns = J + 1;
    T sum = T{};
    ((sum += c[K] * s.x1[I - K / columns] * s.x2[K / columns] * s.y1[J - K % columns] * s.y2[K % columns]), ...);
    return sum / (n + 1);
}

template <int I, int J, class T>
T SegmentIntegral(const SegmentPowers<T>& s)
{
    return SegmentIntegral<I, J>(s, std::make_integer_sequence<int, (I + 1) * (J + 1)>{});
}

// The 14 integrals in member order.
template <class T>
std::array<T, 14> SegmentIntegrals(T x1, T y1, T x2, T y2)
{
    const SegmentPowers<T> s{PowersOf(x1), PowersOf(x2), PowersOf(y1), PowersOf(y2)};
    return {SegmentIntegral<1, 0>(s), SegmentIntegral<0, 1>(s), SegmentIntegral<2, 0>(s), SegmentIntegral<1, 1>(s),
            SegmentIntegral<0, 2>(s), SegmentIntegral<3, 0>(s), SegmentIntegral<2, 1>(s), SegmentIntegral<1, 2>(s),
            SegmentIntegral<0, 3>(s), SegmentIntegral<4, 0>(s), SegmentIntegral<3, 1>(s), SegmentIntegral<2, 2>(s),
            SegmentIntegral<1, 3>(s), SegmentIntegral<0, 4>(s)};
}

double SegmentLength(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void ConicMoments::AddPoint(double px, double py)
{
    AddWeightedPoint(px, py, 1.0);
}

void ConicMoments::AddWeightedPoint(double px, double py, double weight)
{
    const double pxx = px * px;
    const double pyy = py * py;
    w += weight;
    x += weight * px;
    y += weight * py;
    xx += weight * pxx;
    xy += weight * px * py;
    yy += weight * pyy;
    xxx += weight * pxx * px;
    xxy += weight * pxx * py;
    xyy += weight * px * pyy;
    yyy += weight * pyy * py;
    x4 += weight * pxx * pxx;
    x3y += weight * pxx * px * py;
    x2y2 += weight * pxx * pyy;
    xy3 += weight * px * pyy * py;
    y4 += weight * pyy * pyy;
}

void ConicMoments::AddSegment(double x1, double y1, double x2, double y2)
{
    AddWeightedSegment(x1, y1, x2, y2, 1.0);
}

void ConicMoments::AddWeightedSegment(double x1, double y1, double x2, double y2, double weight)
{
    AddWeightedSegment(Integrate(x1, y1, x2, y2), weight);
}

ConicMoments::Segment ConicMoments::Integrate(double x1, double y1, double x2, double y2)
{
    return {SegmentLength(x1, y1, x2, y2), SegmentIntegrals(x1, y1, x2, y2)};
}

void ConicMoments::IntegrateTwo(const SegmentEnds& first, const SegmentEnds& second, Segment& firstOut,
                                Segment& secondOut)
{
    const std::array<DoublePair, 14> both =
        SegmentIntegrals(DoublePair{first.x1, second.x1}, DoublePair{first.y1, second.y1},
                         DoublePair{first.x2, second.x2}, DoublePair{first.y2, second.y2});
    firstOut.length = SegmentLength(first.x1, first.y1, first.x2, first.y2);
    secondOut.length = SegmentLength(second.x1, second.y1, second.x2, second.y2);
    for (std::size_t i = 0; i < both.size(); ++i) {
        firstOut.integrals[i] = both[i][0];
        secondOut.integrals[i] = both[i][1];
    }
}

void ConicMoments::AddWeightedSegment(const Segment& segment, double weight)
{
    const double l = segment.length * weight;
    const std::array<double, 14>& i = segment.integrals;
    w += l;
    x += l * i[0];
    y += l * i[1];
    xx += l * i[2];
    xy += l * i[3];
    yy += l * i[4];
    xxx += l * i[5];
    xxy += l * i[6];
    xyy += l * i[7];
    yyy += l * i[8];
    x4 += l * i[9];
    x3y += l * i[10];
    x2y2 += l * i[11];
    xy3 += l * i[12];
    y4 += l * i[13];
}

void ConicMoments::AddWeightedSegments(std::span<const Segment> segments, std::span<const double> weights)
{
    // The sums in pairs held in registers, in member order: (w, x), (y, xx),
    // ... Each sum still adds its own terms in segment order; w's term is
    // l * 1, which is l.
    DoublePair wx{w, x};
    DoublePair yXx{y, xx};
    DoublePair xyYy{xy, yy};
    DoublePair xxxXxy{xxx, xxy};
    DoublePair xyyYyy{xyy, yyy};
    DoublePair x4X3y{x4, x3y};
    DoublePair x2y2Xy3{x2y2, xy3};
    double last = y4;
    const bool weighted = !weights.empty();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const Segment& segment = segments[k];
        const double l = segment.length * (weighted ? weights[k] : 1.0);
        const std::array<double, 14>& i = segment.integrals;
        wx += l * DoublePair{1.0, i[0]};
        yXx += l * DoublePair{i[1], i[2]};
        xyYy += l * DoublePair{i[3], i[4]};
        xxxXxy += l * DoublePair{i[5], i[6]};
        xyyYyy += l * DoublePair{i[7], i[8]};
        x4X3y += l * DoublePair{i[9], i[10]};
        x2y2Xy3 += l * DoublePair{i[11], i[12]};
        last += l * i[13];
    }
    w = wx[0];
    x = wx[1];
    y = yXx[0];
    xx = yXx[1];
    xy = xyYy[0];
    yy = xyYy[1];
    xxx = xxxXxy[0];
    xxy = xxxXxy[1];
    xyy = xyyYyy[0];
    yyy = xyyYyy[1];
    x4 = x4X3y[0];
    x3y = x4X3y[1];
    x2y2 = x2y2Xy3[0];
    xy3 = x2y2Xy3[1];
    y4 = last;
}

namespace {

using Vector3 = std::array<double, 3>;

double Dot(const Vector3& a, const Vector3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The constant, x and y coefficients that best accompany a unit coefficient of
// one quadratic monomial.
struct Elimination {
    double f;
    double d;
    double e;
};

}  // namespace

// Direct least squares under the ellipse constraint 4 A C - B^2 = 1: the linear
// coefficients are eliminated first, and the remaining 3 x 3 eigenproblem is
// solved through its characteristic cubic by the trigonometric method.
std::optional<ConicMoments::Ellipse> ConicMoments::FitEllipse() const
{
    // Cofactors of the linear block [[W, X, Y], [X, XX, XY], [Y, XY, YY]].
    const double c00 = xx * yy - xy * xy;
    const double c01 = y * xy - x * yy;
    const double c02 = x * xy - y * xx;
    const double c11 = w * yy - y * y;
    const double c12 = x * y - w * xy;
    const double c22 = w * xx - x * x;
    const double m = -(xx * c11 + xy * c12 + x * c01);
    if (m == 0.0) {
        return std::nullopt;
    }

    // Columns (sum of q, sum of q x, sum of q y) for q = x^2, x y, y^2.
    const std::array<Vector3, 3> column = {Vector3{xx, xxx, xxy}, Vector3{xy, xxy, xyy}, Vector3{yy, xyy, yyy}};
    std::array<Elimination, 3> elimination{};
    for (int q = 0; q < 3; ++q) {
        elimination[q] = {Dot({c00, c01, c02}, column[q]) / m, Dot({c01, c11, c12}, column[q]) / m,
                          Dot({c02, c12, c22}, column[q]) / m};
    }

    // Reduced scatter: fourth-order sums plus the eliminated linear part.
    const double quartic[3][3] = {{x4, x3y, x2y2}, {x3y, x2y2, xy3}, {x2y2, xy3, y4}};
    double reduced[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int q = 0; q < 3; ++q) {
            reduced[r][q] = quartic[r][q] + column[r][0] * elimination[q].f + column[r][1] * elimination[q].d +
                            column[r][2] * elimination[q].e;
        }
    }

    // The inverse of the constraint matrix applied to the reduced scatter.
    const double L = reduced[2][0] / 2.0, N = reduced[2][1] / 2.0, R = reduced[2][2] / 2.0;
    const double P = -reduced[1][0], H = -reduced[1][1], S = -reduced[1][2];
    const double Q = reduced[0][0] / 2.0, O = reduced[0][1] / 2.0, G = reduced[0][2] / 2.0;

    const double mu = (L + H + G) / 3.0;
    const double c2 = (L * H - N * P) + (L * G - R * Q) + (H * G - S * O);
    const double det = L * (H * G - S * O) - N * (P * G - S * Q) + R * (P * O - H * Q);
    const double u = mu * mu - c2 / 3.0;
    if (!(u > 0.0)) {
        return std::nullopt;
    }
    const double rho = 2.0 * std::sqrt(u);
    const double v = ((2.0 * mu * mu - c2) * mu + det) / (u * rho);
    // Written as the negated range so that a NaN fails too.
    if (!(v >= -1.0 && v <= 1.0)) {
        return std::nullopt;
    }
    const double phi = std::acos(v) / 3.0;

    constexpr double kThirdTurn = 2.0943951023931957;
    for (int root = 0; root < 3; ++root) {
        const double lambda = mu + rho * std::cos(phi + root * kThirdTurn);
        // Eigenvector: the cross product of the first two rows of T - lambda.
        const double A = R * (lambda - H) + N * S;
        const double B = S * (lambda - L) + P * R;
        const double C = (lambda - L) * (lambda - H) - N * P;
        const double disc = 4.0 * A * C - B * B;
        if (!(disc > 0.0)) {
            continue;
        }
        const double D = elimination[0].d * A + elimination[1].d * B + elimination[2].d * C;
        const double E = elimination[0].e * A + elimination[1].e * B + elimination[2].e * C;
        const double F = elimination[0].f * A + elimination[1].f * B + elimination[2].f * C;
        const double cx = (B * E - 2.0 * C * D) / disc;
        const double cy = (B * D - 2.0 * A * E) / disc;
        const double angle = 0.5 * std::atan2(-B, C - A);
        const double atCentre = F + A * cx * cx + C * cy * cy + B * cx * cy + D * cx + E * cy;
        const double s = std::sqrt((C - A) * (C - A) + B * B);
        const double a2 = -2.0 * atCentre / (A + C - s);
        if (!(a2 > 0.0)) {
            continue;
        }
        const double b2 = -2.0 * atCentre / (A + C + s);
        if (!(b2 > 0.0)) {
            continue;
        }
        const double error = lambda * (A * A + B * B + C * C) / (atCentre * atCentre * w);
        return Ellipse{cx, cy, std::sqrt(a2), std::sqrt(b2), angle, error};
    }
    return std::nullopt;
}
