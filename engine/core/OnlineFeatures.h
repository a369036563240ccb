#pragma once

#include <vector>

#include "engine/core/EngineData.h"
#include "engine/core/OnlineNetwork.h"

namespace engine {

// Where a frame's point lies in the input: the stroke and the point at or
// just before it.
struct FrameOrigin {
    int stroke = 0;
    int point = 0;
};

struct LineFrames {
    FrameMatrix features;  // six per frame, see below
    std::vector<FrameOrigin> origins;
};

// The on-line recogniser's input for one text line: the line's ink resampled
// every fifth of its x-height, and per point dx, dy (in x-heights), the
// cosine and sine of the direction from the previous point, 1 where a stroke
// starts, and y against the line's median (in x-heights). A line never gives
// more than 4096 frames nor more than three per given point plus four, so the
// cost follows the input's size (the step grows instead).
LineFrames ComputeLineFrames(const std::vector<InkStrokeData>& strokes, const std::vector<int>& lineStrokes);

}  // namespace engine
