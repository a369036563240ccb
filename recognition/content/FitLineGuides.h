#pragma once

#include <array>

#include "recognition/LineGuidePrior.h"

struct StrokeList;

// The guide-line settings of a converted text line.
LineGuidePrior ContentLineGuidePrior();

// Fits the slope and the four guide offsets (descender, base, mean, ascender:
// y = slope × x + offsets[k]) of a converted text line to the turning points of
// its strokes. False, with slope and offsets unchanged, when the ink has no
// bottom or no top turning point or gives no finite fit.
bool FitLineGuides(const StrokeList& strokes, double& slope, std::array<double, 4>& offsets);
