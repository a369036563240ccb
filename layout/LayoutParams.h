#pragma once

#include <cstdint>

#include "shapes/ShapeKindWeights.h"

// The block that steers one stage of the layout analysis: 14 doubles.
struct LayoutParams {
    // In the order of ShapeKindWeights; every kind on by default, as the page
    // recognition asks.
    ShapeKindWeights weights = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // Set as 1.0 or as the number of spare group slots before a search, which
    // reads it as an integer.
    double freezeCount = 0.0;
    // Written by the first search; read by nothing in the layout analysis.
    double appliedMoves = 0.0;
};

static_assert(sizeof(LayoutParams) == 14 * sizeof(double));

// A run of strokes {first, last}, both inclusive, already known to form one
// text line. Lists of them are sorted by stroke number and do not overlap.
struct StrokeRange {
    std::int32_t first = 0;
    std::int32_t last = 0;

    friend bool operator==(const StrokeRange&, const StrokeRange&) = default;
};
