#pragma once

#include <array>

// One weight per shape kind, the block the layout analysis hands to the
// stroke-group classifier. The order is fixed and differs from the
// recogniser's model order:
//   0 drawing, 1 line, 2 arrow, 3 arc, 4 ellipse, 5 circle, 6 triangle,
//   7 parallelogram, 8 rectangle, 9 diamond, 10 table, 11 curlarrow.
// A weight of 0 or less switches its kind off; a positive weight w gives the
// kind the score w / (error + w).
inline constexpr int kShapeKindWeightCount = 12;
using ShapeKindWeights = std::array<double, kShapeKindWeightCount>;
