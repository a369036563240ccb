#pragma once

#include <array>

#include "shapes/Shape.h"

// The kind "triangle": three straight sides found in the ink, meeting in pairs.
class TriangleShape : public RecognizedShape {
public:
    using Corners3 = std::array<Point2d, 3>;

    // The corners (0, 0), (1, 0), (1, 1).
    TriangleShape();

    const Corners3& Corners() const { return corners_; }

    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    // x1 y1 x2 y2 x3 y3.
    void GetParams(ShapeParams& params) const override;
    void SetParams(const ShapeParams& params) override;
    int StrokeCount() const override;
    void Export(DocumentWriter& writer) const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool Contains(Point2d point) const override;
    // The enclosed area (the cross product halved).
    double Area() const override;
    bool IsValid() const override;

    // kRejected when the ink does not make three sides with three corners;
    // otherwise the mean side error, which above maxError is returned as far as
    // it has been summed.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;

private:
    Corners3 corners_;
};
