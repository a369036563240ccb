#pragma once

#include <vector>

#include "ink/Geometry.h"
#include "shapes/PointArray.h"

// Appends the stroke's first point and then points at arc lengths step,
// 2 step, ... along it (the last point only when it falls on such a length).
// A step that is not a positive finite number appends nothing and returns false.
bool ResampleStroke(const PointArray& stroke, std::vector<Point2d>& out, double step);
// ResampleStroke for every stroke in order into one list; false (and nothing
// appended) for a bad step.
bool ResampleStrokes(const std::vector<PointArray>& strokes, std::vector<Point2d>& out, double step);

// For each of the first n points of `from`, last first, adds its smallest
// squared distance to the first n points of `to`. Once the sum passes bound it
// returns twice the sum at once, so the caller's error exceeds its limit. n
// beyond either list counts as the shorter list's size.
double NearestSquaredDistanceSum(const std::vector<Point2d>& from, const std::vector<Point2d>& to, int n,
                                 double bound);
