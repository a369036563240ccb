/*
 * Divides ink into a shaft and head pieces by position and angle. The line fitted to all ink
 * supplies the axis, and its end farther from the centroid is the tail. The width across that axis
 * must suit the length and also sets the corner tolerance. Each piece from the corner split then
 * goes to the head, goes to the shaft or ends the attempt.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "ink/NumericConversions.h"
#include "shapes/Point2dOperations.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/fits/LineFit.h"

// SplitShaftAndHead as first written (every stroke cut at corners before the
// first piece is looked at), kept to prove that the form which stops at the
// first failing piece gives the same split.
namespace reference {

namespace shaft_detail {

constexpr double kMinSpanRatio = 0.022;
constexpr double kMaxSpanRatio = 0.78;
constexpr double kSplitToleranceScale = 0.3;
// Given in degrees and converted, while the shaft limit below is already in radians.
constexpr double kMinHeadAngle = 10.0 * std::numbers::pi / 180.0;
constexpr double kMaxShaftAngle = 0.7;

// Opposite directions describe the same line, so a difference of up to pi folds to at most pi / 2:
// 2.9 becomes about 0.24.
inline double AngleToAxis(double orientation, double axisOrientation)
{
    const double d = std::fmod(std::abs(orientation - axisOrientation), 2.0 * std::numbers::pi);
    return std::min(d, std::numbers::pi - d);
}

inline double SquaredDistanceFrom(const LineFitGroup& piece, const Point& from)
{
    double nearest = std::numeric_limits<double>::max();
    for (const PointArray& stroke : piece.Strokes()) {
        nearest = std::min(nearest, stroke.SquaredDistanceTo(from.x, from.y));
    }
    return nearest;
}

inline bool HasVertex(const LineFitGroup& piece, const Point& vertex)
{
    return std::any_of(piece.Strokes().begin(), piece.Strokes().end(),
                       [&](const PointArray& stroke) { return stroke.HasVertex(vertex.x, vertex.y); });
}

inline void AppendPiece(LineFitList& list, const LineFitGroup& piece)
{
    for (const PointArray& stroke : piece.Strokes()) {
        list.AddStroke(stroke);
    }
}

}  // namespace shaft_detail

// Pieces are added to shaft and head as they are classified, so a false result can leave both
// partly filled. Callers should pass them in empty.
inline bool SplitShaftAndHead(const ShapeRecognizerCore& core, LineFitGroup& shaft, LineFitList& head)
{
    using namespace shaft_detail;
    const LineFitGroup& all = core.LineFit();
    // Written as a negation so that a NaN weight is refused along with zero.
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
    // For a length of 1000 the width must lie between 22 and 780. A width of 120 passes and gives
    // a corner tolerance of 36.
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
    // The square of half the length, to match the squared distances it is compared with.
    const double farHalf = length * length / 4.0;
    const std::vector<LineFitGroup>& groups = pieces.Groups();
    for (auto piece = groups.rbegin(); piece != groups.rend(); ++piece) {
        if (!(piece->Moments().w > 0.0)) {
            continue;
        }
        const double angle = AngleToAxis(piece->Moments().Orientation(), axisOrientation);
        // The order of these tests matters. A piece holding an extreme point joins the head even
        // when it is near the tail or almost parallel to the axis; only a piece without one can
        // fail on its angle.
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

}  // namespace reference
