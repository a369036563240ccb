#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AnalysisStart.h"
#include "HeapUsage.h"
#include "layout/search/ShapeGroupSearch.h"
#include "testing/layout/LiteralShapeGroupSearch.h"
#include "testing/layout/SearchInk.h"
#include "testing/layout/SyntheticInks.h"

// One first-pass shape-group search as the layout analysis runs it: one group
// per stroke, adjacency at 6.0, 100 moves, a ring of 5. The search's cost is
// its classifier calls; the counters show how many scorings it asked for, how
// many ran the classifier and how many were repeats of a list scored before.
// PeakMB is the most heap memory in use during one search, less what was in
// use before it.
//
// FastSearchFromAnalysisStart runs the search from where the analysis starts
// it instead: the starting partition of the table and text-line stage, and the
// ring and freeze count the analysis chooses (a ring of 10 from 20 strokes on).
// startGroups and largestStartGroup describe that partition.

namespace {

using search_ink::Stroke;
using namespace bench_inks;

using InkMaker = std::vector<Stroke> (*)(int);

void ReportSearchCounters(benchmark::State& state, const ShapeGroupSearchStats& stats, std::size_t peak)
{
    state.counters["iterations"] = static_cast<double>(stats.iterations);
    state.counters["moves"] = static_cast<double>(stats.appliedMoves);
    state.counters["scorings"] = static_cast<double>(stats.scoreRequests);
    state.counters["classifier"] = static_cast<double>(stats.classifierCalls);
    state.counters["repeatShare"] =
        stats.scoreRequests == 0 ? 0.0
                                 : 1.0 - static_cast<double>(stats.classifierCalls) / static_cast<double>(stats.scoreRequests);
    state.counters["PeakMB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

template <bool kLiteral>
void RunSearchBenchmark(benchmark::State& state, InkMaker makeInk)
{
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    LayoutParams params;
    params.freezeCount = 100.0;
    ShapeGroupSearchStats stats;
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search_ink::PreparedInk prepared = search_ink::Prepare(ink, params, true);
        stats = ShapeGroupSearchStats{};
        ShapeGroupSearchOptions options;
        options.stats = &stats;
        const std::size_t before = HeapBytesInUse();
        ResetHeapPeak();
        state.ResumeTiming();
        if constexpr (kLiteral) {
            literal_search::SearchShapeGroups(prepared.groups, prepared.strokes, prepared.arrays.endScores,
                                              prepared.arrays.strokeToGroup, prepared.arrays.groupByIndex, 100, 5,
                                              params, true, {}, options);
        } else {
            double searchScore = 0.0;
            SearchShapeGroups(searchScore, prepared.groups, prepared.strokes, prepared.arrays.adjacency,
                              prepared.arrays.endScores, prepared.arrays.strokeToGroup, prepared.arrays.groupByIndex,
                              100, 5, params, true, {}, options);
        }
        peak = std::max(peak, HeapPeakBytes() - before);
        benchmark::DoNotOptimize(prepared.groups.score);
    }
    ReportSearchCounters(state, stats, peak);
}

void FastSearch(benchmark::State& state, InkMaker makeInk)
{
    RunSearchBenchmark<false>(state, makeInk);
}

void LiteralSearch(benchmark::State& state, InkMaker makeInk)
{
    RunSearchBenchmark<true>(state, makeInk);
}

void FastSearchFromAnalysisStart(benchmark::State& state, InkMaker makeInk)
{
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    ShapeGroupSearchStats stats;
    std::size_t peak = 0;
    std::size_t startGroups = 0;
    std::size_t largestStartGroup = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LayoutParams params;
        std::int32_t ringSize = -1;
        search_ink::PreparedInk prepared = PrepareAnalysisStart(ink, params, ringSize);
        startGroups = prepared.groups.groups.size();
        largestStartGroup = 0;
        for (const InkGroup& group : prepared.groups.groups) {
            largestStartGroup = std::max(largestStartGroup, group.strokes.size());
        }
        stats = ShapeGroupSearchStats{};
        ShapeGroupSearchOptions options;
        options.stats = &stats;
        double searchScore = prepared.groups.score;
        const std::size_t before = HeapBytesInUse();
        ResetHeapPeak();
        state.ResumeTiming();
        const bool searched = SearchShapeGroups(searchScore, prepared.groups, prepared.strokes,
                                                prepared.arrays.adjacency, prepared.arrays.endScores,
                                                prepared.arrays.strokeToGroup, prepared.arrays.groupByIndex, 100,
                                                ringSize, params, true, {}, options);
        state.PauseTiming();
        peak = std::max(peak, HeapPeakBytes() - before);
        if (!searched) {
            state.SkipWithError("the search failed");
        }
        benchmark::DoNotOptimize(prepared.groups.score);
        prepared = search_ink::PreparedInk{};
        state.ResumeTiming();
    }
    ReportSearchCounters(state, stats, peak);
    state.counters["startGroups"] = static_cast<double>(startGroups);
    state.counters["largestStartGroup"] = static_cast<double>(largestStartGroup);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
}

// As the analysis benchmarks: the cases from 1,000 strokes on take minutes on
// some inks until the search is fast; --benchmark_filter='-/(1000|2000)$' leaves
// them out.
void AnalysisSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
}

// The literal search repeats every scoring; at 2,000 strokes it takes too
// long for a routine run, so it stops at 500.
void LiteralSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(FastSearch, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(FastSearch, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(FastSearch, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(FastSearch, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(FastSearchFromAnalysisStart, Handwriting, Handwriting)->Apply(AnalysisSizes);
BENCHMARK_CAPTURE(FastSearchFromAnalysisStart, BoxesAndArrows, BoxesAndArrows)->Apply(AnalysisSizes);
BENCHMARK_CAPTURE(FastSearchFromAnalysisStart, Tables, Tables)->Apply(AnalysisSizes);
BENCHMARK_CAPTURE(FastSearchFromAnalysisStart, HorizontalStrokes, HorizontalStrokes)->Apply(AnalysisSizes);
BENCHMARK_CAPTURE(FastSearchFromAnalysisStart, LargeDrawing, LargeDrawing)->Apply(AnalysisSizes);
BENCHMARK_CAPTURE(LiteralSearch, Handwriting, Handwriting)->Apply(LiteralSizes);
BENCHMARK_CAPTURE(LiteralSearch, BoxesAndArrows, BoxesAndArrows)->Apply(LiteralSizes);
BENCHMARK_CAPTURE(LiteralSearch, HorizontalStrokes, HorizontalStrokes)->Apply(LiteralSizes);
BENCHMARK_CAPTURE(LiteralSearch, LargeDrawing, LargeDrawing)->Apply(LiteralSizes);

}  // namespace
