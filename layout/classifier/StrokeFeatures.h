#pragma once

#include <span>

#include "layout/LayoutStrokes.h"

// The resampling keeps at most this many points of one stroke (a stroke about
// 160,000 units long); the features of a longer stroke describe its first
// part, so a stroke of wild coordinates from a damaged file costs no more.
inline constexpr int kMaxResampledStrokePoints = 10000;

// Writes resampledCount and turning of every input: the stroke resampled
// every 16 units, its point count minus two and the sum of its absolute
// turning angles at the interior points.
void ComputeStrokeFeatures(std::span<LayoutInputStroke> inputs);

// A stroke is straight when it spans many steps for how much it turns.
inline bool IsStraightStroke(double resampledCount, double turning)
{
    return resampledCount > 1.38 * turning + 4.5;
}

inline bool IsStraightStroke(const StrokeRecord& stroke)
{
    return IsStraightStroke(stroke.resampledCount, stroke.turning);
}
