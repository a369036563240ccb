#pragma once

#include <vector>

#include "shapes/kinds/EllipseShape.h"
#include "shapes/Shape.h"

// Part of an ellipse drawn as one stroke, from parameter start to end
// (end > start). The only conic kind fitted to the ink directly; the ellipse
// and circle fits reuse its result, and the curl arrow its fitting operations.
class ArcShape : public RecognizedShape {
public:
    // Its centre, axes and angle are the arc's; its weight and score play no part.
    EllipseShape ellipse;
    double start = 0.0;
    double end = 3.141592653589793;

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

    // The ellipse point at start + (end - start) fraction.
    Point2d PointAtFraction(double fraction) const;
    // Whether the ellipse parameter t, taken modulo 2 pi, lies on the arc.
    bool ContainsParameter(double t) const;

    // Fits the ellipse and the range to the strokes (origin (x0, y0), the ink's
    // centroid); returns the error, kRejected when rejected. A caller that
    // reads nothing of a rejected arc but its error may let a fit that a cheap
    // bound already rejects return kRejected before it sets the range.
    double FitToStrokes(const std::vector<PointArray>& strokes, double maxError, double x0, double y0,
                        bool rangeUnreadWhenRejected = false);
    // Whether, in this core's ranking at maxError, an arc fit that returns
    // kRejected leaves the arc and every model that inherits from it (the
    // ellipse, and the circle from that) unranked, whatever range it keeps.
    bool RejectionStaysUnranked(const ShapeRecognizerCore& core, double maxError) const;
    // The range the samples cover: the ellipse without its largest gap between
    // consecutive samples, or the whole ellipse when the ink closes on itself.
    void SetRangeFromSamples(const std::vector<Point2d>& samples);
    // Snaps each end to the nearest of 2 count even parameters when that is
    // strictly closer to its ink sample, then puts the range in order.
    void RefineEnds(Point2d firstSample, Point2d lastSample, int count);
    // n points evenly spread in parameter from start to end; none for n < 2.
    std::vector<Point2d> Sample(int n) const;
};
