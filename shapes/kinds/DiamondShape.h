#pragma once

#include "shapes/kinds/QuadShape.h"

// The kind "diamond": the parallelogram of the same recognition run when its
// sides are close enough in length and, if its corners are near right angles,
// it stands on a corner; its sides are then made equal around the same centre.
class DiamondShape : public QuadShape {
public:
    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void Export(DocumentWriter& writer) const override;

    // Reads no ink: the parallelogram model must have been fitted first in the
    // same run. maxError is not used.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;
};
