#pragma once

#include "shapes/fits/CornerFits.h"
#include "shapes/Shape.h"

// The common base of the four-cornered kinds (parallelogram, rectangle,
// diamond): the corners c1 ... c4 in order around the outline, c1 and c3
// opposite, and every geometric operation on them. The concrete kinds add their
// keyword, copy, export call and fit.
class QuadShape : public RecognizedShape {
public:
    const CornerPoints& Corners() const { return corners_; }

    // x1 y1 x2 y2 x3 y3 x4 y4.
    void GetParams(ShapeParams& params) const override;
    void SetParams(const ShapeParams& params) override;
    int StrokeCount() const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool Contains(Point2d point) const override;
    // The enclosed area (the shoelace sum halved).
    double Area() const override;
    bool IsValid() const override;

    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;

protected:
    // The unit square (0, 0), (1, 0), (1, 1), (0, 1).
    QuadShape();

    void SetCorners(const CornerPoints& corners) { corners_ = corners; }
    void SetCorner(int index, Point2d corner) { corners_[index] = corner; }

private:
    CornerPoints corners_;
};

// The angle between the sides c1c2 and c2c3, in 0 ... pi.
double QuadCornerAngle(const CornerPoints& corners);
// The angle between the diagonal c1c3 and the nearest axis, in 0 ... pi/4.
double QuadDiagonalAxisAngle(const CornerPoints& corners);
