#pragma once

#include <cstdint>
#include <span>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/search/ShapeGroupSearch.h"

// The entry of the ink layout analysis: the strokes of one pen run are
// partitioned into groups labelled with shape kind keywords (tables, shapes,
// arrows, lines and free drawings).

inline constexpr int kInkLayoutOk = 0;
inline constexpr int kInkLayoutFailed = 8;

// The weights of the second search when connectors were split: drawing 1.0,
// line 1.4 (off when the caller's line weight is exactly -1), the caller's
// arrow, arc and curl arrow weights, every other kind off.
LayoutParams SplitDrawingParams(const LayoutParams& caller);

// Picks the search's ring size and the freeze count in params. A ring size of
// 0 or more is kept and freezes groups after extraGroupSlots repeats; a
// negative one is chosen from the stroke count and, for 3 to 19 strokes, the
// strokes per group.
void ChooseMoveRing(const InkGroupSet& set, std::int32_t strokeCount, std::int32_t& ringSize, LayoutParams& params,
                    std::int32_t extraGroupSlots);

// Wall time of each stage of one analysis, in seconds.
struct InkLayoutStageTimes {
    double features = 0.0;
    double conversion = 0.0;
    double startingPartition = 0.0;
    double adjacency = 0.0;
    double firstSearch = 0.0;
    double refinement = 0.0;
    // The rebuild, the split by label, the second search and the merge.
    double secondSearch = 0.0;
};

struct InkLayoutOptions {
    // Filled when set, for benchmarks.
    InkLayoutStageTimes* stageTimes = nullptr;
    // Handed to both searches.
    ShapeGroupSearchOptions search;
    // For a caller that drops the result of a stopped analysis: a stop then
    // ends the whole analysis with the first search's partition, rather than
    // only that search, so the caller is not kept waiting for the refinement
    // and the second search.
    bool stopEndsAnalysis = false;
};

// Partitions the input strokes into labelled groups. Writes the inputs'
// resampledCount and turning (their points are only read) and replaces
// strokesOut with the stroke array whose numbers the groups use: the inputs in
// order, then the legs of split connectors. out receives the partition,
// numbered from 0, with its score the sum of the group scores; whatever it
// held is discarded. lineLinkMax cuts the text-line links (0.6), adjacencyMax
// is the adjacency threshold (6.0), extraGroupSlots the spare group slots and
// move budget (100), moveRingSize the search's ring (negative: chosen).
// params steers the first search; its freezeCount and appliedMoves are
// written. keepGoing, when set, is polled by the first search; a stop ends
// that search early (with options.stopEndsAnalysis, the analysis) and is not a
// failure.
//
// Returns kInkLayoutOk, or kInkLayoutFailed when memory runs out anywhere;
// out may then hold a partial grouping and strokesOut a stroke array that
// every group's numbers index. Never throws.
int AnalyzeInkLayout(InkGroupSet& out, StrokeRecordArray& strokesOut, std::span<LayoutInputStroke> inputs,
                     double lineLinkMax, double adjacencyMax, LayoutParams& params, std::int32_t extraGroupSlots,
                     std::int32_t moveRingSize, const SearchKeepGoing& keepGoing,
                     const InkLayoutOptions& options = {});
