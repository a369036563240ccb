#pragma once

#include "shapes/Shape.h"

// One straight segment, the kind the layout analysis asks for most (pen
// strokes, table rules, connectors). Its fit rejects ink more than 10 units
// thick across the fitted line anywhere along it.
class LineShape : public RecognizedShape {
public:
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 1.0;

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

// Squared distance from the point to the segment from a to b; to a itself when
// a and b coincide. Not SquaredSegmentDistance: a non-finite projection counts
// here as lying before a, there as lying beyond b.
double SquaredDistanceToChord(Point2d point, Point2d a, Point2d b);
