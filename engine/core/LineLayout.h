#pragma once

#include <vector>

#include "engine/core/EngineData.h"

namespace engine {

// The height of the shortest horizontal band holding half of the ink (ink
// weighted by path length), divided by 0.57: handwriting's x-height. 0 when
// the strokes hold no ink.
double EstimateXHeight(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which);

// Splits the input into text lines by pen order: a new line starts when the
// pen jumps far back to the left and below the current line. Vertical gaps are
// not used, because handwritten lines overlap. Strokes without points belong
// to no line. Each line lists stroke indexes in input order.
std::vector<std::vector<int>> SplitLinesByPenOrder(const std::vector<InkStrokeData>& strokes);

}  // namespace engine
