#include "shapes/kinds/ArcShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <typeinfo>
#include <utility>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "shapes/kinds/CircleShape.h"
#include "shapes/kinds/LineShape.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/StrokeResampling.h"

namespace {

constexpr int kParamCount = 7;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxSweep = 6.2832;
constexpr int kOutlineChords = 100;
// About 140 samples whatever the pen's density.
constexpr double kSampleSpacing = 0.007142857142857143;
// A range wider than this means the ink closes on itself.
constexpr double kClosedSweep = 6.0;
constexpr int kRefineSteps = 256;
// Weights of ink far from the arc and of arc far from the ink.
constexpr double kInkToArcWeight = 4000.0;
constexpr double kArcToInkWeight = 7000.0;

double ThinnessPenalty(const EllipseShape& ellipse)
{
    const double shortfall = std::max(0.0, 0.2 - ellipse.b / ellipse.a);
    return 200.0 * shortfall * shortfall;
}

struct CosSin {
    double cosT;
    double sinT;
};

// The cosine and sine of each parameter i pi / kRefineSteps that RefineEnds
// tries in a fit, i from -kRefineSteps up: the same library calls on the same
// values as PointAt makes, taken once instead of in every fit.
const std::array<CosSin, 2 * kRefineSteps>& RefineTurns()
{
    static const std::array<CosSin, 2 * kRefineSteps> turns = [] {
        // Read at run time, so the compiler cannot fold the calls into
        // constants rounded its own way.
        volatile int stepsAtRunTime = kRefineSteps;
        const int count = stepsAtRunTime;
        std::array<CosSin, 2 * kRefineSteps> table{};
        for (int i = -count; i < count; ++i) {
            const double t = i * std::numbers::pi / count;
            table[static_cast<std::size_t>(i + count)] = {std::cos(t), std::sin(t)};
        }
        return table;
    }();
    return turns;
}

// How far the samples lie from the ellipse's outline, at least: a point at
// elliptic radius rho (rho = 1 on the outline) lies at least |rho - 1| min(a, b)
// from it, as the ellipse scaled by rho keeps that distance from it all round;
// outside, the outline lies behind the scaled ellipse's tangent through the
// point, rho - 1 times the support distance along its normal away. The sum of
// the squares, with margins far above the rounding of either form; 0 when the
// ellipse is unusable for it.
double OutlineGapSum(const EllipseShape& ellipse, const std::vector<Point2d>& samples)
{
    const double low = std::min(ellipse.a, ellipse.b);
    const double high = std::max(ellipse.a, ellipse.b);
    if (!(low > 0.0) || !std::isfinite(high)) {
        return 0.0;
    }
    const EllipseShape::AxisTurn turn = ellipse.Turn();
    const double reach = std::fabs(ellipse.cx) + std::fabs(ellipse.cy) + ellipse.a + ellipse.b;
    double sum = 0.0;
    for (const Point2d& sample : samples) {
        const double dx = sample.x - ellipse.cx;
        const double dy = sample.y - ellipse.cy;
        const double u = dx * turn.cosA + dy * turn.sinA;
        const double v = dy * turn.cosA - dx * turn.sinA;
        // The outline's normal through the point, (u / a^2, v / b^2) unscaled.
        const double nu = u / (ellipse.a * ellipse.a);
        const double nv = v / (ellipse.b * ellipse.b);
        const double rho = std::sqrt(u * nu + v * nv);
        const double across = rho > 1.0 ? (rho - 1.0) * std::max(low, rho / std::sqrt(nu * nu + nv * nv))
                                        : (1.0 - rho) * low;
        const double gap = across - 1e-9 * (std::fabs(sample.x) + std::fabs(sample.y) + reach);
        if (gap > 0.0) {
            sum += gap * gap;
        }
    }
    return std::isfinite(sum) ? sum : 0.0;
}

// A lower bound of the ink-to-arc part of the error, penalty included: the
// arc samples lie on the outline, and the sampled arc over a sweep is no
// longer than the sweep times the larger axis.
double InkErrorBound(const EllipseShape& ellipse, double gapSum, double penalty, double sweep, double turns, int n)
{
    const double high = std::max(ellipse.a, ellipse.b);
    const double reach = std::fabs(ellipse.cx) + std::fabs(ellipse.cy) + ellipse.a + ellipse.b;
    const double count = static_cast<double>(n);
    const double longest = ((sweep + count * 1e-12 * turns) * high + count * 1e-8 * reach) * (1.0 + 1e-8);
    const double bound = penalty + kInkToArcWeight / (longest * longest * count) * gapSum;
    return std::isfinite(bound) ? bound * (1.0 - 1e-9) : penalty;
}

double PolylineLength(const std::vector<Point2d>& points)
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += std::sqrt(SquaredDistance2d(points[i - 1], points[i]));
    }
    return length;
}

}  // namespace

std::unique_ptr<Shape> ArcShape::Clone() const
{
    return std::make_unique<ArcShape>(*this);
}

std::string ArcShape::KindName() const
{
    return "arc";
}

void ArcShape::GetParams(ShapeParams& params) const
{
    ellipse.GetParams(params);
    params.insert(params.end(), {start, end});
}

void ArcShape::SetParams(const ShapeParams& params)
{
    if (params.size() < kParamCount) {
        return;
    }
    ellipse.SetParams(params);
    start = params[5];
    end = params[6];
}

int ArcShape::StrokeCount() const
{
    return 1;
}

void ArcShape::Export(DocumentWriter& writer) const
{
    writer.WriteArc(ellipse.cx, ellipse.cy, ellipse.a, ellipse.b, ellipse.angle, start, end);
}

void ArcShape::Draw(Canvas& canvas) const
{
    canvas.DrawArc(static_cast<float>(ellipse.cx), static_cast<float>(ellipse.cy), static_cast<float>(ellipse.a),
                   static_cast<float>(ellipse.b), static_cast<float>(ellipse.angle), static_cast<float>(start),
                   static_cast<float>(end - start));
}

void ArcShape::Translate(Point2d offset)
{
    ellipse.Translate(offset);
}

Point2d ArcShape::Center() const
{
    return ellipse.Center();
}

double ArcShape::SquaredDistance(Point2d point) const
{
    double nearest = std::numeric_limits<double>::max();
    for (int i = 0; i < kOutlineChords; ++i) {
        const double d = SquaredDistanceToChord(point, PointAtFraction(i * 0.01), PointAtFraction((i + 1) * 0.01));
        if (d < nearest) {
            nearest = d;
        }
    }
    return nearest;
}

Box2d ArcShape::BoundingBox() const
{
    // The axis-extreme points of the ellipse that lie on the arc, then its ends.
    // Each extreme is formed from its parameter, so a zero half-width or
    // half-height divides nothing.
    const double a = ellipse.a;
    const double b = ellipse.b;
    const double angle = ellipse.angle;
    const double hw = ellipse.HalfWidth();
    const double hh = ellipse.HalfHeight();
    const double rightmost = std::atan2(-b * std::sin(angle), a * std::cos(angle));
    const double lowest = std::atan2(b * std::cos(angle), a * std::sin(angle));
    Box2d box;
    if (ContainsParameter(rightmost)) {
        box.Include({ellipse.cx + hw, ellipse.PointAt(rightmost).y});
    }
    if (ContainsParameter(rightmost + std::numbers::pi)) {
        box.Include({ellipse.cx - hw, ellipse.PointAt(rightmost + std::numbers::pi).y});
    }
    if (ContainsParameter(lowest)) {
        box.Include({ellipse.PointAt(lowest).x, ellipse.cy + hh});
    }
    if (ContainsParameter(lowest + std::numbers::pi)) {
        box.Include({ellipse.PointAt(lowest + std::numbers::pi).x, ellipse.cy - hh});
    }
    box.Include(ellipse.PointAt(start));
    box.Include(ellipse.PointAt(end));
    return box;
}

bool ArcShape::IsValid() const
{
    const double sweep = end - start;
    return sweep > 0.0 && sweep <= kMaxSweep;
}

double ArcShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    const LineFitGroup& lineFit = core.LineFit();
    if (!(lineFit.Moments().w > 0.0)) {
        return kRejected;
    }
    return FitToStrokes(lineFit.Strokes(), maxError, lineFit.Moments().MeanX(), lineFit.Moments().MeanY(),
                        RejectionStaysUnranked(core, maxError));
}

bool ArcShape::RejectionStaysUnranked(const ShapeRecognizerCore& core, double maxError) const
{
    const double weight = Weight();
    if (!(weight > 0.0) || !std::isfinite(weight) || !(maxError >= 0.0) || !SurelyRejected(kRejected, maxError, weight)) {
        return false;
    }
    // The ellipse reads the last arc, the circle the last ellipse; each must
    // be fitted after the model it reads, or it would read an older fit.
    const int arc = core.FindKind("arc");
    const int ellipse = core.FindKind("ellipse");
    if (arc < 0 || &core.Model(arc) != this) {
        return false;
    }
    // Each inherits 1 / score - 1 of the model it reads, times 0.999 (0.99
    // here, to be safe), or is rejected outright with kRejected. An unranked
    // model leaves the threshold, so each one's maxError is its weight times
    // 1 / threshold - 1 = maxError / weight.
    const double perWeight = maxError / weight;
    const double ellipseError = std::min(kRejected, 0.99 * kRejected / weight);
    const double ellipseWeight = ellipse < 0 ? 0.0 : core.Model(ellipse).Weight();
    // A switched-off ellipse scores 0, and the circle then inherits no error.
    const double circleError = ellipse < 0 || !(ellipseWeight > 0.0)
                                   ? std::numeric_limits<double>::infinity()
                                   : std::min(kRejected, 0.99 * ellipseError / ellipseWeight);
    for (int i = 0; i < core.ModelCount(); ++i) {
        const RecognizedShape& model = core.Model(i);
        const std::string kind = model.KindName();
        if (kind != "ellipse" && kind != "circle") {
            continue;
        }
        // Only the kinds' own fits inherit as described, and each must come
        // after the model it reads.
        const bool own = kind == "ellipse" ? typeid(model) == typeid(EllipseShape) : typeid(model) == typeid(CircleShape);
        if (!own || i < (kind == "ellipse" ? arc : ellipse)) {
            return false;
        }
        const double w = model.Weight();
        if (!(w > 0.0)) {
            continue;
        }
        if (!std::isfinite(w)) {
            return false;
        }
        const double error = kind == "ellipse" ? ellipseError : circleError;
        if (!SurelyRejected(error * (1.0 - 1e-6), w * perWeight * (1.0 + 1e-6), w)) {
            return false;
        }
    }
    return true;
}

std::istream& ArcShape::ReadParams(std::istream& in)
{
    return ReadFixedParams(*this, in, kParamCount);
}

std::ostream& ArcShape::WriteParams(std::ostream& out) const
{
    ellipse.WriteParams(out);
    WriteParamValue(out, start);
    WriteParamValue(out, end);
    return out;
}

Point2d ArcShape::PointAtFraction(double fraction) const
{
    return ellipse.PointAt(start + (end - start) * fraction);
}

bool ArcShape::ContainsParameter(double t) const
{
    double m = std::fmod(t, kTwoPi);
    if (m < 0.0) {
        m += kTwoPi;
    }
    double s = start;
    double e = end;
    if (s < 0.0) {
        // Whole turns at once: a start read from a damaged file may lie any
        // number of turns below zero.
        const double turns = std::ceil(-s / kTwoPi);
        s += turns * kTwoPi;
        e += turns * kTwoPi;
        if (s < 0.0) {
            s += kTwoPi;
            e += kTwoPi;
        }
    }
    if (e >= kTwoPi) {
        return m >= s || m <= e - kTwoPi;
    }
    return s <= m && m <= e;
}

double ArcShape::FitToStrokes(const std::vector<PointArray>& strokes, double maxError, double x0, double y0,
                              bool rangeUnreadWhenRejected)
{
    if (!ellipse.FitToStrokes(strokes, x0, y0)) {
        return kRejected;
    }
    // Checked before any sampling: thin ellipses are rejected cheaply.
    const double penalty = ThinnessPenalty(ellipse);
    if (penalty > maxError) {
        return kRejected;
    }

    // About 1 / kSampleSpacing samples along the ink and one more per stroke
    // start: room for them at once rather than growth.
    std::vector<Point2d> samples;
    samples.reserve(static_cast<std::size_t>(1.0 / kSampleSpacing) + 2 * strokes.size() + 2);
    if (!ResampleStrokes(strokes, samples, TotalStrokeLength(strokes) * kSampleSpacing)) {
        return kRejected;
    }
    const int n = static_cast<int>(samples.size());
    if (n < 2) {
        return kRejected;
    }
    // The full fit returns kRejected once its ink-to-arc error passes
    // maxError, so a lower bound passing it gives the same error: before the
    // range (a whole turn at most) only where the range is not read, after it
    // always, as then nothing differs.
    const double gapSum = OutlineGapSum(ellipse, samples);
    if (rangeUnreadWhenRejected &&
        SurelyRejected(InkErrorBound(ellipse, gapSum, penalty, kTwoPi, kTwoPi, n), maxError, Weight())) {
        return kRejected;
    }
    SetRangeFromSamples(samples);
    if (SurelyRejected(InkErrorBound(ellipse, gapSum, penalty, end - start, std::fabs(start) + std::fabs(end) + 1.0, n),
                       maxError, Weight())) {
        return kRejected;
    }
    const std::vector<Point2d> arcPoints = Sample(n);

    // Scaled by the squared arc length and the sample count, so the error does
    // not depend on size.
    const double arcLength = PolylineLength(arcPoints);
    const double norm = arcLength * arcLength * n;
    if (!(norm > 0.0)) {
        return kRejected;
    }
    const double k1 = kInkToArcWeight / norm;
    const double inkError = penalty + k1 * NearestSquaredDistanceSum(samples, arcPoints, n, (maxError - penalty) / k1);
    if (inkError > maxError) {
        return kRejected;
    }
    const double k2 = kArcToInkWeight / norm;
    return inkError + k2 * NearestSquaredDistanceSum(arcPoints, samples, n, (maxError - inkError) / k2);
}

void ArcShape::SetRangeFromSamples(const std::vector<Point2d>& samples)
{
    if (samples.empty()) {
        return;
    }
    const EllipseShape::AxisTurn turn = ellipse.Turn();
    std::vector<std::pair<double, int>> order;
    order.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        order.emplace_back(ellipse.ParameterOf(samples[i], turn), static_cast<int>(i));
    }
    std::sort(order.begin(), order.end());

    const int n = static_cast<int>(order.size());
    int first = order.front().second;
    int last = order.back().second;
    start = order.front().first;
    end = order.back().first;
    // The gap across the wrap-around first; then each gap's upper point is
    // the lower point of the gap before.
    Point2d upper = ellipse.PointAt(end, turn);
    double maxGap = SquaredDistance2d(upper, ellipse.PointAt(start, turn));
    for (int k = n - 2; k >= 0; --k) {
        const Point2d lower = ellipse.PointAt(order[k].first, turn);
        const double gap = SquaredDistance2d(lower, upper);
        upper = lower;
        if (gap > maxGap) {
            maxGap = gap;
            start = order[k + 1].first;
            end = order[k].first + kTwoPi;
            first = order[k + 1].second;
            last = order[k].second;
        }
    }
    if (end - start > kClosedSweep) {
        start = 0.0;
        end = kTwoPi;
        return;
    }
    RefineEnds(samples[first], samples[last], kRefineSteps);
}

void ArcShape::RefineEnds(Point2d firstSample, Point2d lastSample, int count)
{
    const EllipseShape::AxisTurn turn = ellipse.Turn();
    double startDistance = SquaredDistance2d(firstSample, ellipse.PointAt(start, turn));
    double endDistance = SquaredDistance2d(lastSample, ellipse.PointAt(end, turn));
    const CosSin* known = count == kRefineSteps ? RefineTurns().data() : nullptr;
    for (int i = -count; i < count; ++i) {
        const double t = i * std::numbers::pi / count;
        const Point2d q = known != nullptr ? ellipse.PointAtCosSin(known[i + count].cosT, known[i + count].sinT, turn)
                                           : ellipse.PointAt(t, turn);
        const double toFirst = SquaredDistance2d(firstSample, q);
        if (toFirst < startDistance) {
            startDistance = toFirst;
            start = t;
        }
        const double toLast = SquaredDistance2d(lastSample, q);
        if (toLast < endDistance) {
            endDistance = toLast;
            end = t;
        }
    }
    // Whole turns at once: in a fit one turn at most is needed, but ends read
    // from a damaged file may lie any number of turns apart.
    // Stops at a range of exactly one turn, as stepping a turn at a time would.
    if (end - start > kTwoPi) {
        start += (std::ceil((end - start) / kTwoPi) - 1.0) * kTwoPi;
        for (int i = 0; i < 2 && end - start > kTwoPi; ++i) {
            start += kTwoPi;
        }
    }
    if (start >= end) {
        end += std::floor((start - end) / kTwoPi) * kTwoPi;
        for (int i = 0; i < 2 && start >= end; ++i) {
            end += kTwoPi;
        }
    }
}

std::vector<Point2d> ArcShape::Sample(int n) const
{
    std::vector<Point2d> points;
    if (n < 2) {
        return points;
    }
    points.reserve(static_cast<std::size_t>(n));
    const EllipseShape::AxisTurn turn = ellipse.Turn();
    for (int i = 0; i < n; ++i) {
        const double fraction = static_cast<double>(i) / (n - 1);
        points.push_back(ellipse.PointAt(start + (end - start) * fraction, turn));
    }
    return points;
}
