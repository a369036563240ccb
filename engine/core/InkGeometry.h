#pragma once

#include <optional>
#include <vector>

#include "engine/core/EngineData.h"

namespace engine {

// The box around ink points, in ink coordinates (y grows downwards).
struct InkBox {
    double left, top, right, bottom;
};

// The box of one stroke, which must hold a point.
InkBox BoundsOf(const InkStrokeData& stroke);
// The box of the listed strokes; nothing when they hold no point.
std::optional<InkBox> BoundsOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which);

// The length of the pen's path along the stroke.
double PathLength(const InkStrokeData& stroke);

}  // namespace engine
