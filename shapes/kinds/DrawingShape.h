#pragma once

#include "shapes/Shape.h"

// Ink that is none of the other kinds: no parameters and no geometry. Its fit
// error is always 1, so at weight 1 it scores 0.5, the baseline every other
// kind must beat.
class DrawingShape : public RecognizedShape {
public:
    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void GetParams(ShapeParams& params) const override;
    void SetParams(const ShapeParams& params) override;
    int StrokeCount() const override;
    void Export(DocumentWriter& writer) const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool IsValid() const override;

    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;
};
