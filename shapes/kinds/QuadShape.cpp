/*
 * Keeps four corners and passes most geometric queries on them to the shared polygon helpers.
 * Parameters travel as eight numbers, x before y, in corner order, and reading, writing, GetParams
 * and SetParams all depend on that order. The two free functions measure a corner and a diagonal
 * for the fits of derived kinds.
 */
#include "shapes/kinds/QuadShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shapes/fits/PolygonOutline.h"

QuadShape::QuadShape() : corners_{Point2d{0.0, 0.0}, Point2d{1.0, 0.0}, Point2d{1.0, 1.0}, Point2d{0.0, 1.0}} {}

void QuadShape::GetParams(ShapeParams& params) const
{
    for (const Point2d& corner : corners_) {
        params.push_back(corner.x);
        params.push_back(corner.y);
    }
}

void QuadShape::SetParams(const ShapeParams& params)
{
    // With fewer than eight values no corner changes, so old and new corners never mix.
    if (params.size() < 8) {
        return;
    }
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        corners_[i] = {params[2 * i], params[2 * i + 1]};
    }
}

int QuadShape::StrokeCount() const
{
    return 4;
}

void QuadShape::Draw(Canvas& canvas) const
{
    DrawCornerPolygon(canvas, corners_);
}

void QuadShape::Translate(Point2d offset)
{
    for (Point2d& corner : corners_) {
        corner = AddPoint2d(corner, offset);
    }
}

Point2d QuadShape::Center() const
{
    return CornerMean(corners_, 0.25);
}

double QuadShape::SquaredDistance(Point2d point) const
{
    return SquaredOutlineDistance(corners_, point);
}

Box2d QuadShape::BoundingBox() const
{
    return CornerBoundingBox(corners_);
}

bool QuadShape::Contains(Point2d point) const
{
    return EdgeSignsAgree(corners_, point);
}

double QuadShape::Area() const
{
    const auto& [c1, c2, c3, c4] = corners_;
    // The shoelace sum, not halved: the display layout sorts by it and stored
    // orders rely on it (the unit square gives 2).
    return std::abs(c1.x * (c2.y - c4.y) + c2.x * (c3.y - c1.y) + c3.x * (c4.y - c2.y) + c4.x * (c1.y - c3.y));
}

bool QuadShape::IsValid() const
{
    return CornersDistinct(corners_);
}

std::istream& QuadShape::ReadParams(std::istream& in)
{
    return ReadFixedParams(*this, in, 8);
}

std::ostream& QuadShape::WriteParams(std::ostream& out) const
{
    for (const Point2d& corner : corners_) {
        WriteParamValue(out, corner.x);
        WriteParamValue(out, corner.y);
    }
    return out;
}

double QuadCornerAngle(const CornerPoints& corners)
{
    const Point2d e1 = SubtractPoint2d(corners[1], corners[0]);
    const Point2d e2 = SubtractPoint2d(corners[2], corners[1]);
    // Cross and dot product of successive sides give the turn from one to the next; the absolute
    // value makes the direction of travel irrelevant. The unit square gives atan2(-1, 0), so pi/2,
    // and a straight continuation gives 0.
    return std::abs(std::atan2(e1.y * e2.x - e1.x * e2.y, e1.x * e2.x + e1.y * e2.y));
}

double QuadDiagonalAxisAngle(const CornerPoints& corners)
{
    const double u = std::abs(std::atan2(corners[2].y - corners[0].y, corners[2].x - corners[0].x));
    // The candidates are the distances to the positive x axis, the y axis and the negative x axis.
    // For u = 1.5 they are 1.5, about 0.07 and about 1.64, so the result is 0.07.
    return std::min({u, std::abs(u - std::numbers::pi / 2.0), std::numbers::pi - u});
}
