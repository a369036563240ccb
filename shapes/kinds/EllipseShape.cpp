/*
 * Holds a rotated ellipse and answers geometric queries on it by turning points into the frame of
 * its axes, or by walking its outline as a parameter curve. The geometry arrives in two ways: Fit
 * copies it from the arc model of the same recognition run, so the arc must be fitted first, while
 * FitToStrokes computes it from the ink through two conic fits, the second weighted by the result
 * of the first. Turn supplies the cosine and sine once, so that loops over many points need not
 * recompute them.
 */
#include "shapes/kinds/EllipseShape.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "shapes/kinds/ArcShape.h"
#include "shapes/fits/ConicMoments.h"
#include "shapes/kinds/LineShape.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

constexpr int kParamCount = 5;
// Tied to the 0.01 in kChordStep: 100 steps of a hundredth of a turn close the outline. Changing
// one alone leaves a gap or an overlap.
constexpr int kOutlineChords = 100;
// An arc must cover this many radians to count as a whole ellipse.
constexpr double kMinClosedArc = 5.2;
// Just below the arc's error, so that at equal weights the ellipse ranks above it.
constexpr double kInheritedErrorFactor = 0.999;

}  // namespace

std::unique_ptr<Shape> EllipseShape::Clone() const
{
    return std::make_unique<EllipseShape>(*this);
}

std::string EllipseShape::KindName() const
{
    return "ellipse";
}

void EllipseShape::GetParams(ShapeParams& params) const
{
    params.insert(params.end(), {cx, cy, a, b, angle});
}

void EllipseShape::SetParams(const ShapeParams& params)
{
    // A list that is too short leaves all five fields as they were, never a half-updated ellipse;
    // surplus values are ignored.
    if (params.size() < kParamCount) {
        return;
    }
    cx = params[0];
    cy = params[1];
    a = params[2];
    b = params[3];
    angle = params[4];
}

int EllipseShape::StrokeCount() const
{
    return 1;
}

void EllipseShape::Export(DocumentWriter& writer) const
{
    writer.WriteEllipse(cx, cy, a, b, angle);
}

void EllipseShape::Draw(Canvas& canvas) const
{
    canvas.DrawEllipse(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(a), static_cast<float>(b),
                       static_cast<float>(angle));
}

void EllipseShape::Translate(Point2d offset)
{
    cx += offset.x;
    cy += offset.y;
}

Point2d EllipseShape::Center() const
{
    return {cx, cy};
}

double EllipseShape::SquaredDistance(Point2d point) const
{
    // Measures to the outline, not the area, so the centre is not at distance zero. The chords run
    // slightly inside the curve: on a circle of radius 100 by at most about 0.05 units.
    constexpr double kChordStep = 2.0 * std::numbers::pi * 0.01;
    double nearest = std::numeric_limits<double>::max();
    const AxisTurn turn = Turn();
    // Each chord starts where the last one ended.
    Point2d from = PointAt(0 * kChordStep, turn);
    for (int i = 0; i < kOutlineChords; ++i) {
        const Point2d to = PointAt((i + 1) * kChordStep, turn);
        const double d = SquaredDistanceToChord(point, from, to);
        if (d < nearest) {
            nearest = d;
        }
        from = to;
    }
    return nearest;
}

Box2d EllipseShape::BoundingBox() const
{
    // The box through the four axis-extreme points, formed directly so that a
    // zero half-width or half-height divides nothing.
    const double hw = HalfWidth();
    const double hh = HalfHeight();
    Box2d box;
    box.left = cx - hw;
    box.top = cy - hh;
    box.right = cx + hw;
    box.bottom = cy + hh;
    return box;
}

bool EllipseShape::Contains(Point2d point) const
{
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    // Turns the offset into the axis frame and scales each part by its semi-axis, which maps the
    // outline to the unit circle. The strict comparison leaves outline points outside, and a zero
    // semi-axis gives infinity or NaN, hence false.
    const double q = (dy * std::cos(angle) - dx * std::sin(angle)) / b;
    const double w = (dx * std::cos(angle) + dy * std::sin(angle)) / a;
    return q * q + w * w < 1.0;
}

double EllipseShape::Area() const
{
    return std::numbers::pi * a * b;
}

bool EllipseShape::IsValid() const
{
    return a > 0.0 && b > 0.0;
}

double EllipseShape::Fit(const ShapeRecognizerCore& core, double)
{
    const int index = core.FindKind("arc");
    const auto* arc = index < 0 ? nullptr : dynamic_cast<const ArcShape*>(&core.Model(index));
    if (arc == nullptr) {
        return kRejected;
    }
    // The threshold is about 298 degrees. Both rejections come before the copying, so they leave
    // the former geometry in place.
    if (arc->end - arc->start < kMinClosedArc) {
        return kRejected;
    }
    cx = arc->ellipse.cx;
    cy = arc->ellipse.cy;
    a = arc->ellipse.a;
    b = arc->ellipse.b;
    angle = arc->ellipse.angle;
    // A switched-off arc scores 0: no error the ellipse could inherit.
    if (arc->Score() == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    // Inverts score = 1 / (1 + error), the relation at weight 1: an arc score of 0.8 gives 0.25,
    // and the ellipse returns 0.24975.
    return (1.0 / arc->Score() - 1.0) * kInheritedErrorFactor;
}

std::istream& EllipseShape::ReadParams(std::istream& in)
{
    return ReadFixedParams(*this, in, kParamCount);
}

std::ostream& EllipseShape::WriteParams(std::ostream& out) const
{
    for (const double value : {cx, cy, a, b, angle}) {
        WriteParamValue(out, value);
    }
    return out;
}

EllipseShape::AxisTurn EllipseShape::Turn() const
{
    return {std::cos(angle), std::sin(angle)};
}

Point2d EllipseShape::PointAt(double t) const
{
    return PointAt(t, Turn());
}

Point2d EllipseShape::PointAt(double t, const AxisTurn& turn) const
{
    return PointAtCosSin(std::cos(t), std::sin(t), turn);
}

double EllipseShape::ParameterOf(Point2d point) const
{
    return ParameterOf(point, Turn());
}

double EllipseShape::ParameterOf(Point2d point, const AxisTurn& turn) const
{
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    const double u = dx * turn.cosA + dy * turn.sinA;
    const double v = dy * turn.cosA - dx * turn.sinA;
    // The parameter is not the direction angle unless a equals b. Cross-multiplying tan t = (v /
    // b) / (u / a) avoids dividing by a semi-axis. With a = 2, b = 1 and an offset of (2, 1) along
    // the axes this is atan2(2, 2) = pi/4, while the direction angle is about 0.46.
    return std::atan2(v * a, u * b);
}

double EllipseShape::HalfWidth() const
{
    // Along x the outline is a cosine term plus a sine term, whose peak is the root of their
    // squared amplitudes. With a = 2, b = 1 and a quarter turn the half-width is 1 and the
    // half-height 2.
    const double x = a * std::cos(angle);
    const double y = b * std::sin(angle);
    return std::sqrt(x * x + y * y);
}

double EllipseShape::HalfHeight() const
{
    const double x = b * std::cos(angle);
    const double y = a * std::sin(angle);
    return std::sqrt(x * x + y * y);
}

bool EllipseShape::FitToStrokes(const std::vector<PointArray>& strokes, double x0, double y0)
{
    // Both passes add the same segments, so each is integrated once.
    std::unique_ptr<ConicMoments::Segment[]> storage;
    std::size_t segmentCount = 0;
    for (const PointArray& stroke : strokes) {
        // Strokes of no or one point have no segment. This count must match the loops below, which
        // fill the array by index.
        segmentCount += stroke.count > 1 ? static_cast<std::size_t>(stroke.count - 1) : 0;
    }
    // Integrated two at a time (the same bits as one by one), then summed in
    // stroke order; every slot is written, so none is zeroed first.
    storage = std::make_unique_for_overwrite<ConicMoments::Segment[]>(segmentCount);
    const std::span<ConicMoments::Segment> segments(storage.get(), segmentCount);
    ConicMoments::SegmentEnds pending{};
    std::size_t integrated = 0;
    for (const PointArray& stroke : strokes) {
        for (int i = 1; i < stroke.count; ++i) {
            const ConicMoments::SegmentEnds ends{stroke[i - 1].x - x0, stroke[i - 1].y - y0, stroke[i].x - x0,
                                                 stroke[i].y - y0};
            // An even segment waits in pending until the next one completes the pair, which may
            // come from the following stroke. Five segments fill slots 0 and 1, then 2 and 3, and
            // leave slot 4 to the single call after the loop.
            if (integrated % 2 == 0) {
                pending = ends;
            } else {
                ConicMoments::IntegrateTwo(pending, ends, segments[integrated - 1], segments[integrated]);
            }
            ++integrated;
        }
    }
    if (integrated % 2 == 1) {
        segments[integrated - 1] = ConicMoments::Integrate(pending.x1, pending.y1, pending.x2, pending.y2);
    }
    ConicMoments moments;
    moments.AddWeightedSegments(segments);
    // The fits work about (x0, y0).
    auto take = [&](const auto& fit) {
        cx = fit.cx + x0;
        cy = fit.cy + y0;
        a = fit.a;
        b = fit.b;
        angle = fit.angle;
    };
    const auto first = moments.FitEllipse();
    if (!first) {
        return false;
    }
    // Must precede the weighting, which reads the centre, semi-axes and angle of this first pass.
    take(*first);

    // Weighting each segment by its distance from the centre over a^2 b^2 (on
    // the ellipse) turns the algebraic error into an approximate distance error.
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    std::vector<double> weights;
    weights.reserve(segments.size());
    for (const PointArray& stroke : strokes) {
        // Visits the segments in the same order as the integration loop, because weights are
        // matched to segments by position.
        for (int i = 1; i < stroke.count; ++i) {
            const Point& p = stroke[i - 1];
            const Point& q = stroke[i];
            const double mx = (static_cast<double>(p.x) + q.x) / 2.0 - cx;
            const double my = (static_cast<double>(p.y) + q.y) / 2.0 - cy;
            const double u = mx * cosA + my * sinA;
            const double v = my * cosA - mx * sinA;
            // With a = 2 and b = 1, a midpoint at the end of the long axis (2, 0) weighs 4 / 4 =
            // 1, and one at (0, 1) weighs 1 / 4. The algebraic error grows twice as fast there, so
            // its square needs a quarter of the weight.
            const double weight = (u * u + v * v) / (v * v * a * a + u * u * b * b);
            weights.push_back(weight);
        }
    }
    ConicMoments weighted;
    weighted.AddWeightedSegments(segments, weights);
    const auto second = weighted.FitEllipse();
    if (!second) {
        return false;
    }
    take(*second);
    return true;
}
