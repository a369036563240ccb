#pragma once

#include <span>

#include "ink/Geometry.h"

class Canvas;

// Geometry shared by the shapes whose outline is a closed polygon through their
// corners (triangle, parallelogram, rectangle, diamond). The corners run in
// order around the outline, either winding.

// The smallest squared segment distance from p to the sides c1c2, ..., cnc1.
double SquaredOutlineDistance(std::span<const Point2d> corners, Point2d p);

// The box of the corners' smallest and largest x and y.
Box2d CornerBoundingBox(std::span<const Point2d> corners);

// Inside when the point lies on the same side (sign +1, 0 or -1) of every
// directed side. A point on one side only is outside; when all corners lie on
// one line, every point of that line is inside.
bool EdgeSignsAgree(std::span<const Point2d> corners, Point2d p);

// True when no two corners coincide.
bool CornersDistinct(std::span<const Point2d> corners);

Point2d CornerMean(std::span<const Point2d> corners, double reciprocalCount);

// The corners as one float polygon.
void DrawCornerPolygon(Canvas& canvas, std::span<const Point2d> corners);
