#pragma once

#include "shapes/fits/LineFit.h"

class ShapeRecognizerCore;

// Splits the core's ink into the straight shaft of an arrow and the pieces of
// its head. The ink's main axis runs from its end farther from the centroid
// (the tail) to the nearer one; every point of every stored stroke, dots
// included, measures how far the ink reaches across that axis. The strokes are
// cut at corners; a piece joins the head when it lies in the far half and turns
// at least 10 degrees from the axis, or reaches the ink's extreme across it;
// any other piece turning more than 0.7 radian fails the split, the rest form
// the shaft. Succeeds with a shaft and at least two head pieces. Both outputs
// are views into the core's strokes; after a failure they hold no meaning.
bool SplitShaftAndHead(const ShapeRecognizerCore& core, LineFitGroup& shaft, LineFitList& head);
