/*
 * Runs the stages of one analysis in a fixed order: stroke features, conversion to owned records,
 * a starting partition, adjacency and end scores, a first search over the groups, the refinement
 * of drawings and a second search over the free drawings alone. The stages hand their results on
 * through out, strokes and the LayoutWorkArrays, so each relies on the earlier ones having filled
 * them. A stage that reports failure ends the run with kInkLayoutFailed, and AnalyzeInkLayout
 * turns standard exceptions into the same code.
 */
#include "layout/InkLayoutAnalysis.h"

#include <chrono>
#include <exception>

#include "layout/search/DrawingRefinement.h"
#include "layout/ResultByLabel.h"
#include "layout/StrokeDistance.h"
#include "layout/classifier/StrokeFeatures.h"
#include "layout/tables/TableDetection.h"
#include "layout/textlines/TextLineLinking.h"
#include "layout/EndConnection.h"

namespace {

// Positions in LayoutParams::weights, which has 12 entries, so 11 is the last valid one.
constexpr std::size_t kLineWeight = 1;
constexpr std::size_t kArrowWeight = 2;
constexpr std::size_t kArcWeight = 3;
constexpr std::size_t kCurlArrowWeight = 11;

// Adds the time since the last lap to one stage, when times are asked for.
class StageClock {
public:
    explicit StageClock(InkLayoutStageTimes* times) : times_(times) {}

    // Adds to the field instead of assigning it, so one InkLayoutStageTimes handed to several
    // analyses collects their total. The next lap starts from the same clock reading, so no time
    // is lost between stages.
    void Lap(double InkLayoutStageTimes::*stage)
    {
        if (times_ == nullptr) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        times_->*stage += std::chrono::duration<double>(now - start_).count();
        start_ = now;
    }

private:
    InkLayoutStageTimes* times_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The second search over the free drawings: taken out of out, searched alone
// on their own adjacency with w, and put back after the other groups. False
// when the search fails; the groups are merged back either way.
bool SearchFreeDrawings(InkGroupSet& out, StrokeRecordArray& strokes, LayoutWorkArrays& arrays, double& searchScore,
                        std::int32_t extraGroupSlots, std::int32_t moveRingSize, LayoutParams w,
                        const ShapeGroupSearchOptions& options)
{
    const auto count = static_cast<std::int32_t>(strokes.size());
    InkGroupSet rest;
    SplitResultByLabel(out, rest, arrays.strokeToGroup, arrays.groupByIndex, count, extraGroupSlots);
    if (rest.groups.empty()) {
        return true;
    }
    // Must come before LinkGroups, which derives neighbours and border strokes from the adjacency.
    // The split left strokes outside rest mapped to 0, the number of rest's first group, so
    // without this step they could pass for members of that group.
    RestrictAdjacency(rest, arrays.adjacency);
    LinkGroups(rest, arrays.adjacency, arrays.strokeToGroup, strokes);
    const bool searched = SearchShapeGroups(searchScore, rest, strokes, arrays.adjacency, arrays.endScores,
                                            arrays.strokeToGroup, arrays.groupByIndex, extraGroupSlots,
                                            moveRingSize, w, false, SearchKeepGoing{}, options);
    MergeResultGroups(out, rest);
    return searched;
}

int Analyze(InkGroupSet& out, StrokeRecordArray& strokes, std::span<LayoutInputStroke> inputs, double lineLinkMax,
            double adjacencyMax, LayoutParams& params, std::int32_t extraGroupSlots, std::int32_t moveRingSize,
            const SearchKeepGoing& keepGoing, const InkLayoutOptions& options)
{
    StageClock clock(options.stageTimes);
    const LayoutParams tableLineParams = TableLineParams();
    // Both drawing blocks are derived before ChooseMoveRing and the first search write to params,
    // so neither picks up those writes.
    const LayoutParams splitDrawingParams = SplitDrawingParams(params);
    const LayoutParams drawingParams = DrawingParams(params);

    // Has to precede the conversion, which copies resampledCount and turning from the inputs into
    // the records.
    ComputeStrokeFeatures(inputs);
    clock.Lap(&InkLayoutStageTimes::features);
    if (!ConvertInputStrokes(inputs, strokes)) {
        return kInkLayoutFailed;
    }
    // Holds only up to the refinement, which may append the legs of split connectors;
    // SearchFreeDrawings therefore counts the strokes again.
    const auto count = static_cast<std::int32_t>(strokes.size());
    clock.Lap(&InkLayoutStageTimes::conversion);

    LayoutWorkArrays arrays;
    if (!RunTableAndTextLineStage(out, strokes, tableLineParams, arrays, lineLinkMax, params, {}, true,
                                  extraGroupSlots)) {
        return kInkLayoutFailed;
    }
    clock.Lap(&InkLayoutStageTimes::startingPartition);
    // The order matters: BuildAdjacency needs the stroke map to tell border strokes from inner
    // ones, and EndScoreMatrix reads the finished adjacency. The short-circuit stops at the first
    // failure.
    if (!BuildStrokeGroupMap(arrays.strokeToGroup, count, out) ||
        !BuildAdjacency(out, arrays.adjacency, arrays.strokeToGroup, adjacencyMax, strokes) ||
        !EndScoreMatrix(arrays.adjacency, arrays.endCorners, arrays.endScores, strokes)) {
        return kInkLayoutFailed;
    }
    clock.Lap(&InkLayoutStageTimes::adjacency);

    double searchScore = out.score;
    // Overwrites the local moveRingSize, so the ring chosen here serves the second search too,
    // while the freeze count goes into params and reaches the first search only.
    ChooseMoveRing(out, count, moveRingSize, params, extraGroupSlots);
    bool stopped = false;
    SearchKeepGoing firstSearchPoll = keepGoing;
    if (keepGoing && options.stopEndsAnalysis) {
        // The search returns true for a stop as well, so the wrapper notes the stop on the side.
        // Once set, stopped stays set, whatever later polls answer.
        firstSearchPoll = [&keepGoing, &stopped] {
            const bool goOn = keepGoing();
            stopped = stopped || !goOn;
            return goOn;
        };
    }
    if (!SearchShapeGroups(searchScore, out, strokes, arrays.adjacency, arrays.endScores, arrays.strokeToGroup,
                           arrays.groupByIndex, extraGroupSlots, moveRingSize, params, true, firstSearchPoll,
                           options.search)) {
        return kInkLayoutFailed;
    }
    clock.Lap(&InkLayoutStageTimes::firstSearch);
    // Without options.stopEndsAnalysis this is never set, and a stopped first search still goes on
    // to the refinement.
    if (stopped) {
        return kInkLayoutOk;
    }

    bool changed = false;
    if (!RefineDrawingStrokes(out, arrays.strokeToGroup, arrays.groupByIndex, strokes, drawingParams, changed)) {
        return kInkLayoutFailed;
    }
    clock.Lap(&InkLayoutStageTimes::refinement);

    bool searched = false;
    // Split connectors change the strokes and groups, so the arrays built above no longer match
    // them and a fresh set is built. Without a split the existing arrays are used again, with the
    // other weights.
    if (changed) {
        LayoutWorkArrays split;
        if (!RebuildLayoutArrays(out, strokes, split, adjacencyMax, extraGroupSlots)) {
            return kInkLayoutFailed;
        }
        searched = SearchFreeDrawings(out, strokes, split, searchScore, extraGroupSlots, moveRingSize,
                                      splitDrawingParams, options.search);
    } else {
        searched = SearchFreeDrawings(out, strokes, arrays, searchScore, extraGroupSlots, moveRingSize,
                                      drawingParams, options.search);
    }
    clock.Lap(&InkLayoutStageTimes::secondSearch);
    return searched ? kInkLayoutOk : kInkLayoutFailed;
}

}  // namespace

LayoutParams SplitDrawingParams(const LayoutParams& caller)
{
    LayoutParams params;
    params.weights.fill(-1.0);
    params.weights[0] = 1.0;
    // The caller's value acts only as a switch here: 0.5 and 3.0 both become 1.4, and only -1.0
    // stays off.
    params.weights[kLineWeight] = caller.weights[kLineWeight] == -1.0 ? -1.0 : 1.4;
    params.weights[kArrowWeight] = caller.weights[kArrowWeight];
    params.weights[kArcWeight] = caller.weights[kArcWeight];
    params.weights[kCurlArrowWeight] = caller.weights[kCurlArrowWeight];
    params.freezeCount = -1.0;
    params.appliedMoves = -1.0;
    return params;
}

void ChooseMoveRing(const InkGroupSet& set, std::int32_t strokeCount, std::int32_t& ringSize, LayoutParams& params,
                    std::int32_t extraGroupSlots)
{
    if (ringSize >= 0) {
        params.freezeCount = extraGroupSlots;
        return;
    }
    // Stands for fewer than 20 strokes with a chosen ring; from 20 strokes on, extraGroupSlots
    // replaces it.
    params.freezeCount = 1.0;
    // Tested first so that an empty set, which has no groups, never reaches the division below.
    if (strokeCount <= 2) {
        ringSize = 12;
    } else if (strokeCount >= 20) {
        ringSize = 10;
        params.freezeCount = extraGroupSlots;
    } else {
        // 3 to 19 strokes always make at least one group.
        const double strokesPerGroup = static_cast<double>(strokeCount) / static_cast<double>(set.groups.size());
        // The limit itself counts as small: 12 strokes in 4 groups average 3.0 and get ring 10,
        // while 12 in 6 groups average 2.0 and get ring 5.
        ringSize = strokesPerGroup > 2.0 ? 10 : 5;
    }
}

int AnalyzeInkLayout(InkGroupSet& out, StrokeRecordArray& strokesOut, std::span<LayoutInputStroke> inputs,
                     double lineLinkMax, double adjacencyMax, LayoutParams& params, std::int32_t extraGroupSlots,
                     std::int32_t moveRingSize, const SearchKeepGoing& keepGoing, const InkLayoutOptions& options)
{
    // Cleared before any stage can fail, so a failed run never shows the partition of an earlier
    // one.
    out = InkGroupSet{};
    // Some stages catch a failed allocation and return false; others, such as SplitResultByLabel
    // and RestrictAdjacency, let the exception through to here.
    try {
        return Analyze(out, strokesOut, inputs, lineLinkMax, adjacencyMax, params, extraGroupSlots, moveRingSize,
                       keepGoing, options);
    } catch (const std::exception&) {
        // Out of memory, or a table too large for any container to hold.
        return kInkLayoutFailed;
    }
}
