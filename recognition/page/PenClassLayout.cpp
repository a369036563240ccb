#include "recognition/page/PenClassLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "ink/InkStroke.h"
#include "ink/ProgressCallbacks.h"
#include "ink/SegmentedInk.h"
#include "ink/StrokeList.h"
#include "layout/InkLayoutAnalysis.h"
#include "layout/LayoutParams.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/content/ContentShapeGroup.h"

namespace {

constexpr double kLineLinkMax = 0.6;
constexpr double kAdjacencyMax = 6.0;
constexpr std::int32_t kExtraGroupSlots = 100;
constexpr std::int32_t kChosenMoveRing = -1;

// Appends every group of the set to the ink under a new label. A group names
// strokes of the analysis' own array (split connectors' legs included); a
// number past it is skipped rather than read.
void AppendGroups(const InkGroupSet& groups, const StrokeRecordArray& strokes, const PenStyle& pen,
                  SegmentedInk& ink)
{
    for (const InkGroup& group : groups.groups) {
        ink.AddLabel(std::string(group.label.View()));
        const int groupIndex = static_cast<int>(ink.LabelCount()) - 1;
        for (const std::int32_t number : group.strokes) {
            if (number < 0 || static_cast<std::size_t>(number) >= strokes.size()) {
                continue;
            }
            const std::vector<Point>& points = strokes[static_cast<std::size_t>(number)].points;
            ink.AddStroke(InkStroke::FromPoints(pen, points.data(), points.data() + points.size()), groupIndex);
        }
    }
}

void AddAsDrawing(const std::vector<LayoutInputStroke>& inputs, const PenStyle& pen, ContentLayer& out)
{
    ContentShapeGroup drawing;
    for (const LayoutInputStroke& input : inputs) {
        drawing.AddStroke(InkStroke::FromPoints(pen, input.points, input.points + input.count));
    }
    drawing.AddDrawingCandidate();
    out.AddShapeGroup(drawing);
}

}  // namespace

bool LayoutProgressCallback(LayoutAnalysisContext& context)
{
    // The analysis polls once more as it winds down after a stop; the user has
    // asked to stop, so nothing more is shown or asked.
    if (!context.keepGoing) {
        return false;
    }
    context.progressInk.Clear();
    AppendGroups(context.groups, context.strokes, context.pen, context.progressInk);
    context.keepGoing = context.step.KeepGoing();
    return context.keepGoing;
}

bool RunLayoutAnalysis(std::vector<LayoutInputStroke>& inputs, SegmentedInk& areaInk, SegmentedInk& progressInk,
                       const PenStyle& pen, StepCallback& step, ContentLayer& out)
{
    LayoutAnalysisContext context{step, progressInk, pen, {}, {}, true};
    LayoutParams params;
    params.weights.fill(1.0);
    params.freezeCount = 0.0;
    params.appliedMoves = 0.0;
    // A stopped run is dropped below, so the stop may end the whole analysis.
    InkLayoutOptions options;
    options.stopEndsAnalysis = true;
    const int status = AnalyzeInkLayout(context.groups, context.strokes, inputs, kLineLinkMax, kAdjacencyMax, params,
                                        kExtraGroupSlots, kChosenMoveRing,
                                        [&context] { return LayoutProgressCallback(context); }, options);
    // A stop inside the analysis only ends its search early, so the flag says
    // whether the user asked to stop; the progress ink keeps the last grouping.
    if (!context.keepGoing || !step.KeepGoing()) {
        FreeLayoutStrokes(context.strokes);
        return false;
    }
    progressInk.Clear();
    if (status == kInkLayoutFailed) {
        AddAsDrawing(inputs, pen, out);
    } else {
        AppendGroups(context.groups, context.strokes, pen, areaInk);
    }
    FreeLayoutStrokes(context.strokes);
    return true;
}

bool SplitByPen(const StrokeList& strokes, SegmentedInk& areaInk, SegmentedInk& progressInk, StepCallback& step,
                ContentLayer& out)
{
    const std::vector<InkStroke>& all = strokes.strokes;
    std::vector<bool> taken(all.size(), false);
    std::size_t end = all.size();
    while (true) {
        while (end > 0 && taken[end - 1]) {
            --end;
        }
        if (end == 0) {
            return true;
        }
        const PenStyle pen = all[end - 1].pen;
        std::vector<LayoutInputStroke> inputs;
        for (std::size_t i = 0; i < end; ++i) {
            if (taken[i] || !all[i].pen.Equals(pen)) {
                continue;
            }
            taken[i] = true;
            if (all[i].path.IsSinglePoint()) {
                continue;
            }
            const std::vector<Point>& points = all[i].Points();
            inputs.push_back({points.data(), static_cast<std::int32_t>(points.size()), 0.0, 0.0});
        }
        if (!inputs.empty() && !RunLayoutAnalysis(inputs, areaInk, progressInk, pen, step, out)) {
            return false;
        }
    }
}
