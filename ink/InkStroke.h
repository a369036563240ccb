#pragma once

#include <istream>
#include <ostream>

#include "ink/PenStyle.h"
#include "ink/StrokePath.h"

// One stroke: its points and the pen it was drawn with. Strokes are values.
struct InkStroke {
    StrokePath path;
    PenStyle pen;

    InkStroke() = default;
    explicit InkStroke(const PenStyle& strokePen) : pen(strokePen) {}

    // The points of [first, last) with the pen.
    static InkStroke FromPoints(const PenStyle& strokePen, const Point* first, const Point* last);

    const std::vector<Point>& Points() const { return path.points; }

    void Draw(Canvas& canvas) const;
    void DrawHighlighted(Canvas& canvas) const;
    // The ink as drawn: the points' box grown by half the pen on each side.
    Box2d BoundingBox() const;
    double DistanceSquared(const Point& point) const { return path.DistanceSquared(point); }
    void Translate(std::int32_t dx, std::int32_t dy) { path.Translate(dx, dy); }
    bool IsTranslucent() const { return pen.colour < 0xff000000u; }

    // Text form: the pen line, then the path. A failed read leaves the stroke unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    // Equal when the pens and the point lists are equal.
    friend bool operator==(const InkStroke& a, const InkStroke& b)
    {
        return a.pen.Equals(b.pen) && a.path.Equals(b.path);
    }
};
