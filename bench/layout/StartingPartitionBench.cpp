/*
 * Times the early layout stages separately on generated ink, so that a slow starting partition can
 * be traced to one of its parts. PreparedStrokes turns the ink into stroke records before a
 * benchmark's loop starts, which keeps that work out of the measured time. The detection, linking
 * and partition cases fill new outputs on each pass, Adjacency rebuilds its arrays over one fixed
 * partition, and Refinement restores its input with the clock paused. The registrations at the end
 * pair a stage with an ink maker, and Sizes supplies the stroke count that both read through
 * state.range(0).
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "testing/layout/SyntheticInks.h"
#include "layout/InkLayoutAnalysis.h"
#include "layout/search/DrawingRefinement.h"
#include "layout/tables/TableDetection.h"
#include "layout/textlines/TextLineLinking.h"

// The stages of the layout analysis before its first search, one at a time,
// on the synthetic inks up to 2,000 strokes: table detection alone, the text
// line links alone, the whole starting partition (both, plus scoring every
// group), and the adjacency with the end scores. The drawing refinement runs
// on the starting partition with every group labelled a free drawing, which
// is the most it can have to look at.

namespace {

using search_ink::Stroke;
using InkMaker = std::vector<Stroke> (*)(int);

// The inputs hold bare pointers into ink, so ink has to outlive both calls below. Callers pass a
// temporary, which lives until the end of the full expression and therefore long enough.
StrokeRecordArray PreparedStrokes(const std::vector<Stroke>& ink)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Stroke& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    // Runs on the same inputs array that is converted next, so the features come before the
    // conversion.
    ComputeStrokeFeatures(inputs);
    StrokeRecordArray strokes;
    ConvertInputStrokes(inputs, strokes);
    return strokes;
}

void TableDetection(benchmark::State& state, InkMaker makeInk)
{
    const StrokeRecordArray strokes = PreparedStrokes(makeInk(static_cast<int>(state.range(0))));
    // Declared outside the loop so that the count of the last pass is still there for the counter.
    // Every pass gets the same strokes.
    std::size_t candidates = 0;
    for (auto _ : state) {
        std::vector<StrokeEndCorners> corners;
        InkGroupSet tables;
        DetectTables(strokes, TableLineParams(), corners, tables, {});
        candidates = tables.groups.size();
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}

void LineLinks(benchmark::State& state, InkMaker makeInk)
{
    const StrokeRecordArray strokes = PreparedStrokes(makeInk(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        InkGroupSet lines;
        // 0.6 is also what the whole-stage benchmarks pass to RunTableAndTextLineStage; change
        // them together to keep the times comparable.
        LinkTextLines(strokes, lines, 0.6, {});
        benchmark::DoNotOptimize(lines.lastIndex);
    }
}

void StartingPartition(benchmark::State& state, InkMaker makeInk)
{
    const StrokeRecordArray strokes = PreparedStrokes(makeInk(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Outputs, arrays and parameters are new on each pass, so no pass starts from what an
        // earlier one left behind. Creating them is part of the measured time.
        InkGroupSet out;
        LayoutWorkArrays arrays;
        LayoutParams params;
        RunTableAndTextLineStage(out, strokes, TableLineParams(), arrays, 0.6, params, {}, true, 100);
        benchmark::DoNotOptimize(out.score);
    }
}

void Adjacency(benchmark::State& state, InkMaker makeInk)
{
    StrokeRecordArray strokes = PreparedStrokes(makeInk(static_cast<int>(state.range(0))));
    InkGroupSet start;
    LayoutWorkArrays arrays;
    LayoutParams params;
    // Run once, untimed, to give the loop a partition to work on. It also receives the arrays
    // whose endCorners the loop passes to EndScoreMatrix without filling them itself.
    RunTableAndTextLineStage(start, strokes, TableLineParams(), arrays, 0.6, params, {}, true, 100);
    const auto count = static_cast<std::int32_t>(strokes.size());
    for (auto _ : state) {
        // The order matters: BuildAdjacency takes the stroke-to-group map, and EndScoreMatrix
        // takes the adjacency. Later passes write over the arrays of the pass before.
        BuildStrokeGroupMap(arrays.strokeToGroup, count, start);
        BuildAdjacency(start, arrays.adjacency, arrays.strokeToGroup, 6.0, strokes);
        EndScoreMatrix(arrays.adjacency, arrays.endCorners, arrays.endScores, strokes);
        // Reading element (0, 0) needs at least one stroke; the smallest size registered is 200.
        benchmark::DoNotOptimize(arrays.endScores(0, 0));
    }
}

void Refinement(benchmark::State& state, InkMaker makeInk)
{
    const StrokeRecordArray original = PreparedStrokes(makeInk(static_cast<int>(state.range(0))));
    const LayoutParams drawingParams = DrawingParams(LayoutParams{});
    for (auto _ : state) {
        state.PauseTiming();
        // Refinement gets the strokes and the set to modify, so each pass works on its own copy
        // and a newly built partition. Otherwise later passes would time ink that had already been
        // refined.
        StrokeRecordArray strokes = original;
        InkGroupSet set;
        LayoutWorkArrays arrays;
        LayoutParams params;
        RunTableAndTextLineStage(set, strokes, TableLineParams(), arrays, 0.6, params, {}, true, 100);
        for (InkGroup& group : set.groups) {
            group.label.Assign("drawing");
        }
        // Built after the stage has settled the groups, because the map has to describe the set
        // that is about to be refined.
        BuildStrokeGroupMap(arrays.strokeToGroup, static_cast<std::int32_t>(strokes.size()), set);
        state.ResumeTiming();
        bool changed = false;
        RefineDrawingStrokes(set, arrays.strokeToGroup, arrays.groupByIndex, strokes, drawingParams, changed);
        benchmark::DoNotOptimize(changed);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
}

using namespace bench_inks;

// The second argument is the case name in the report and the third is the function passed as
// makeInk, so the first case here appears as TableDetection/Handwriting/200. Five stages, five
// inks and four sizes make 100 cases.
BENCHMARK_CAPTURE(TableDetection, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(TableDetection, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(TableDetection, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(TableDetection, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(TableDetection, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(LineLinks, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(LineLinks, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(LineLinks, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(LineLinks, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(LineLinks, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(StartingPartition, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(StartingPartition, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(StartingPartition, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(StartingPartition, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(StartingPartition, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(Adjacency, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(Adjacency, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(Adjacency, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(Adjacency, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(Adjacency, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(Refinement, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(Refinement, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(Refinement, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(Refinement, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(Refinement, LargeDrawing, LargeDrawing)->Apply(Sizes);

}  // namespace
