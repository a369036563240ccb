#include "shapes/fits/ShaftHeadSplit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "ink/NumericConversions.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/fits/PolylineSimplification.h"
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
    const double tolerance = kSplitToleranceScale * span;
    const double axisOrientation = all.Moments().Orientation();
    const Point tailPoint{SaturatingToInt(tail.x), SaturatingToInt(tail.y)};
    const double farHalf = length * length / 4.0;

    // The pieces of the corner split, taken from the strokes' first on and
    // each stroke's last piece first. Cutting one stroke at a time lets the
    // first piece that fails the split end it before the later strokes are
    // cut; on large groups that is most of the work.
    int pieceCount = 0;
    LineFitGroup piece;
    const auto place = [&](PointArray view) {
        if (view.IsDot()) {
            return true;
        }
        ++pieceCount;
        piece.Clear();
        piece.AddStroke(view);
        if (!(piece.Moments().w > 0.0)) {
            return true;
        }
        const double angle = AngleToAxis(piece.Moments().Orientation(), axisOrientation);
        // As the nearest over a group's strokes, from the largest double on.
        const double fromTail =
            std::min(std::numeric_limits<double>::max(), view.SquaredDistanceTo(tailPoint.x, tailPoint.y));
        if (fromTail >= farHalf && angle >= kMinHeadAngle) {
            head.AddStroke(view);
        } else if (view.HasVertex(offsets.loPoint.x, offsets.loPoint.y) ||
                   view.HasVertex(offsets.hiPoint.x, offsets.hiPoint.y)) {
            head.AddStroke(view);
        } else if (angle > kMaxShaftAngle) {
            return false;
        } else {
            shaft.Merge(piece);
        }
        return true;
    };
    std::vector<int> kept;
    for (const std::vector<Point>& stored : core.Strokes()) {
        const PointArray stroke = StrokeView(stored);
        if (stroke.count <= 2) {
            if (!place(stroke)) {
                return false;
            }
            continue;
        }
        SimplifyPolyline(kept, stroke, tolerance);
        for (std::size_t k = kept.size() - 1; k >= 1; --k) {
            if (!place({stroke.points + kept[k - 1], kept[k] - kept[k - 1] + 1})) {
                return false;
            }
        }
    }
    return pieceCount >= 3 && !shaft.Strokes().empty() && head.Size() >= 2;
}
