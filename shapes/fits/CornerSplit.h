#pragma once

#include <list>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/StrokePieceCache.h"

// Cuts strokes into straight pieces for the fits whose sides are lines
// (triangle, parallelogram, arrow, table). Strokes are taken from the last to
// the first; a stroke of one or two points is one piece, a longer stroke is cut
// at the points that SimplifyPolyline keeps at this tolerance, neighbouring
// pieces sharing their corner point. Dots are left out. The pieces are views
// into the strokes, which must outlive the list.
// With a cache, each stroke's cut and pieces are looked up there.
LineFitList SplitAtCorners(const std::list<std::vector<Point>>& strokes, double tolerance,
                           StrokePieceCache* cache = nullptr);

// A view of a stored stroke; a stroke beyond the int range is cut to it.
PointArray StrokeView(const std::vector<Point>& stroke);

// The same step for one stroke, appending its pieces to `pieces`; `kept` is
// scratch space for the simplification.
void AddStrokePieces(LineFitList& pieces, PointArray stroke, double tolerance, std::vector<int>& kept,
                     StrokePieceCache* cache = nullptr);
