#pragma once

#include "shapes/kinds/QuadShape.h"

// The kind "parallelogram": four straight sides found in the ink and
// intersected. The only four-cornered kind that reads the ink; the rectangle
// and the diamond reuse its result of the same recognition run.
class ParallelogramShape : public QuadShape {
public:
    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void Export(DocumentWriter& writer) const override;

    // Error 0 for a perfect parallelogram, kRejected when the ink does not make
    // four sides or the running error exceeds maxError.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;

    // The corners of the best rectangle through the same four sides, from the
    // last fit that reached its end. Not a parameter: never read, written,
    // translated or set through the parameters.
    const CornerPoints& RectangleCorners() const { return rectangleCorners_; }

    // The core's parallelogram model when it scores at least 1e-6 (about the
    // score of a rejected fit at weight 1); otherwise null.
    static const ParallelogramShape* FindFitted(const ShapeRecognizerCore& core);

private:
    CornerPoints rectangleCorners_{};
};
