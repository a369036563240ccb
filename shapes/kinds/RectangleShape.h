#pragma once

#include "shapes/kinds/QuadShape.h"

// The kind "rectangle": the parallelogram of the same recognition run when its
// corners are near right angles and it does not stand on a corner like a
// diamond; it then takes the best rectangle through the parallelogram's sides.
class RectangleShape : public QuadShape {
public:
    std::unique_ptr<Shape> Clone() const override;
    std::string KindName() const override;
    void Export(DocumentWriter& writer) const override;

    // Reads no ink: the parallelogram model must have been fitted first in the
    // same run. maxError is not used.
    double Fit(const ShapeRecognizerCore& core, double maxError) override;

    // The box shrunk by an eighth of its width and height on every side; weight
    // and score stay.
    void SetInsetFromBox(const Box2d& box);
};
