#pragma once

#include "shapes/fits/ArrowHead.h"
#include "shapes/Shape.h"

// The kind "arrow": a straight shaft with a head at one end. Its parameters are
// what the diagram beautification reads and rewrites: x1 y1 x2 y2 (the tail,
// then the end at the head), then the head's seven values, 11 in all.
class ArrowShape : public RecognizedShape {
public:
    Point2d tail{0.0, 2.0};
    Point2d headEnd{0.0, 0.0};
    ArrowHead head;

    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void GetParams(ShapeParams& params) const override;
    void SetParams(const ShapeParams& params) override;
    // 4 with a closed head, else 3.
    int StrokeCount() const override;
    // The tail and the tip with the head's size classes; the shaft's head end
    // and the barb ends are not passed.
    void Export(DocumentWriter& writer) const override;
    void Draw(Canvas& canvas) const override;
    void Translate(Point2d offset) override;
    // The middle of the shaft.
    Point2d Center() const override;
    double SquaredDistance(Point2d point) const override;
    Box2d BoundingBox() const override;
    bool IsValid() const override;

    // kRejected unless the ink splits into a shaft and a head; the shaft and
    // head errors are checked against maxError, the head's shape, alignment and
    // size penalties added after may raise the error above it.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;
};
