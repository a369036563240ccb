/*
 * Rebuilds the value vectors of arrows, arcs and curl arrows in place after an end has moved. An
 * arrow gets a new head constructed from its tail, tip and old wing length. An arc is sampled,
 * fitted to a new ellipse together with the target points, and given the start and end parameters
 * nearest to the targets. A curl arrow needs both: its arc is refitted, its head points are
 * shifted, and BuildCurlArrowHead reads the shifted tip back from the vector, so the shift has to
 * come first.
 */
#include "beautify/ConnectorEnds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "beautify/ArrowHead.h"
#include "shapes/fits/ConicMoments.h"

namespace {

void StoreHead(std::vector<double>& v, const Point& tail, const Point& tip, const TidyArrowHead& head)
{
    StorePoint(v, 0, tail);
    StorePoint(v, 2, head.base);
    StorePoint(v, 4, tip);
    StorePoint(v, 6, head.wing1);
    StorePoint(v, 8, head.wing2);
}

// The weight counts the samples that the dropped part of the arc would have given, so that one
// target pulls as hard as the stretch it replaces. A dropped third of the sweep gives (sweep / 3)
// / step, which is 1 / (3 * kArcSampleFraction) for a non-zero sweep.
struct AddedPoint {
    Point2d point;
    double weight;
};

// The shared refit: the kept part of the old arc (from..to) is sampled, the
// target points replace the rest with the weight of the samples they stand for,
// and the new arc's ends are the parameters of the new ellipse nearest the two
// targets.
void RefitArc(std::vector<double>& out, const ArcValues& arc, double sinAngle, double cosAngle, double from, double to,
              const std::array<AddedPoint, 2>& added, int addedCount, const Point& startTarget, const Point& endTarget)
{
    const double sweep = arc.end - arc.start;
    const double step = sweep * kArcSampleFraction;
    // The old arc goes into out first, so the early returns below leave a complete, unchanged arc
    // there.
    arc.StoreInto(out);
    if (!arc.IsFinite() || !std::isfinite(sinAngle) || !std::isfinite(cosAngle) || !std::isfinite(step) ||
        !std::isfinite(from) || !std::isfinite(to)) {
        return;
    }
    for (int i = 0; i < addedCount; ++i) {
        // With an empty sweep the callers' weights are 0 / 0, which is NaN. They are tolerated
        // here because the weighted points are then left out of the moments below.
        if (!std::isfinite(added[i].weight) && step != 0.0) {
            return;
        }
    }

    std::array<Point2d, kSampleCap> samples;
    int sampleCount = 0;
    if (step == 0.0) {
        samples[sampleCount++] = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, from);
    } else {
        double t = from;
        for (; sampleCount < kSampleCap && t <= to; t += step) {
            samples[sampleCount++] = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, t);
        }
    }
    double sumX = 0.0;
    double sumY = 0.0;
    for (int i = 0; i < sampleCount; ++i) {
        sumX += samples[i].x;
        sumY += samples[i].y;
    }
    for (int i = 0; i < addedCount; ++i) {
        sumX += added[i].point.x;
        sumY += added[i].point.y;
    }
    // This mean counts a target once, whatever its weight. It only moves the origin close to the
    // points, which keeps the numbers in the moments small, and it is added back to the fitted
    // centre.
    const double count = static_cast<double>(sampleCount + addedCount);
    const double mx = sumX / count;
    const double my = sumY / count;

    ConicMoments moments;
    moments.Clear();
    for (int i = 0; i < sampleCount; ++i) {
        moments.AddPoint(samples[i].x - mx, samples[i].y - my);
    }
    if (step != 0.0) {
        for (int i = 0; i < addedCount; ++i) {
            moments.AddWeightedPoint(added[i].point.x - mx, added[i].point.y - my, added[i].weight);
        }
    }
    const std::optional<ConicMoments::Ellipse> fit = moments.FitEllipse();
    if (!fit) {
        return;
    }
    ArcValues refit{fit->cx + mx, fit->cy + my, fit->a, fit->b, fit->angle, 0.0, 0.0};
    if (!refit.IsFinite()) {
        arc.StoreInto(out);
        return;
    }
    const double sinNew = std::sin(refit.angle);
    const double cosNew = std::cos(refit.angle);
    const double searchStep = RefitSearchStep(step);
    double bestStart = std::numeric_limits<double>::infinity();
    double bestEnd = std::numeric_limits<double>::infinity();
    double t = 0.0;
    // The new ellipse can have other axes and another angle, so the old parameters no longer name
    // the same points and the whole turn is searched from zero. Strict comparisons keep the
    // smallest parameter on a tie.
    for (int i = 0; i < kRefitSearchCap && t < kFullTurn; ++i, t += searchStep) {
        const Point2d p = EllipsePointAt(refit.cx, refit.cy, refit.a, refit.b, sinNew, cosNew, t);
        const Point whole = WholePoint(p.x, p.y);
        const double toStart = Distance(whole, startTarget);
        const double toEnd = Distance(whole, endTarget);
        if (toStart < bestStart) {
            bestStart = toStart;
            refit.start = t;
        }
        if (toEnd < bestEnd) {
            bestEnd = toEnd;
            refit.end = t;
        }
    }
    // Both parameters lie within one turn from zero, so one added turn is enough. A start of 6.0
    // and an end of 0.5 give an end of about 6.78, and the arc then runs through the zero
    // parameter.
    while (refit.end < refit.start) {
        refit.end += kFullTurn;
    }
    refit.StoreInto(out);
}

}  // namespace

double RefitSearchStep(double sampleStep)
{
    return sampleStep == 0.0 ? kOutlineStep : std::fabs(sampleStep);
}

void MoveArrowTail(int x, int y, std::vector<double>* arrow)
{
    std::vector<double>& v = *arrow;
    if (v.size() < kArrowValueCount) {
        return;
    }
    const bool closed = v[10] != 0.0;
    const Point tip = WholePointAt(v, 4);
    // Measured before StoreHead overwrites the wing: a tip at (100, 50) and a wing at (94, 42)
    // give a length of 10.
    const double length = Distance(tip, WholePointAt(v, 6));
    const Point tail{x, y};
    TidyArrowHead head;
    if (ConstructArrowHead(tail, tip, length, closed, &head)) {
        StoreHead(v, tail, tip, head);
    }
}

void MoveArrowTip(int x, int y, std::vector<double>* arrow)
{
    std::vector<double>& v = *arrow;
    if (v.size() < kArrowValueCount) {
        return;
    }
    const bool closed = v[10] != 0.0;
    const Point tail = WholePointAt(v, 0);
    // The length comes from the old tip, because the stored wing still belongs to it; measuring
    // from the new tip would make the head grow or shrink with the move.
    const double length = Distance(WholePointAt(v, 4), WholePointAt(v, 6));
    const Point tip{x, y};
    TidyArrowHead head;
    if (ConstructArrowHead(tail, tip, length, closed, &head)) {
        StoreHead(v, tail, tip, head);
    }
}

// Keeps the two thirds of the sweep beside the fixed end and lets the target stand for the rest.
// For an arc from 0 to 3 with its start moved, the samples run from 1 to 3. The fixed end is not
// added to the fit; it is passed on only to find its parameter on the new ellipse.
void RefitArcToPoint(int x, int y, std::vector<double>* out, const ArcValues& arc, double sinAngle, double cosAngle,
                     ArcEnd movedEnd)
{
    if (out->size() < kArcValueCount) {
        return;
    }
    const double sweep = arc.end - arc.start;
    const double step = sweep * kArcSampleFraction;
    constexpr double kTwoThirds = 2.0 / 3.0;
    const Point target{x, y};
    if (movedEnd == ArcEnd::Start) {
        const double first = arc.end - sweep * kTwoThirds;
        const Point2d endPoint = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, arc.end);
        const Point oldEnd = WholePoint(endPoint.x, endPoint.y);
        RefitArc(*out, arc, sinAngle, cosAngle, first, arc.end, {{{Point2d(target), (first - arc.start) / step}, {}}}, 1,
                 target, oldEnd);
    } else {
        const double last = arc.start + sweep * kTwoThirds;
        const Point2d startPoint = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, arc.start);
        const Point oldStart = WholePoint(startPoint.x, startPoint.y);
        RefitArc(*out, arc, sinAngle, cosAngle, arc.start, last, {{{Point2d(target), (arc.end - last) / step}, {}}}, 1,
                 oldStart, target);
    }
}

void RefitArcToPoints(int x1, int y1, int x2, int y2, std::vector<double>* out, const ArcValues& arc, double sinAngle,
                      double cosAngle)
{
    if (out->size() < kArcValueCount) {
        return;
    }
    const double sweep = arc.end - arc.start;
    const double step = sweep * kArcSampleFraction;
    constexpr double kTwoThirds = 2.0 / 3.0;
    // Only the middle third is sampled when both ends move: an arc from 0 to 3 gives first = 1 and
    // last = 2, and each target stands for the third on its own side.
    const double first = arc.end - sweep * kTwoThirds;
    const double last = arc.start + sweep * kTwoThirds;
    const Point startTarget{x1, y1};
    const Point endTarget{x2, y2};
    RefitArc(*out, arc, sinAngle, cosAngle, first, last,
             {{{Point2d(startTarget), (first - arc.start) / step}, {Point2d(endTarget), (arc.end - last) / step}}}, 2,
             startTarget, endTarget);
}

namespace {

// Moves the tip and both wing ends by (dx, dy).
void CarryHead(std::vector<double>& v, std::int64_t dx, std::int64_t dy)
{
    for (std::size_t i = 7; i <= 11; i += 2) {
        v[i] += static_cast<double>(dx);
        v[i + 1] += static_cast<double>(dy);
    }
}

}  // namespace

void MoveCurlArrowEnd(int x, int y, std::vector<double>* curl, const ArcValues& arc, ArcEnd movedEnd)
{
    std::vector<double>& v = *curl;
    if (v.size() < kCurlArrowValueCount) {
        return;
    }
    // The old ends and tip show where the head sat, so they are taken before the refitted arc and
    // the carried head are stored.
    const Point start = arc.WholeAt(arc.start);
    const Point end = arc.WholeAt(arc.end);
    const Point tip = WholePointAt(v, 7);
    std::vector<double> refit(kArcValueCount);
    arc.StoreInto(refit);
    RefitArcToPoint(x, y, &refit, arc, std::sin(arc.angle), std::cos(arc.angle), movedEnd);
    ArcValues::From(refit).StoreInto(v);
    const double toStart = Distance(tip, start);
    const double toEnd = Distance(tip, end);
    // A tip equally far from both old ends belongs to neither here, so the head is not carried in
    // that case.
    if ((movedEnd == ArcEnd::Start && toStart < toEnd) || (movedEnd == ArcEnd::End && toStart > toEnd)) {
        CarryHead(v, std::int64_t{x} - tip.x, std::int64_t{y} - tip.y);
    }
    BuildCurlArrowHead(curl);
}

void MoveCurlArrowEnds(int x1, int y1, int x2, int y2, std::vector<double>* curl, const ArcValues& arc)
{
    std::vector<double>& v = *curl;
    if (v.size() < kCurlArrowValueCount) {
        return;
    }
    const Point start = arc.WholeAt(arc.start);
    const Point end = arc.WholeAt(arc.end);
    const Point tip = WholePointAt(v, 7);
    std::vector<double> refit(kArcValueCount);
    arc.StoreInto(refit);
    RefitArcToPoints(x1, y1, x2, y2, &refit, arc, std::sin(arc.angle), std::cos(arc.angle));
    ArcValues::From(refit).StoreInto(v);
    if (Distance(tip, start) < Distance(tip, end)) {
        CarryHead(v, std::int64_t{x1} - tip.x, std::int64_t{y1} - tip.y);
    } else {
        CarryHead(v, std::int64_t{x2} - tip.x, std::int64_t{y2} - tip.y);
    }
    BuildCurlArrowHead(curl);
}

void BuildCurlArrowHead(std::vector<double>* curl)
{
    std::vector<double>& v = *curl;
    if (v.size() < kCurlArrowValueCount) {
        return;
    }
    ArcValues arc = ArcValues::From(v);
    const Point tip = WholePointAt(v, 7);
    const Point barb = WholePointAt(v, 9);
    const Point start = arc.WholeAt(arc.start);
    const Point end = arc.WholeAt(arc.end);
    // Ties go to the end.
    const bool atEnd = !(Distance(tip, start) < Distance(tip, end));
    // An arc end that already meets the tip in whole coordinates is not refitted. After a refit
    // the values are read again, because the tangent and samples below must follow the new curve.
    if ((atEnd ? end : start) != tip) {
        RefitArcToPoint(tip.x, tip.y, &v, arc, std::sin(arc.angle), std::cos(arc.angle),
                        atEnd ? ArcEnd::End : ArcEnd::Start);
        arc = ArcValues::From(v);
    }
    const double step = (arc.end - arc.start) * kArcSampleFraction;

    // The tangent at the head's end, and the barb end projected onto it.
    const double sinAngle = std::sin(arc.angle);
    const double cosAngle = std::cos(arc.angle);
    const Point2d derivative = EllipseDerivativeAt(arc.a, arc.b, sinAngle, cosAngle, atEnd ? arc.end : arc.start);
    const Point d = WholePoint(derivative.x, derivative.y);
    const double dd = DotProduct(d.x, d.y, d.x, d.y);
    // A derivative that comes out as (0, 0) in whole numbers gives no direction and would divide
    // by zero, so the barbs stay as they are, although the arc may already have been refitted.
    if (dd == 0.0) {
        return;
    }
    // With the tip at (100, 100), the barb at (94, 108) and d = (10, 0), k is -60 / 100 = -0.6 and
    // f is (94, 100). The barb length is 10 and toF is 6, so g lies at (90, 100), a full barb
    // length back along the tangent.
    const double k = DotProduct(std::int64_t{barb.x} - tip.x, std::int64_t{barb.y} - tip.y, d.x, d.y) / dd;
    const Point f = WholePoint(tip.x + k * d.x, tip.y + k * d.y);
    const double length = Distance(tip, barb);
    const double toF = Distance(tip, f);
    if (toF == 0.0) {
        return;
    }
    const Point g{AddWhole(tip.x, Trunc(static_cast<double>(std::int64_t{f.x} - tip.x) / toF * length)),
                  AddWhole(tip.y, Trunc(static_cast<double>(std::int64_t{f.y} - tip.y) / toF * length))};

    // The arc point nearest g becomes the tail the head is built from.
    double found = arc.start;
    // When the arc has no sweep or runs backwards no sample is taken, and its start point serves
    // as the tail.
    if (step != 0.0 && arc.start <= arc.end) {
        double best = std::numeric_limits<double>::infinity();
        double t = arc.start;
        for (int i = 0; i < kSampleCap && t <= arc.end; ++i, t += step) {
            const Point2d p = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, t);
            const double distance = Distance(WholePoint(p.x, p.y), g);
            if (distance < best) {
                best = distance;
                found = t;
            }
        }
    }
    const Point2d a = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, found);
    TidyArrowHead head;
    if (!ConstructArrowHead(WholePoint(a.x, a.y), tip, length, false, &head)) {
        return;
    }
    StorePoint(v, 7, tip);
    StorePoint(v, 9, head.wing1);
    StorePoint(v, 11, head.wing2);
}
