/*
 * Fits a tip and two barb ends to straight pieces of ink, and moves, measures, draws and
 * serialises the result. Fit narrows the caller's piece list to three sides and then to two barbs,
 * and keeps the better reading. The free functions at the end work on a finished head: they pick
 * its tip, and measure its shape and how it sits on a shaft. The parameter methods and the stream
 * methods share one value order, so a change to it must be made in all four.
 */
#include "shapes/fits/ArrowHead.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "ink/Canvas.h"
#include "ink/NumericConversions.h"
#include "shapes/Point2dOperations.h"
#include "shapes/fits/PolygonOutline.h"

namespace {

// One class per 25.6 units, at most 2.
constexpr double kClassScale = 0.0390625;
constexpr double kClosedScale = 0.14285714285714285;  // one seventh
constexpr double kOpenScale = 0.1;
constexpr double kMergeBound = -1e10;

int SizeClass(double distance)
{
    // An infinite distance is the largest class; NaN (a damaged head) the smallest.
    const double scaled = distance * kClassScale;
    // The cap starts at 51.2 units (51.2 / 25.6 = 2). A NaN fails this test and goes on to the
    // conversion.
    if (scaled >= 2.0) {
        return 2;
    }
    return SaturatingToInt(scaled);
}

Point2d Midpoint(const Point2d& a, const Point2d& b)
{
    return DividePoint2d(AddPoint2d(a, b), 2.0);
}

// The end of the piece's covered segment farther from p; the second end on a tie.
Point2d FarEnd(const LineFitGroup& piece, const Point2d& p)
{
    const Segment2d ends = piece.EndPoints();
    return SquaredDistance2d(ends.start, p) > SquaredDistance2d(ends.end, p) ? ends.start : ends.end;
}

double CornerAngle(const Point2d& corner, const Point2d& a, const Point2d& b)
{
    // Only the size of the angle counts, so a turn either way from a to b gives the same result.
    return std::abs(AngleBetween(SubtractPoint2d(a, corner), SubtractPoint2d(b, corner)));
}

}  // namespace

void ArrowHead::GetParams(ShapeParams& params) const
{
    params.insert(params.end(), {tip.x, tip.y, barb1.x, barb1.y, barb2.x, barb2.y, closed ? 1.0 : 0.0});
}

void ArrowHead::SetParams(const ShapeParams& params, std::size_t first)
{
    tip = {params[first], params[first + 1]};
    barb1 = {params[first + 2], params[first + 3]};
    barb2 = {params[first + 4], params[first + 5]};
    closed = params[first + 6] != 0.0;
}

void ArrowHead::Translate(Point2d offset)
{
    tip = AddPoint2d(tip, offset);
    barb1 = AddPoint2d(barb1, offset);
    barb2 = AddPoint2d(barb2, offset);
}

bool ArrowHead::IsValid() const
{
    // Only coincident points are refused; three distinct points on one line still pass.
    return tip != barb1 && tip != barb2 && barb1 != barb2;
}

double ArrowHead::SquaredDistance(Point2d point) const
{
    double nearest = std::min(SquaredSegmentDistance(point, tip, barb2), SquaredSegmentDistance(point, tip, barb1));
    if (closed) {
        nearest = std::min(nearest, SquaredSegmentDistance(point, barb1, barb2));
    }
    return nearest;
}

void ArrowHead::Draw(Canvas& canvas) const
{
    // The tip stands in the middle so that the open polyline runs along both barbs and leaves out
    // the base, which the polygon adds by closing from barb2 to barb1.
    const PointF points[] = {
        {static_cast<float>(barb1.x), static_cast<float>(barb1.y)},
        {static_cast<float>(tip.x), static_cast<float>(tip.y)},
        {static_cast<float>(barb2.x), static_cast<float>(barb2.y)},
    };
    if (closed) {
        canvas.DrawPolygon(points, 3);
    } else {
        canvas.DrawLines(points, 3);
    }
}

int ArrowHead::WidthClass() const
{
    return SizeClass(std::sqrt(SquaredDistance2d(barb1, barb2)));
}

int ArrowHead::LengthClass() const
{
    return SizeClass(std::sqrt(SquaredDistance2d(tip, BarbMidpoint())));
}

Point2d ArrowHead::Mean() const
{
    return DividePoint2d(AddPoint2d(AddPoint2d(tip, barb1), barb2), 3.0);
}

Point2d ArrowHead::BarbMidpoint() const
{
    return Midpoint(barb1, barb2);
}

double ArrowHead::Fit(LineFitList& pieces)
{
    // Stays at this value unless all three corners are found, and is then what the open attempt
    // has to beat.
    double error = RecognizedShape::kRejected;

    // Closed: three sides, each corner stored as it is found.
    if (pieces.MergeToCount(3, kMergeBound)) {
        // The sides follow one another round the triangle: side 1 runs from tip to barb1, side 2
        // is the base and side 0 runs from barb2 back to tip. The errors below pair sides and
        // corners in this way.
        const std::optional<Point2d> corner01 = pieces.Intersection(0, 1);
        const std::optional<Point2d> corner12 = pieces.Intersection(1, 2);
        const std::optional<Point2d> corner20 = pieces.Intersection(2, 0);
        // A corner is stored even when another is missing, so a rejected fit can still have
        // changed the head; the returned error tells whether the members hold a fit.
        if (corner01) {
            tip = *corner01;
        }
        if (corner12) {
            barb1 = *corner12;
        }
        if (corner20) {
            barb2 = *corner20;
        }
        if (corner01 && corner12 && corner20) {
            const std::vector<LineFitGroup>& sides = pieces.Groups();
            error = (sides[1].SegmentError(tip.x, tip.y, barb1.x, barb1.y) +
                     sides[2].SegmentError(barb1.x, barb1.y, barb2.x, barb2.y) +
                     sides[0].SegmentError(barb2.x, barb2.y, tip.x, tip.y)) *
                    kClosedScale;
            closed = true;
        }
    }

    // Open: two barbs meeting at the tip, on the list as the closed attempt left it.
    if (pieces.MergeToCount(2, kMergeBound)) {
        if (const std::optional<Point2d> meeting = pieces.Intersection(0, 1)) {
            const std::vector<LineFitGroup>& barbs = pieces.Groups();
            // A barb's free end is the end of its piece away from the meeting point. For a piece
            // from (0, 0) to (10, 0) and a meeting at (9, 0) it is (0, 0), and the short overrun
            // is ignored.
            const Point2d far0 = FarEnd(barbs[0], *meeting);
            const Point2d far1 = FarEnd(barbs[1], *meeting);
            const double openError = (barbs[1].SegmentError(far1.x, far1.y, meeting->x, meeting->y) +
                                      barbs[0].SegmentError(far0.x, far0.y, meeting->x, meeting->y)) *
                                     kOpenScale;
            // A NaN open error fails this comparison too, and the head keeps what the closed
            // attempt stored.
            if (openError < error) {
                tip = *meeting;
                // Piece 1 gives barb1 and piece 0 gives barb2, the same pairing as in the closed
                // triangle.
                barb1 = far1;
                barb2 = far0;
                closed = false;
                return openError;
            }
        }
    }
    return error;
}

std::istream& ArrowHead::ReadParams(std::istream& in)
{
    const std::optional<ShapeParams> values = ReadParamValues(in, 6);
    if (!values) {
        return in;
    }
    unsigned int flag = 0;
    // A flag that does not parse sets the stream's fail state, and the six numbers already read
    // are dropped.
    if (!(in >> flag)) {
        return in;
    }
    tip = {(*values)[0], (*values)[1]};
    barb1 = {(*values)[2], (*values)[3]};
    barb2 = {(*values)[4], (*values)[5]};
    closed = flag != 0;
    return in;
}

std::ostream& ArrowHead::WriteParams(std::ostream& out) const
{
    for (const Point2d& point : {tip, barb1, barb2}) {
        WriteParamValue(out, point.x);
        WriteParamValue(out, point.y);
    }
    out << (closed ? " 1" : " 0");
    return out;
}

void MoveTipFarthestAlong(ArrowHead& head, Point2d origin, Point2d direction)
{
    // The origin shifts all three reaches alike, so the choice of tip rests on the direction.
    auto reach = [&](const Point2d& point) { return Dot2d(SubtractPoint2d(point, origin), direction); };
    // The first exchange leaves the farther of tip and barb2 in tip, and the second compares that
    // winner with barb1. Reaches of 1, 5 and 3 for tip, barb1 and barb2 become 3, 5, 1 and then 5,
    // 3, 1. Exchanging corners keeps a closed outline, but would move the open side of a two-barb
    // head.
    if (reach(head.tip) < reach(head.barb2)) {
        std::swap(head.tip, head.barb2);
    }
    if (reach(head.tip) < reach(head.barb1)) {
        std::swap(head.tip, head.barb1);
    }
}

double HeadShapeDeviation(const ArrowHead& head)
{
    // In radians: corners of 90, 45 and 45 degrees give (pi/6)^2 + 2 (pi/12)^2, about 0.41.
    constexpr double kEquilateral = std::numbers::pi / 3.0;
    double sum = 0.0;
    for (const double angle : {CornerAngle(head.tip, head.barb1, head.barb2),
                               CornerAngle(head.barb1, head.tip, head.barb2),
                               CornerAngle(head.barb2, head.tip, head.barb1)}) {
        sum += (angle - kEquilateral) * (angle - kEquilateral);
    }
    return sum;
}

HeadAlignment AlignmentOf(const ArrowHead& head, Point2d shaftEnd, Point2d finalDirection)
{
    const Point2d barbMidpoint = head.BarbMidpoint();
    HeadAlignment alignment;
    // Dividing by the squared half-width makes the measure independent of the head's size: a shaft
    // end 1 unit beside the axis of a head 4 units wide gives 1/4. The distance is to the segment,
    // so a shaft that stops short of the barbs counts as off too.
    alignment.offAxis =
        SquaredSegmentDistance(shaftEnd, barbMidpoint, head.tip) / SquaredDistance2d(head.barb2, barbMidpoint);
    // The axis is taken from the barbs towards the tip, so a head pointing along finalDirection
    // has no turn.
    alignment.turn = AngleBetween(finalDirection, SubtractPoint2d(head.tip, barbMidpoint));
    return alignment;
}

bool BarbsBalanced(const ArrowHead& head)
{
    const double l1 = std::sqrt(SquaredDistance2d(head.tip, head.barb1));
    const double l2 = std::sqrt(SquaredDistance2d(head.tip, head.barb2));
    // Comparing products needs no division, so a barb of length 0 is no special case. Lengths 5
    // and 2 lie exactly on the limit and pass.
    return !(l1 > 2.5 * l2 || l2 > 2.5 * l1);
}

double HeadPerimeter(const ArrowHead& head)
{
    // The base is counted for an open head too, although it is not drawn there.
    return std::sqrt(SquaredDistance2d(head.tip, head.barb1)) + std::sqrt(SquaredDistance2d(head.barb1, head.barb2)) +
           std::sqrt(SquaredDistance2d(head.tip, head.barb2));
}
