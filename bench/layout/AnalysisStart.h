#pragma once

#include <cstdint>
#include <vector>

#include "layout/InkLayoutAnalysis.h"
#include "layout/tables/TableDetection.h"
#include "layout/textlines/TextLineLinking.h"
#include "testing/layout/SearchInk.h"

// An ink prepared as the layout analysis hands it to its first search: the
// starting partition of the table and text-line stage (lines linked at 0.6),
// adjacency at 6.0 and the end scores, with the ring size and the freeze count
// the analysis chooses written to ringSize and params.
namespace bench_inks {

inline search_ink::PreparedInk PrepareAnalysisStart(const std::vector<search_ink::Stroke>& ink, LayoutParams& params,
                                                    std::int32_t& ringSize, std::int32_t extraGroupSlots = 100)
{
    std::vector<LayoutInputStroke> inputs;
    for (const search_ink::Stroke& stroke : ink) {
        inputs.push_back({stroke.data(), static_cast<std::int32_t>(stroke.size())});
    }
    ComputeStrokeFeatures(inputs);
    search_ink::PreparedInk out;
    ConvertInputStrokes(inputs, out.strokes);
    const auto count = static_cast<std::int32_t>(out.strokes.size());
    RunTableAndTextLineStage(out.groups, out.strokes, TableLineParams(), out.arrays, 0.6, params, {}, true,
                             extraGroupSlots);
    BuildStrokeGroupMap(out.arrays.strokeToGroup, count, out.groups);
    BuildAdjacency(out.groups, out.arrays.adjacency, out.arrays.strokeToGroup, 6.0, out.strokes);
    EndScoreMatrix(out.arrays.adjacency, out.arrays.endCorners, out.arrays.endScores, out.strokes);
    ringSize = -1;
    ChooseMoveRing(out.groups, count, ringSize, params, extraGroupSlots);
    return out;
}

}  // namespace bench_inks
