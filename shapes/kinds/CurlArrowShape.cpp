/*
 * Fits, measures and stores an elliptic arc with a head at one end. Fit splits the strokes into
 * arc runs and head pieces, fits the head first, and gives the arc fit only the error that is left
 * over; limits and penalties on how the two parts match follow. The arc's range is not reversed
 * when the head sits at its start: Fit swaps local points instead, and HeadAtStart works the side
 * out again for export.
 */
#include "shapes/kinds/CurlArrowShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ink/DocumentWriter.h"
#include "shapes/fits/CurlHeadSplit.h"
#include "shapes/Point2dOperations.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

constexpr std::size_t kArcParamCount = 7;
constexpr std::size_t kParamCount = 14;
// Multiplied by the diagonal of the ink's bounding box, so the split tolerance grows with the
// drawing: a diagonal of 200 gives 6.
constexpr double kSplitToleranceScale = 0.03;
constexpr double kMinSweep = 0.5;
constexpr double kMaxSweep = 5.2;
constexpr double kMinAxisRatio = 0.15;
constexpr int kLengthChords = 8;

double ArcLength(const ArcShape& arc)
{
    double length = 0.0;
    Point2d previous = arc.PointAtFraction(0.0);
    // Chords make the length slightly too short. Fit calls this only for sweeps up to 5.2, so a
    // chord spans at most 0.65 radians, which on a circle loses less than 2 percent.
    for (int i = 1; i <= kLengthChords; ++i) {
        const Point2d next = arc.PointAtFraction(static_cast<double>(i) / kLengthChords);
        length += std::sqrt(SquaredDistance2d(previous, next));
        previous = next;
    }
    return length;
}

}  // namespace

std::unique_ptr<Shape> CurlArrowShape::Clone() const
{
    return std::make_unique<CurlArrowShape>(*this);
}

std::string CurlArrowShape::KindName() const
{
    return "curlarrow";
}

void CurlArrowShape::GetParams(ShapeParams& params) const
{
    arc.GetParams(params);
    head.GetParams(params);
}

void CurlArrowShape::SetParams(const ShapeParams& params)
{
    // Checked against the full count before either part is set, so the arc is not replaced without
    // the head.
    if (params.size() < kParamCount) {
        return;
    }
    arc.SetParams(params);
    head.SetParams(params, kArcParamCount);
}

int CurlArrowShape::StrokeCount() const
{
    return head.closed ? 4 : 3;
}

void CurlArrowShape::Export(DocumentWriter& writer) const
{
    const EllipseShape& e = arc.ellipse;
    writer.WriteCurlArrow(e.cx, e.cy, e.a, e.b, e.angle, arc.start, arc.end, head.WidthClass(), head.LengthClass(),
                          head.closed, HeadAtStart());
}

void CurlArrowShape::Draw(Canvas& canvas) const
{
    arc.Draw(canvas);
    head.Draw(canvas);
}

void CurlArrowShape::Translate(Point2d offset)
{
    arc.Translate(offset);
    head.Translate(offset);
}

Point2d CurlArrowShape::Center() const
{
    return arc.Center();
}

double CurlArrowShape::SquaredDistance(Point2d point) const
{
    return std::min(arc.SquaredDistance(point), head.SquaredDistance(point));
}

Box2d CurlArrowShape::BoundingBox() const
{
    Box2d box = arc.BoundingBox();
    box.Include(head.tip);
    box.Include(head.barb1);
    box.Include(head.barb2);
    return box;
}

bool CurlArrowShape::IsValid() const
{
    return arc.IsValid() && head.IsValid();
}

bool CurlArrowShape::HeadAtStart() const
{
    const Point2d mean = head.Mean();
    return SquaredDistance2d(mean, arc.ellipse.PointAt(arc.end)) >
           SquaredDistance2d(mean, arc.ellipse.PointAt(arc.start));
}

bool CurlArrowShape::ArcWithinLimits(const ArcShape& arc)
{
    // The axis test takes b as the shorter axis. A NaN in the sweep or the axes fails the
    // comparisons, so such an arc is refused.
    const double sweep = arc.end - arc.start;
    return sweep >= kMinSweep && sweep <= kMaxSweep && arc.ellipse.b >= kMinAxisRatio * arc.ellipse.a;
}

double CurlArrowShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    const PointMoments& moments = core.LineFit().Moments();
    // The means used as the arc fit's origin are taken only when w is positive; the negated form
    // also turns away NaN.
    if (!(moments.w > 0.0)) {
        return kRejected;
    }
    std::vector<PointArray> arcRuns;
    LineFitList headPieces;
    if (!SplitCurlAndHead(core.Strokes(), arcRuns, headPieces,
                          kSplitToleranceScale * core.BoundingBox().DiagonalLength(), core.PieceCache())) {
        return kRejected;
    }
    // Kept apart from the running error because the last line of Fit weighs it once more by the
    // head's size.
    const double headError = Square(0.6 * head.Fit(headPieces));
    double error = headError;
    if (error > maxError) {
        return kRejected;
    }
    // Solves error + (0.75 * fit)^2 = maxError for the arc's own error; 1.333... is 1 / 0.75. With
    // maxError 1 and a head error of 0.19, the bound is 0.9 / 0.75 = 1.2. The check above keeps
    // the root's argument from being negative.
    const double arcBound = std::sqrt(maxError - error) * 1.3333333333333333;
    // A rejected arc rejects the curl arrow, which reads nothing more of it
    // when that leaves the curl arrow out of the ranking.
    error += Square(0.75 * arc.FitToStrokes(arcRuns, arcBound, moments.MeanX(), moments.MeanY(),
                                            SurelyRejected(kRejected, maxError, Weight())));
    if (error > maxError) {
        return kRejected;
    }
    if (!ArcWithinLimits(arc)) {
        return kRejected;
    }

    // Orient the arc's ends towards the head for this computation only.
    Point2d startPoint = arc.ellipse.PointAt(arc.start);
    Point2d endPoint = arc.ellipse.PointAt(arc.end);
    Point2d nearStart = arc.PointAtFraction(0.1);
    Point2d nearEnd = arc.PointAtFraction(0.9);
    const Point2d headMean = head.Mean();
    if (SquaredDistance2d(headMean, endPoint) > SquaredDistance2d(headMean, startPoint)) {
        std::swap(startPoint, endPoint);
        std::swap(nearStart, nearEnd);
    }
    // The chord over the last tenth of the range approximates the arc's direction where it meets
    // the head, which the tip choice and the alignment need. That is why nearStart and nearEnd are
    // swapped together with the end points.
    const Point2d finalDirection = SubtractPoint2d(endPoint, nearEnd);
    if (head.closed) {
        MoveTipFarthestAlong(head, nearEnd, finalDirection);
    }

    // Coincident barb ends divide by zero below; the non-finite error that
    // follows is rejected by the recogniser.
    error += std::pow(0.65 * HeadShapeDeviation(head), 4);
    const HeadAlignment alignment = AlignmentOf(head, endPoint, finalDirection);
    error += std::pow(1.13 * alignment.offAxis, 4) + 0.5 * alignment.turn * alignment.turn;
    if (error > maxError) {
        return kRejected;
    }

    const double arcLength = ArcLength(arc);
    if (!BarbsBalanced(head)) {
        return kRejected;
    }
    const double sizeRatio = HeadPerimeter(head) / arcLength;
    if (sizeRatio < 0.1 || sizeRatio > 1.5) {
        return kRejected;
    }
    // The factors reduce to sizeRatio^2 * headError, so a poor head fit costs more on a large
    // head: a ratio of 0.5 adds a quarter of headError, 1.5 adds 2.25 times it. This comes after
    // the last check, so the result may exceed maxError.
    return error + Square(10.0 * sizeRatio) * headError * 0.01;
}

std::istream& CurlArrowShape::ReadParams(std::istream& in)
{
    // Both parts are read into copies and one check of the stream covers both, so a failure in
    // either leaves arc and head unchanged.
    ArcShape readArc = arc;
    ArrowHead readHead = head;
    readArc.ReadParams(in);
    readHead.ReadParams(in);
    if (!in.fail()) {
        arc = readArc;
        head = readHead;
    }
    return in;
}

std::ostream& CurlArrowShape::WriteParams(std::ostream& out) const
{
    arc.WriteParams(out);
    return head.WriteParams(out);
}
