/*
 * Declares a circle whose public centre and radius are its whole geometry, read or changed
 * directly by the drawing, measuring and parameter methods.
 */
#pragma once

#include "shapes/Shape.h"

// A circle, taken from the ellipse fit when its axes are close enough.
class CircleShape : public RecognizedShape {
public:
    double cx = 0.0;
    double cy = 0.0;
    double r = 1.0;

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
    // Points on the outline do not count as inside.
    bool Contains(Point2d point) const override;
    double Area() const override;
    bool IsValid() const override;

    // Ignores maxError and needs the ellipse fitted beforehand; cx, cy and r stay as they were
    // when it returns kRejected.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;
};
