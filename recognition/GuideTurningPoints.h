#pragma once

#include <vector>

#include "ink/Geometry.h"

struct StrokeList;

// The vertical turning points of a line's ink: bottoms (where the pen turns
// upwards) belong to the descender and base lines, tops to the mean and
// ascender lines.
struct GuideTurningPoints {
    std::vector<Point2d> bottoms;
    std::vector<Point2d> tops;

    bool IsEmpty() const { return bottoms.empty() && tops.empty(); }
};

// Adds the turning points of the stroke [first, last). A stroke of fewer than two
// points has none. Walking the point pairs with a direction undecided at first:
// a point followed by a higher one is a bottom unless the pen already went up,
// one followed by a lower one a top unless it already went down; equal y changes
// nothing. The last point is a bottom after a descent, a top after a rise.
void AddStrokeTurningPoints(const Point* first, const Point* last, GuideTurningPoints& points);
GuideTurningPoints CollectTurningPoints(const StrokeList& strokes);
