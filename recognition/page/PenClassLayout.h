#pragma once

#include <vector>

#include "ink/PenStyle.h"
#include "layout/InkGroup.h"
#include "layout/LayoutStrokes.h"

class ContentLayer;
class SegmentedInk;
class StepCallback;
struct StrokeList;

// The state one layout analysis run shares with its progress callback. Each run
// has its own, captured by the callable the analysis polls, so recognitions on
// two threads never share it.
struct LayoutAnalysisContext {
    StepCallback& step;
    SegmentedInk& progressInk;
    PenStyle pen;
    // The grouping being built and the stroke array its numbers index, both
    // written by the analysis.
    InkGroupSet groups;
    StrokeRecordArray strokes;
    bool keepGoing = true;
};

// Shows the analysis' current grouping in the progress ink, then asks the step
// callback whether to go on and remembers the answer.
bool LayoutProgressCallback(LayoutAnalysisContext& context);

// One layout analysis of the strokes of one pen. Its groups are appended to the
// area ink, strokes rebuilt with the pen; when the analysis fails (out of
// memory) the strokes go to the layer as one free drawing instead, so no ink is
// lost. False when the step callback stopped it.
bool RunLayoutAnalysis(std::vector<LayoutInputStroke>& inputs, SegmentedInk& areaInk, SegmentedInk& progressInk,
                       const PenStyle& pen, StepCallback& step, ContentLayer& out);

// Runs the layout analysis once per pen class: the pen of the last stroke not
// yet taken opens a class of every untaken stroke of that pen before it.
// Single-point strokes join no analysis. False when the step callback stopped it.
bool SplitByPen(const StrokeList& strokes, SegmentedInk& areaInk, SegmentedInk& progressInk, StepCallback& step,
                ContentLayer& out);
