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
    // The ink's extremes across the axis as PointArray::TrackExtremeOffsets
    // finds them (the same offset, strict: the first point reaching an
    // extreme keeps it), and in the same pass each stroke's extents, which
    // choose the strokes cut first below.
    ExtremeOffsets offsets;
    const PointArray* likeliest[2] = {nullptr, nullptr};
    double likeliestWidth[2] = {0.0, 0.0};
    std::vector<PointArray> strokes;
    strokes.reserve(core.Strokes().size());
    for (const std::vector<Point>& stored : core.Strokes()) {
        strokes.push_back(StrokeView(stored));
    }
    for (const PointArray& stroke : strokes) {
        if (stroke.count <= 0) {
            continue;
        }
        double alongLo = std::numeric_limits<double>::max();
        double alongHi = -alongLo;
        double acrossLo = alongLo;
        double acrossHi = -alongLo;
        for (int i = 0; i < stroke.count; ++i) {
            const Point& p = stroke[i];
            const double dx = p.x - tail.x;
            const double dy = p.y - tail.y;
            const double across = dx * direction.y - dy * direction.x;
            if (across < offsets.lo) {
                offsets.lo = across;
                offsets.loPoint = p;
            }
            if (across > offsets.hi) {
                offsets.hi = across;
                offsets.hiPoint = p;
            }
            const double along = dx * direction.x + dy * direction.y;
            alongLo = std::min(alongLo, along);
            alongHi = std::max(alongHi, along);
            acrossLo = std::min(acrossLo, across);
            acrossHi = std::max(acrossHi, across);
        }
        // The strokes likeliest to hold a piece that fails the split: in the
        // tail's half, reaching far across the axis for their length along it.
        if (!(alongLo < 0.5 * length)) {
            continue;
        }
        const double width = (acrossHi - acrossLo) / (alongHi - alongLo + acrossHi - acrossLo + 1.0);
        if (width > likeliestWidth[0]) {
            likeliest[1] = likeliest[0];
            likeliestWidth[1] = likeliestWidth[0];
            likeliest[0] = &stroke;
            likeliestWidth[0] = width;
        } else if (width > likeliestWidth[1]) {
            likeliest[1] = &stroke;
            likeliestWidth[1] = width;
        }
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

    // Where a piece goes depends on that piece alone, so a piece that fails
    // the split fails it wherever it comes in the order.
    enum class Role { None, Head, Shaft, Fails };
    LineFitGroup piece;
    const auto roleOf = [&](PointArray view) {
        if (view.IsDot()) {
            return Role::None;
        }
        piece.Clear();
        piece.AddStroke(view);
        if (!(piece.Moments().w > 0.0)) {
            return Role::None;
        }
        const double angle = AngleToAxis(piece.Moments().Orientation(), axisOrientation);
        // As the nearest over a group's strokes, from the largest double on.
        const double fromTail =
            std::min(std::numeric_limits<double>::max(), view.SquaredDistanceTo(tailPoint.x, tailPoint.y));
        if (fromTail >= farHalf && angle >= kMinHeadAngle) {
            return Role::Head;
        }
        if (view.HasVertex(offsets.loPoint.x, offsets.loPoint.y) ||
            view.HasVertex(offsets.hiPoint.x, offsets.hiPoint.y)) {
            return Role::Head;
        }
        return angle > kMaxShaftAngle ? Role::Fails : Role::Shaft;
    };
    std::vector<int> kept;
    const auto anyPieceFails = [&](PointArray stroke) {
        if (stroke.count <= 2) {
            return roleOf(stroke) == Role::Fails;
        }
        SimplifyPolyline(kept, stroke, tolerance);
        for (std::size_t k = 1; k < kept.size(); ++k) {
            if (roleOf({stroke.points + kept[k - 1], kept[k] - kept[k - 1] + 1}) == Role::Fails) {
                return true;
            }
        }
        return false;
    };

    // On large groups the split nearly always fails, and cutting the strokes
    // is most of its work: the two likeliest strokes are tried first. The
    // choice only orders the work.
    for (const PointArray* stroke : likeliest) {
        if (stroke != nullptr && anyPieceFails(*stroke)) {
            return false;
        }
    }

    // The pieces of the corner split, taken from the strokes' first on and
    // each stroke's last piece first. Cutting one stroke at a time lets the
    // first piece that fails the split end it before the later strokes are
    // cut.
    int pieceCount = 0;
    const auto place = [&](PointArray view) {
        const Role role = roleOf(view);
        if (view.IsDot()) {
            return true;
        }
        ++pieceCount;
        switch (role) {
        case Role::None:
            return true;
        case Role::Head:
            head.AddStroke(view);
            return true;
        case Role::Shaft:
            shaft.Merge(piece);
            return true;
        case Role::Fails:
            break;
        }
        return false;
    };
    for (const PointArray& stroke : strokes) {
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
