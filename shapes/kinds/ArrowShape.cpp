/*
 * Fits, edits, measures and stores a straight shaft with a head at one end. Fit splits the ink
 * into shaft and head pieces, fits each, turns the shaft to run towards the head, and only then
 * judges the head's direction, which depends on that turn. The shaft's end and the head's tip are
 * separate points, so moving and measuring handle both parts. Parameters keep one order
 * throughout: shaft, then head.
 */
#include "shapes/kinds/ArrowShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "shapes/Point2dOperations.h"
#include "shapes/fits/PolygonOutline.h"
#include "shapes/fits/ShaftHeadSplit.h"

namespace {

// Four shaft values, then seven for the head, which therefore start at index 4.
constexpr std::size_t kParamCount = 11;

}  // namespace

std::unique_ptr<Shape> ArrowShape::Clone() const
{
    return std::make_unique<ArrowShape>(*this);
}

std::string ArrowShape::KindName() const
{
    return "arrow";
}

void ArrowShape::GetParams(ShapeParams& params) const
{
    params.insert(params.end(), {tail.x, tail.y, headEnd.x, headEnd.y});
    head.GetParams(params);
}

void ArrowShape::SetParams(const ShapeParams& params)
{
    if (params.size() < kParamCount) {
        return;
    }
    tail = {params[0], params[1]};
    headEnd = {params[2], params[3]};
    head.SetParams(params, 4);
}

int ArrowShape::StrokeCount() const
{
    return head.closed ? 4 : 3;
}

void ArrowShape::Export(DocumentWriter& writer) const
{
    writer.WriteArrow(tail.x, tail.y, head.tip.x, head.tip.y, head.WidthClass(), head.LengthClass(), head.closed);
}

void ArrowShape::Draw(Canvas& canvas) const
{
    canvas.DrawLine(static_cast<float>(tail.x), static_cast<float>(tail.y), static_cast<float>(headEnd.x),
                    static_cast<float>(headEnd.y));
    head.Draw(canvas);
}

void ArrowShape::Translate(Point2d offset)
{
    tail = AddPoint2d(tail, offset);
    headEnd = AddPoint2d(headEnd, offset);
    head.Translate(offset);
}

Point2d ArrowShape::Center() const
{
    return DividePoint2d(AddPoint2d(tail, headEnd), 2.0);
}

double ArrowShape::SquaredDistance(Point2d point) const
{
    return std::min(SquaredSegmentDistance(point, tail, headEnd), head.SquaredDistance(point));
}

Box2d ArrowShape::BoundingBox() const
{
    const Point2d points[] = {tail, headEnd, head.tip, head.barb1, head.barb2};
    return CornerBoundingBox(points);
}

bool ArrowShape::IsValid() const
{
    return tail != headEnd && head.IsValid();
}

double ArrowShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    LineFitGroup shaft;
    LineFitList headPieces;
    if (!SplitShaftAndHead(core, shaft, headPieces)) {
        return kRejected;
    }
    const Segment2d ends = shaft.EndPoints();
    tail = ends.start;
    headEnd = ends.end;
    // The shaft is checked alone first: the head's term is a square, so it cannot bring an error
    // above maxError back down. By now tail and headEnd are overwritten, even if the fit is then
    // rejected.
    double error = 1.6 * Square(shaft.SegmentError(tail.x, tail.y, headEnd.x, headEnd.y));
    if (error > maxError) {
        return kRejected;
    }
    error += Square(head.Fit(headPieces));
    if (error > maxError) {
        return kRejected;
    }

    // The shaft end nearer the head's mean becomes headEnd; a tie keeps the order. shaftVector has
    // to be taken after this swap, because the tip choice, the alignment and the barb test use its
    // direction.
    const Point2d headMean = head.Mean();
    if (SquaredDistance2d(headMean, headEnd) > SquaredDistance2d(headMean, tail)) {
        std::swap(tail, headEnd);
    }
    const Point2d shaftVector = SubtractPoint2d(headEnd, tail);
    if (head.closed) {
        MoveTipFarthestAlong(head, tail, shaftVector);
    }

    // Below, coincident barb ends or a shaft of length 0 divide by zero; the
    // non-finite error that follows is rejected by the recogniser.
    error += std::pow(0.65 * HeadShapeDeviation(head), 4);

    const HeadAlignment alignment = AlignmentOf(head, headEnd, shaftVector);
    error += std::pow(1.1 * alignment.offAxis, 3) + 2.0 * alignment.turn * alignment.turn;

    if (!BarbsBalanced(head)) {
        return kRejected;
    }
    const double sizeRatio = HeadPerimeter(head) / Point2dLength(shaftVector);
    // Ratios from 0.1 to 1.4 cost nothing; outside them the cost grows with the fourth power. A
    // ratio of 1.9 adds 0.5^4 = 0.0625, and 0.05 adds (100 * 0.05^2)^2 = 0.0625 on the next line.
    error += Square(Square(std::max(0.0, sizeRatio - 1.4)));
    error += Square(100.0 * Square(std::max(0.0, 0.1 - sizeRatio)));

    // The barbs must stay behind the tip, in the shaft's front part.
    auto reach = [&](const Point2d& point) { return Dot2d(SubtractPoint2d(point, tail), shaftVector); };
    // The reach is not divided by the shaft's length, so the limit scales with its square: for a
    // shaft from (0, 0) to (10, 0) it is 45, and a barb at x = 4 reaches 40 and rejects the fit.
    if (std::min(reach(head.barb1), reach(head.barb2)) < 0.45 * Dot2d(shaftVector, shaftVector)) {
        return kRejected;
    }
    return error;
}

std::istream& ArrowShape::ReadParams(std::istream& in)
{
    const std::optional<ShapeParams> shaftValues = ReadParamValues(in, 4);
    if (!shaftValues) {
        return in;
    }
    // Reading goes into a copy, and the members change only once both parts have been read, so bad
    // input leaves the arrow as it was.
    ArrowHead readHead = head;
    readHead.ReadParams(in);
    if (in.fail()) {
        return in;
    }
    tail = {(*shaftValues)[0], (*shaftValues)[1]};
    headEnd = {(*shaftValues)[2], (*shaftValues)[3]};
    head = readHead;
    return in;
}

std::ostream& ArrowShape::WriteParams(std::ostream& out) const
{
    for (const Point2d& point : {tail, headEnd}) {
        WriteParamValue(out, point.x);
        WriteParamValue(out, point.y);
    }
    return head.WriteParams(out);
}
