#pragma once

#include <cstdint>
#include <optional>

// The RTF shape model of the geometric figures: the box of the unrotated
// figure, centred on the figure's centre, a clockwise rotation in 1/65536
// degree and an adjust value. Near a quarter turn the box's width and height
// are exchanged (the box the figure occupies after the quarter turn), which
// is how word processors read box and rotation together.

struct ShapeFrame {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    std::int32_t rotation = 0;
    std::int32_t adjust = 0;
};

struct Corner {
    double x = 0.0;
    double y = 0.0;
};

// An isosceles-triangle shape from three corners in any order: the base, the
// apex's place along it in 1/21600 of its length, and its height. Empty when
// none of the corner orders gives a base (coinciding or non-finite corners).
std::optional<ShapeFrame> TriangleFrame(Corner p1, Corner p2, Corner p3);

// Corners in order along the outline.
ShapeFrame ParallelogramFrame(Corner p0, Corner p1, Corner p2, Corner p3);
ShapeFrame RectangleFrame(Corner p0, Corner p1, Corner p2, Corner p3);
ShapeFrame DiamondFrame(Corner p0, Corner p1, Corner p2, Corner p3);

// An angle brought into (-pi/2, pi/2] by whole half turns, and the amount it
// moved: an ellipse turned by half a turn is the same ellipse, its parameter
// angles moved by the same amount.
struct HalfTurnAngle {
    double angle = 0.0;
    double shift = 0.0;
};
HalfTurnAngle WithinHalfTurn(double angle);

// An ellipse of semi-axis a along `angle` and b across it (no adjust value).
ShapeFrame EllipseFrame(double cx, double cy, double a, double b, double angle);
