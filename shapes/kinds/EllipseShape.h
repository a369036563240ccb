#pragma once

#include <vector>

#include "shapes/PointArray.h"
#include "shapes/Shape.h"

// A rotated ellipse: a is the semi-axis along `angle`, b the one across it
// (not sorted). The recogniser takes it from the arc fit when the arc covers
// almost the whole ellipse.
class EllipseShape : public RecognizedShape {
public:
    double cx = 0.0;
    double cy = 0.0;
    double a = 1.0;
    double b = 1.0;
    double angle = 0.0;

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
    bool Contains(Point2d point) const override;
    double Area() const override;
    bool IsValid() const override;

    double Fit(const ShapeRecognizerCore& core, double maxError) override;
    std::istream& ReadParams(std::istream& in) override;
    std::ostream& WriteParams(std::ostream& out) const override;

    // The cosine and sine of the axis angle, taken once for many points.
    struct AxisTurn {
        double cosA = 1.0;
        double sinA = 0.0;
    };
    AxisTurn Turn() const;

    Point2d PointAt(double t) const;
    Point2d PointAt(double t, const AxisTurn& turn) const;
    // PointAt for a parameter whose cosine and sine are known: the same
    // arithmetic, so the same point.
    Point2d PointAtCosSin(double cosT, double sinT, const AxisTurn& turn) const
    {
        return {cx + a * cosT * turn.cosA - b * sinT * turn.sinA, cy + a * cosT * turn.sinA + b * sinT * turn.cosA};
    }
    // The parameter of the outline point on the ray from the centre through the
    // point, in (-pi, pi].
    double ParameterOf(Point2d point) const;
    double ParameterOf(Point2d point, const AxisTurn& turn) const;
    // Half the width and half the height of the box around the rotated ellipse.
    double HalfWidth() const;
    double HalfHeight() const;

    // Two-pass conic fit to every segment of the strokes, the sums taken
    // relative to (x0, y0) (the ink's centroid) to keep them well conditioned.
    // On failure the fields are unusable.
    bool FitToStrokes(const std::vector<PointArray>& strokes, double x0, double y0);
};
