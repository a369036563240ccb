/*
 * Derives a rectangle from the fitted parallelogram of the same run without reading ink: it tests
 * the parallelogram's corners for a right angle, leaves corner-standing near-squares to the
 * diamond, and only then takes over the rectangle corners. SetInsetFromBox instead builds an
 * upright rectangle straight from a box.
 */
#include "shapes/kinds/RectangleShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ink/DocumentWriter.h"
#include "shapes/kinds/ParallelogramShape.h"

std::unique_ptr<Shape> RectangleShape::Clone() const
{
    return std::make_unique<RectangleShape>(*this);
}

std::string RectangleShape::KindName() const
{
    return "rectangle";
}

void RectangleShape::Export(DocumentWriter& writer) const
{
    const auto& [c1, c2, c3, c4] = Corners();
    writer.WriteRectangle(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y);
}

double RectangleShape::Fit(const ShapeRecognizerCore& core, double)
{
    const ParallelogramShape* parallelogram = ParallelogramShape::FindFitted(core);
    if (parallelogram == nullptr) {
        return kRejected;
    }
    const double score = parallelogram->Score();
    SetCorners(parallelogram->Corners());
    // A reference to this shape's own corners, so both tests must run before the last SetCorners
    // replaces them.
    const CornerPoints& corners = Corners();

    if (std::abs(QuadCornerAngle(corners) - std::numbers::pi / 2.0) > 0.21) {
        return kRejected;
    }
    // A near-square with its diagonal near an axis stands on a corner: a diamond.
    if (QuadDiagonalAxisAngle(corners) < 0.2) {
        const double l = SquaredDistance2d(corners[0], corners[1]);
        const double o = SquaredDistance2d(corners[0], corners[3]);
        // The lengths are squared, so 0.49 means a side ratio above 0.7: sides 8 and 10 give 64 >
        // 49 and are rejected.
        if (std::min(l, o) > 0.49 * std::max(l, o)) {
            return kRejected;
        }
    }
    SetCorners(parallelogram->RectangleCorners());
    // Just below the parallelogram's error, so that at equal weights the more
    // regular kind ranks first.
    return (1.0 / score - 1.0) * 0.999;
}

void RectangleShape::SetInsetFromBox(const Box2d& box)
{
    // A box 80 wide loses 10 on each side, keeping three quarters of its width.
    const double dx = (box.right - box.left) / 8.0;
    const double dy = (box.bottom - box.top) / 8.0;
    SetCorners({Point2d{box.left + dx, box.top + dy}, Point2d{box.right - dx, box.top + dy},
                Point2d{box.right - dx, box.bottom - dy}, Point2d{box.left + dx, box.bottom - dy}});
}
