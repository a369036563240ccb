#pragma once

#include <string_view>
#include <vector>

#include "ink/Geometry.h"

// Snapping of directions that lie near a multiple of an angle step onto that
// multiple: ellipse rotations, lines, arrow shafts, the best side of a triangle
// and the best side or diagonal of a quadrilateral. Directions outside the
// tolerance are left as they are.

// Changes the vector of one item of the given kind in place; kinds without a
// direction, and vectors too short for their kind, are left unchanged.
void SnapShapeAngles(std::string_view kind, std::vector<double>* params, double step, double tolerance);

// The nearest multiple of step; a fraction of exactly one half rounds up, and a
// negative quotient rounds toward zero.
double RoundToStep(double value, double step);

// Stores in *delta the turn that brings the segment's direction onto a multiple
// of step, and tells whether that turn is strictly within step × tolerance.
bool LineAngleWithinTolerance(int x1, int y1, int x2, int y2, double* delta, double step, double tolerance);

// Turns the segment about its floor-half midpoint onto the nearest multiple of
// step and makes a nearly level or plumb result exact. False, with p1 and p2
// untouched, when the direction is not within the tolerance.
bool SnapLineAngle(int x1, int y1, int x2, int y2, Point* p1, Point* p2, double step, double tolerance);

// Pulls p exactly level with or plumb below (ax, ay) when it nearly is.
void SnapPointAxis(int ax, int ay, Point* p);

// The rectangle, parallelogram and diamond rules (QuadAngleSnapping.cpp).
void SnapRectangleAngles(std::vector<double>& v, double step, double tolerance);
void SnapParallelogramAngles(std::vector<double>& v, double step, double tolerance);
void SnapDiamondAngles(std::vector<double>& v, double step, double tolerance);

// The turn by delta of (x, y) about m, each coordinate truncated.
Point RotateAbout(const Point& m, int x, int y, double delta);
