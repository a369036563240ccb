/*
 * Finds a triangle in ink and keeps it as three corners. Fit gets three straight sides from the
 * recognizer, crosses them in pairs to make the corners, then measures each side's ink against the
 * edge between its two corners. The geometric methods mostly hand the corners to shared polygon
 * helpers, and the parameter methods use one layout of six numbers.
 */
#include "shapes/kinds/TriangleShape.h"

#include <cmath>

#include "ink/DocumentWriter.h"
#include "shapes/fits/PolygonOutline.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

constexpr double kThird = 0.3333333333333333;

}  // namespace

TriangleShape::TriangleShape() : corners_{Point2d{0.0, 0.0}, Point2d{1.0, 0.0}, Point2d{1.0, 1.0}} {}

std::unique_ptr<Shape> TriangleShape::Clone() const
{
    return std::make_unique<TriangleShape>(*this);
}

std::string TriangleShape::KindName() const
{
    return "triangle";
}

void TriangleShape::GetParams(ShapeParams& params) const
{
    for (const Point2d& corner : corners_) {
        params.push_back(corner.x);
        params.push_back(corner.y);
    }
}

void TriangleShape::SetParams(const ShapeParams& params)
{
    // Too short a vector leaves the corners as they are, and values after the sixth are ignored.
    if (params.size() < 6) {
        return;
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        corners_[i] = {params[2 * i], params[2 * i + 1]};
    }
}

int TriangleShape::StrokeCount() const
{
    return 3;
}

void TriangleShape::Export(DocumentWriter& writer) const
{
    const auto& [c1, c2, c3] = corners_;
    writer.WriteTriangle(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y);
}

void TriangleShape::Draw(Canvas& canvas) const
{
    DrawCornerPolygon(canvas, corners_);
}

void TriangleShape::Translate(Point2d offset)
{
    for (Point2d& corner : corners_) {
        corner = AddPoint2d(corner, offset);
    }
}

Point2d TriangleShape::Center() const
{
    return CornerMean(corners_, kThird);
}

double TriangleShape::SquaredDistance(Point2d point) const
{
    return SquaredOutlineDistance(corners_, point);
}

Box2d TriangleShape::BoundingBox() const
{
    return CornerBoundingBox(corners_);
}

bool TriangleShape::Contains(Point2d point) const
{
    return EdgeSignsAgree(corners_, point);
}

double TriangleShape::Area() const
{
    const auto& [c1, c2, c3] = corners_;
    // The cross product, not halved, on the same scale as the quadrilaterals.
    return std::abs((c3.y - c1.y) * (c2.x - c1.x) - (c2.y - c1.y) * (c3.x - c1.x));
}

bool TriangleShape::IsValid() const
{
    return CornersDistinct(corners_);
}

double TriangleShape::Fit(const ShapeRecognizerCore& core, double maxError)
{
    // The negated test rejects a NaN weight as well as ink without weight.
    if (!(core.LineFit().Moments().w > 0.0)) {
        return kRejected;
    }
    // The tolerance follows the size of the ink: a diagonal of 500 gives 10.
    const LineFitList& sides = core.CornerSides(0.02 * core.BoundingBox().DiagonalLength(), 3);
    if (sides.Size() != 3) {
        return kRejected;
    }
    const std::optional<Point2d> c1 = sides.Intersection(0, 1);
    const std::optional<Point2d> c2 = sides.Intersection(1, 2);
    const std::optional<Point2d> c3 = sides.Intersection(2, 0);
    // Two sides without a crossing point give no corner. Up to here corners_ is unchanged, but
    // from the assignment below it keeps the new corners even when the error turns out too large.
    if (!c1 || !c2 || !c3) {
        return kRejected;
    }
    corners_ = {*c1, *c2, *c3};

    // Above maxError the sum so far is returned rather than kRejected: the
    // triangle is not ranked either way.
    const std::vector<LineFitGroup>& groups = sides.Groups();
    // Side 0 takes part in the crossings (2, 0) and (0, 1), so its ends are c3 and c1. The other
    // sides follow the same pattern.
    double error = groups[0].SegmentError(c3->x, c3->y, c1->x, c1->y) * kThird;
    if (error > maxError) {
        return error;
    }
    // Side errors of 3, 6 and 9 add 1, 2 and 3. With maxError 2.5 the sum passes the limit at 3,
    // and the last side is not measured.
    error += groups[1].SegmentError(c1->x, c1->y, c2->x, c2->y) * kThird;
    if (error > maxError) {
        return error;
    }
    return error + groups[2].SegmentError(c2->x, c2->y, c3->x, c3->y) * kThird;
}

std::istream& TriangleShape::ReadParams(std::istream& in)
{
    // The 6 must match the number of values WriteParams puts out.
    return ReadFixedParams(*this, in, 6);
}

std::ostream& TriangleShape::WriteParams(std::ostream& out) const
{
    for (const Point2d& corner : corners_) {
        WriteParamValue(out, corner.x);
        WriteParamValue(out, corner.y);
    }
    return out;
}
