/*
 * Keeps a circle as centre and radius and derives its geometry from these three values. Fit does
 * not look at the ink: it takes the ellipse model from the core, averages its axes and turns its
 * score back into an error. The ellipse must therefore already hold the result for the current ink
 * when the circle is fitted.
 */
#include "shapes/kinds/CircleShape.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "shapes/kinds/EllipseShape.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

constexpr int kParamCount = 3;
// The ellipse is a circle only while its axes differ less than this.
constexpr double kMinAxisRatio = 0.69;
// Just below the ellipse's error, so that at equal weights the circle ranks above it.
constexpr double kInheritedErrorFactor = 0.999;

}  // namespace

std::unique_ptr<Shape> CircleShape::Clone() const
{
    return std::make_unique<CircleShape>(*this);
}

std::string CircleShape::KindName() const
{
    return "circle";
}

void CircleShape::GetParams(ShapeParams& params) const
{
    params.insert(params.end(), {cx, cy, r});
}

void CircleShape::SetParams(const ShapeParams& params)
{
    // A short list leaves the circle unchanged; values after the third are ignored.
    if (params.size() < kParamCount) {
        return;
    }
    cx = params[0];
    cy = params[1];
    r = params[2];
}

int CircleShape::StrokeCount() const
{
    return 1;
}

void CircleShape::Export(DocumentWriter& writer) const
{
    writer.WriteCircle(cx, cy, r);
}

void CircleShape::Draw(Canvas& canvas) const
{
    canvas.DrawCircle(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r));
}

void CircleShape::Translate(Point2d offset)
{
    cx += offset.x;
    cy += offset.y;
}

Point2d CircleShape::Center() const
{
    return {cx, cy};
}

double CircleShape::SquaredDistance(Point2d point) const
{
    // Measured to the outline, not the disc: with r = 5, a point 3 from the centre gives (3 - 5)^2
    // = 4, and the centre itself gives 25.
    const double d = std::sqrt(SquaredDistance2d(point, {cx, cy})) - r;
    return d * d;
}

Box2d CircleShape::BoundingBox() const
{
    Box2d box;
    box.left = cx - r;
    box.top = cy - r;
    box.right = cx + r;
    box.bottom = cy + r;
    return box;
}

bool CircleShape::Contains(Point2d point) const
{
    const double dx = cx - point.x;
    const double dy = cy - point.y;
    // The comparison is strict, so a point exactly on the outline is not contained.
    return r * r > dx * dx + dy * dy;
}

double CircleShape::Area() const
{
    return std::numbers::pi * r * r;
}

bool CircleShape::IsValid() const
{
    return r > 0.0;
}

double CircleShape::Fit(const ShapeRecognizerCore& core, double)
{
    const int index = core.FindKind("ellipse");
    const auto* ellipse = index < 0 ? nullptr : dynamic_cast<const EllipseShape*>(&core.Model(index));
    if (ellipse == nullptr) {
        return kRejected;
    }
    // The axes in their stored order; the conic fit gives a >= b.
    if (kMinAxisRatio * ellipse->a > ellipse->b) {
        // With a = 10, an ellipse with b = 6 stops here and one with b = 7 goes on. The circle's
        // fields are still untouched at this point.
        return kRejected;
    }
    cx = ellipse->cx;
    cy = ellipse->cy;
    r = (ellipse->a + ellipse->b) / 2.0;
    if (ellipse->Score() == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    // Inverts score = 1 / (1 + error): a score of 0.25 gives an error of 3, returned as 2.997. A
    // score of 0 has been handled above, so nothing divides by zero here.
    return (1.0 / ellipse->Score() - 1.0) * kInheritedErrorFactor;
}

std::istream& CircleShape::ReadParams(std::istream& in)
{
    return ReadFixedParams(*this, in, kParamCount);
}

std::ostream& CircleShape::WriteParams(std::ostream& out) const
{
    for (const double value : {cx, cy, r}) {
        WriteParamValue(out, value);
    }
    return out;
}
