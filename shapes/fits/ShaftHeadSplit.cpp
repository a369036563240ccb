#include "shapes/fits/ShaftHeadSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "ink/NumericConversions.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/Point2dOperations.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

// Bounds of the ink's width across its main axis, relative to its length.
constexpr double kMinSpanRatio = 0.022;
constexpr double kMaxSpanRatio = 0.78;
constexpr double kSplitToleranceScale = 0.3;
constexpr double kMinHeadAngle = 10.0 * std::numbers::pi / 180.0;
// A piece near the tail turning more than this is no part of a straight shaft.
constexpr double kMaxShaftAngle = 0.7;

// The piece's angle to the main axis, 0 to pi/2.
double AngleToAxis(double orientation, double axisOrientation)
{
    const double d = std::fmod(std::abs(orientation - axisOrientation), 2.0 * std::numbers::pi);
    return std::min(d, std::numbers::pi - d);
}

double SquaredDistanceFrom(const LineFitGroup& piece, const Point& from)
{
    double nearest = std::numeric_limits<double>::max();
    for (const PointArray& stroke : piece.Strokes()) {
        nearest = std::min(nearest, stroke.SquaredDistanceTo(from.x, from.y));
    }
    return nearest;
}

bool HasVertex(const LineFitGroup& piece, const Point& vertex)
{
    return std::any_of(piece.Strokes().begin(), piece.Strokes().end(),
                       [&](const PointArray& stroke) { return stroke.HasVertex(vertex.x, vertex.y); });
}

// Pieces of the corner split are single stroke views, so each is appended as
// the group it was.
void AppendPiece(LineFitList& list, const LineFitGroup& piece)
{
    for (const PointArray& stroke : piece.Strokes()) {
        list.AddStroke(stroke);
    }
}

}  // namespace

bool SplitShaftAndHead(const ShapeRecognizerCore& core, LineFitGroup& shaft, LineFitList& head)
{
    const LineFitGroup& all = core.LineFit();
    if (!(all.Moments().w > 0.0)) {
        return false;
    }
    const Segment2d ends = all.EndPoints();
    Point2d tail = ends.start;
    Point2d nearEnd = ends.end;
    const Point2d centroid{all.Moments().MeanX(), all.Moments().MeanY()};
    if (SquaredDistance2d(centroid, nearEnd) > SquaredDistance2d(centroid, tail)) {
        std::swap(tail, nearEnd);
    }

    // A length of 0 leaves NaN here; the span test then passes and the fit's
    // error ends non-finite, which the recogniser rejects.
    const double length = std::sqrt(SquaredDistance2d(tail, nearEnd));
    const Point2d direction = DividePoint2d(SubtractPoint2d(nearEnd, tail), length);
    ExtremeOffsets offsets;
    offsets.originX = tail.x;
    offsets.originY = tail.y;
    offsets.directionX = direction.x;
    offsets.directionY = direction.y;
    for (const std::vector<Point>& stroke : core.Strokes()) {
        StrokeView(stroke).TrackExtremeOffsets(offsets);
    }

    const double span = offsets.hi - offsets.lo;
    const double spanRatio = span / length;
    if (spanRatio < kMinSpanRatio || spanRatio > kMaxSpanRatio) {
        return false;
    }
    const LineFitList pieces = SplitAtCorners(core.Strokes(), kSplitToleranceScale * span);
    if (pieces.Size() < 3) {
        return false;
    }

    const double axisOrientation = all.Moments().Orientation();
    const Point tailPoint{SaturatingToInt(tail.x), SaturatingToInt(tail.y)};
    const double farHalf = length * length / 4.0;
    const std::vector<LineFitGroup>& groups = pieces.Groups();
    for (auto piece = groups.rbegin(); piece != groups.rend(); ++piece) {
        if (!(piece->Moments().w > 0.0)) {
            continue;
        }
        const double angle = AngleToAxis(piece->Moments().Orientation(), axisOrientation);
        if (SquaredDistanceFrom(*piece, tailPoint) >= farHalf && angle >= kMinHeadAngle) {
            AppendPiece(head, *piece);
        } else if (HasVertex(*piece, offsets.loPoint) || HasVertex(*piece, offsets.hiPoint)) {
            AppendPiece(head, *piece);
        } else if (angle > kMaxShaftAngle) {
            return false;
        } else {
            shaft.Merge(*piece);
        }
    }
    return !shaft.Strokes().empty() && head.Size() >= 2;
}
