#pragma once

#include <list>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/StrokePieceCache.h"
#include "shapes/PointArray.h"

// The signed change of direction at q between p -> q and q -> r, in radians.
double TurningAngle(const Point& p, const Point& q, const Point& r);

// Drops the inner kept indices whose turning angle is below 1 radian, from the
// last inner one to the first. Each angle is measured over at most two points
// on either side, bounded by the neighbouring kept indices as the list stands
// after the drops made so far.
void KeepSharpCorners(std::vector<int>& kept, PointArray points);

// Splits a curl arrow's strokes into the arc and the head. The curl stroke is
// the one with the largest box diagonal (the later stroke on a tie); cut at its
// sharp corners, its longest piece starts or ends the arc, and the pieces on the
// shorter side of it are head pieces, as are the corner-split pieces of every
// other stroke. Succeeds with at least two head pieces. The arc runs are views
// into the strokes, which must outlive them. With a cache, the strokes' cuts
// and pieces are looked up there.
bool SplitCurlAndHead(const std::list<std::vector<Point>>& strokes, std::vector<PointArray>& arcRuns,
                      LineFitList& head, double tolerance, StrokePieceCache* cache = nullptr);
