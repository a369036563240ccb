/*
 * Computes the upright frame, rotation and adjust value that describe a drawn figure as a rotated
 * shape. Corners or axes are reduced to a centre, a width and a height, and the direction of one
 * side or axis becomes the rotation. When that direction lies nearer the vertical than the
 * horizontal, the frame's two sides are exchanged about the same centre. Rotations count 65536 to
 * the degree.
 */
#include "export/RtfShapeFrames.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "export/RtfUnits.h"

namespace {

constexpr std::int64_t kEighthTurn = 2949120;   // 45 degrees
constexpr std::int64_t kQuarterTurn = 5898240;  // 90 degrees
constexpr std::int64_t kHalfTurn = 11796480;    // 180 degrees
constexpr std::int64_t kThreeQuarterTurn = 17694720;
constexpr std::int32_t kAdjustRange = 21600;  // adjust values count 1/21600 of a side
constexpr double kAdjustFull = kAdjustRange;

// In 64 bits: a saturated rotation has no int magnitude.
std::int64_t Magnitude(std::int64_t value)
{
    return value < 0 ? -value : value;
}

// Distance of a rotation from the nearest quarter turn on its side.
std::int64_t OffQuarterTurn(std::int32_t rotation)
{
    // Rotations of 100 and -80 degrees both lie 10 degrees off.
    return Magnitude(Magnitude(rotation) - kQuarterTurn);
}

ShapeFrame CentredFrame(double cx, double cy, double width, double height)
{
    ShapeFrame frame;
    frame.left = cx - width / 2;
    frame.top = cy - height / 2;
    frame.right = cx + width / 2;
    frame.bottom = cy + height / 2;
    return frame;
}

double Length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

}  // namespace

std::optional<ShapeFrame> TriangleFrame(Corner p1, Corner p2, Corner p3)
{
    // Rotating the corners walks the three sides; exchanging the first two turns
    // the base round. Every real triangle settles within four tries; coinciding
    // or non-finite corners would loop, so the search stops after the six orders.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const double ax = p2.x - p1.x;
        const double ay = p2.y - p1.y;
        const double bx = p3.x - p1.x;
        const double by = p3.y - p1.y;
        const double squaredBase = ax * ax + ay * ay;
        // The foot of the third corner on the base P1P2, as a share of the base. Outside 0 to
        // 21600 the foot misses the base, so another side is tried.
        const std::int32_t adjust = SaturatingToInt((bx * ax + by * ay) * kAdjustFull / squaredBase);
        if (adjust < 0 || adjust > kAdjustRange) {
            const Corner first = p1;
            p1 = p2;
            p2 = p3;
            p3 = first;
            continue;
        }
        const double base = std::sqrt(squaredBase);
        // The height is signed: it is negative when the third corner lies on the wrong side of the
        // base, and exchanging the base's ends turns the sign.
        const double height = (bx * ay - by * ax) / base;
        if (height < 0 || std::isnan(height)) {
            std::swap(p1, p2);
            continue;
        }
        // The middle of the base moved half the height towards the third corner. Corners (0,0),
        // (100,0), (50,-80) give adjust 10800, height 80, centre (50,-40) and a frame from (0,-80)
        // to (100,0).
        const double cx = (p1.x + p2.x + height * ay / base) / 2;
        const double cy = (p1.y + p2.y - height * ax / base) / 2;
        const std::int32_t rotation = Rotation(std::atan2(ay, ax));
        // Exactly 45 degrees exchanges the sides here, unlike in the other figures.
        const bool exchanged = OffQuarterTurn(rotation) <= kEighthTurn;
        ShapeFrame frame = exchanged ? CentredFrame(cx, cy, height, base) : CentredFrame(cx, cy, base, height);
        frame.rotation = rotation;
        frame.adjust = adjust;
        return frame;
    }
    return std::nullopt;
}

ShapeFrame ParallelogramFrame(Corner p0, Corner p1, Corner p2, Corner p3)
{
    const auto squared = [](Corner from, Corner to) {
        return (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
    };
    // P0P2 becomes the longer diagonal.
    if (squared(p1, p3) > squared(p0, p2)) {
        std::swap(p0, p1);
        std::swap(p2, p3);
    }
    const Corner e{p1.x - p0.x, p1.y - p0.y};
    const Corner f{p3.x - p0.x, p3.y - p0.y};
    const Corner d{p2.x - p0.x, p2.y - p0.y};
    // The sign of the cross product picks the base u so that the height below does not come out
    // negative; v is the slanting side.
    const bool firstSideSlants = (p2.y - p1.y) * e.x > (p2.x - p1.x) * e.y;
    const Corner u = firstSideSlants ? f : e;
    const Corner v = firstSideSlants ? e : f;
    const double uLength = Length(u.x, u.y);
    const double alongU = d.x * u.x + d.y * u.y;
    // The long diagonal projected on the base, so the width includes the overhang of the slanting
    // side.
    const double width = alongU / uLength;
    const double height = (d.x * u.y - d.y * u.x) / uLength;
    // The overhang as a share of the width. Corners (0,0), (90,0), (120,-40), (30,-40) give width
    // 120, height 40 and adjust 21600 * 2700 / 10800 = 5400.
    const std::int32_t adjust = SaturatingToInt(kAdjustFull * (v.x * u.x + v.y * u.y) / alongU);
    const std::int32_t rotation = Rotation(std::atan2(u.y, u.x));
    const bool exchanged = OffQuarterTurn(rotation) < kEighthTurn;
    const double cx = (p0.x + p1.x + p2.x + p3.x) / 4;
    const double cy = (p0.y + p1.y + p2.y + p3.y) / 4;
    ShapeFrame frame = exchanged ? CentredFrame(cx, cy, height, width) : CentredFrame(cx, cy, width, height);
    frame.rotation = rotation;
    frame.adjust = adjust;
    return frame;
}

namespace {

// A rectangle-like figure from its side (or diagonal) vectors: the rotation is
// that of `along`, brought into [-90, 90) degrees.
ShapeFrame AxisFrame(double cx, double cy, Corner along, Corner across)
{
    const std::int64_t rotation = Rotation(std::atan2(along.y, along.x));
    // A half turn leaves these figures unchanged, so it can be dropped. Adding 270 degrees first
    // keeps the dividend of % from going negative: 100 degrees becomes 370 % 180 - 90 = -80, and
    // 90 becomes -90.
    const std::int64_t within = (rotation + kThreeQuarterTurn) % kHalfTurn - kQuarterTurn;
    const double width = Length(along.x, along.y);
    const double height = Length(across.x, across.y);
    const bool exchanged = Magnitude(within) > kEighthTurn;
    ShapeFrame frame = exchanged ? CentredFrame(cx, cy, height, width) : CentredFrame(cx, cy, width, height);
    frame.rotation = static_cast<std::int32_t>(within);
    return frame;
}

}  // namespace

ShapeFrame RectangleFrame(Corner p0, Corner p1, Corner p2, Corner p3)
{
    return AxisFrame((p0.x + p2.x) / 2, (p0.y + p2.y) / 2, Corner{p1.x - p0.x, p1.y - p0.y},
                     Corner{p3.x - p0.x, p3.y - p0.y});
}

ShapeFrame DiamondFrame(Corner p0, Corner p1, Corner p2, Corner p3)
{
    // The diagonals serve as the axes, so the frame's width and height are the full diagonals.
    return AxisFrame((p0.x + p1.x + p2.x + p3.x) / 4, (p0.y + p1.y + p2.y + p3.y) / 4,
                     Corner{p2.x - p0.x, p2.y - p0.y}, Corner{p3.x - p1.x, p3.y - p1.y});
}

HalfTurnAngle WithinHalfTurn(double angle)
{
    // remainder is exact and returns an angle already in range unchanged, so
    // ordinary angles keep their bytes.
    double within = std::remainder(angle, std::numbers::pi);
    // Folds the lower end onto the upper one, so the range is above -90 and up to 90 degrees. The
    // second value is the turn that was added: an angle of 3.0 gives about -0.1416 and -3.1416.
    if (within <= -std::numbers::pi / 2) {
        within += std::numbers::pi;
    }
    return HalfTurnAngle{within, within - angle};
}

ShapeFrame EllipseFrame(double cx, double cy, double a, double b, double angle)
{
    const std::int32_t rotation = Rotation(WithinHalfTurn(angle).angle);
    // The rotation is already within a quarter turn either way, so comparing its magnitude with 45
    // degrees is enough.
    const bool exchanged = Magnitude(rotation) > kEighthTurn;
    // a and b are half axes, so they are added to the centre without halving.
    const double horizontal = exchanged ? b : a;
    const double vertical = exchanged ? a : b;
    ShapeFrame frame;
    frame.left = cx - horizontal;
    frame.top = cy - vertical;
    frame.right = cx + horizontal;
    frame.bottom = cy + vertical;
    frame.rotation = rotation;
    return frame;
}
