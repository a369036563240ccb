/*
 * Answers the whole shape interface with fixed neutral values: nothing is drawn, exported, moved,
 * read or written, and no call changes any state, so all instances behave alike.
 */
#include "shapes/kinds/DrawingShape.h"

std::unique_ptr<Shape> DrawingShape::Clone() const
{
    return std::make_unique<DrawingShape>(*this);
}

std::string DrawingShape::KindName() const
{
    return "drawing";
}

void DrawingShape::GetParams(ShapeParams&) const {}

void DrawingShape::SetParams(const ShapeParams&) {}

int DrawingShape::StrokeCount() const
{
    return 0;
}

void DrawingShape::Export(DocumentWriter&) const {}

void DrawingShape::Draw(Canvas&) const {}

void DrawingShape::Translate(Point2d) {}

Point2d DrawingShape::Center() const
{
    return {0.0, 0.0};
}

double DrawingShape::SquaredDistance(Point2d) const
{
    return 0.0;
}

Box2d DrawingShape::BoundingBox() const
{
    return Box2d{};
}

bool DrawingShape::IsValid() const
{
    return true;
}

double DrawingShape::Fit(const ShapeRecognizerCore&, double)
{
    return 1.0;
}

// Consumes nothing, matching WriteParams, which emits nothing, so the stream stays where it was
// for whatever follows.
std::istream& DrawingShape::ReadParams(std::istream& in)
{
    return in;
}

std::ostream& DrawingShape::WriteParams(std::ostream& out) const
{
    return out;
}
