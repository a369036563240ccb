#pragma once

#include <vector>

#include "engine/core/EngineData.h"
#include "engine/core/InkImage.h"

namespace engine {

// A line to read: its strokes (indexes in input order) and the frame of its
// image, pixels not yet drawn.
struct PlannedLine {
    std::vector<int> strokes;
    InkImage frame;
};

// Tesseract's time on a line grows with its image's width over its height, and
// junk ink (a few points spread over the whole coordinate range, hundreds of
// lines of one point each) costs far more than handwriting of its size. So one
// call may spend kBudgetBaseAspect plus one unit per kPointsPerAspect points of
// ink in all, each line charged its width over height (at least 1). The lines
// of SplitLinesByPenOrder are framed in order, each narrowed to what is left;
// once it is spent, the remaining strokes are read as one last line.
// Handwriting has some thirty points or more per unit, font ink seventy, so
// neither comes near.
constexpr double kBudgetBaseAspect = 24.0;
constexpr double kPointsPerAspect = 10.0;

std::vector<PlannedLine> PlanLines(const std::vector<InkStrokeData>& strokes, const RenderSettings& settings);

}  // namespace engine
