#pragma once

#include <vector>

#include "ink/Geometry.h"
#include "shapes/PointArray.h"

// Squared distance from p to the segment from a to b (to a when a = b).
double SegmentDeviation(const Point& p, const Point& a, const Point& b);

// Reduces a stroke to its corner points: removes, one at a time, the vertex that
// deviates least from the segment joining its neighbours, while that deviation
// is strictly below tolerance^2 (ties remove the later vertex first). Replaces
// `kept` with the ascending indices of the surviving points; the first and last
// point always survive, and an empty array gives an empty result.
void SimplifyPolyline(std::vector<int>& kept, PointArray points, double tolerance);
