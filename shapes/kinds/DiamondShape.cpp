#include "shapes/kinds/DiamondShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ink/DocumentWriter.h"
#include "shapes/kinds/ParallelogramShape.h"

std::unique_ptr<Shape> DiamondShape::Clone() const
{
    return std::make_unique<DiamondShape>(*this);
}

std::string DiamondShape::KindName() const
{
    return "diamond";
}

void DiamondShape::Export(DocumentWriter& writer) const
{
    const auto& [c1, c2, c3, c4] = Corners();
    writer.WriteDiamond(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y);
}

namespace {

Point2d Scaled(Point2d v, double factor)
{
    return {v.x * factor, v.y * factor};
}

}  // namespace

double DiamondShape::Fit(const ShapeRecognizerCore& core, double)
{
    const ParallelogramShape* parallelogram = ParallelogramShape::FindFitted(core);
    if (parallelogram == nullptr) {
        return kRejected;
    }
    const double score = parallelogram->Score();
    SetCorners(parallelogram->Corners());
    const auto [c1, c2, c3, c4] = Corners();

    const double a2 = SquaredDistance2d(c1, c2);
    const double b2 = SquaredDistance2d(c1, c4);
    const bool sidesAlike = std::min(a2, b2) >= 0.49 * std::max(a2, b2);
    // A near-right corner is a diamond only when standing on a corner; a square
    // on its side is a rectangle.
    if (std::abs(QuadCornerAngle(Corners()) - std::numbers::pi / 2.0) < 0.21) {
        if (!(QuadDiagonalAxisAngle(Corners()) <= 0.2 && sidesAlike)) {
            return kRejected;
        }
    }
    if (!sidesAlike) {
        return kRejected;
    }
    const double a = std::sqrt(a2);
    const double b = std::sqrt(b2);
    if (a == 0.0 || b == 0.0) {
        return kRejected;
    }

    // Move every corner along the side directions so that all sides get the
    // length (a + b) / 2 around the same centre.
    const Point2d d1 = Scaled(SubtractPoint2d(c2, c1), (a - b) / (4.0 * a));
    const Point2d d2 = Scaled(SubtractPoint2d(c4, c1), (a - b) / (4.0 * b));
    SetCorners({AddPoint2d(c1, SubtractPoint2d(d1, d2)), SubtractPoint2d(c2, AddPoint2d(d1, d2)),
                SubtractPoint2d(c3, SubtractPoint2d(d1, d2)), AddPoint2d(c4, AddPoint2d(d1, d2))});
    return (1.0 / score - 1.0) * 0.999;
}
