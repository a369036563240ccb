#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "HeapUsage.h"
#include "SyntheticInks.h"
#include "layout/InkLayoutAnalysis.h"

// The whole layout analysis of one pen run as the page recognition calls it:
// lines cut at 0.6, adjacency at 6.0, 100 spare slots, the ring chosen. The
// counters give each stage's share of one run in milliseconds, PeakMB the
// most heap in use during a run less what was in use before it, and for the
// cancel benchmarks the time from the callback's first "stop" to the return.

namespace {

using search_ink::Stroke;
using InkMaker = std::vector<Stroke> (*)(int);

std::vector<LayoutInputStroke> InputsOf(const std::vector<Stroke>& ink)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Stroke& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    return inputs;
}

double Milliseconds(double seconds)
{
    return seconds * 1000.0;
}

void Analysis(benchmark::State& state, InkMaker makeInk)
{
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    InkLayoutStageTimes times;
    std::size_t peak = 0;
    std::size_t strokesOut = 0;
    std::size_t groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LayoutInputStroke> inputs = InputsOf(ink);
        InkGroupSet result;
        StrokeRecordArray strokes;
        LayoutParams params;
        InkLayoutOptions options;
        options.stageTimes = &times;
        const std::size_t before = HeapBytesInUse();
        ResetHeapPeak();
        state.ResumeTiming();
        const int status = AnalyzeInkLayout(result, strokes, inputs, 0.6, 6.0, params, 100, -1, {}, options);
        state.PauseTiming();
        peak = std::max(peak, HeapPeakBytes() - before);
        strokesOut = strokes.size();
        groups = result.groups.size();
        if (status != kInkLayoutOk) {
            state.SkipWithError("the analysis failed");
        }
        benchmark::DoNotOptimize(result.score);
        result = InkGroupSet{};
        FreeLayoutStrokes(strokes);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["featuresMs"] = Milliseconds(times.features) / runs;
    state.counters["convertMs"] = Milliseconds(times.conversion) / runs;
    state.counters["startMs"] = Milliseconds(times.startingPartition) / runs;
    state.counters["adjacencyMs"] = Milliseconds(times.adjacency) / runs;
    state.counters["search1Ms"] = Milliseconds(times.firstSearch) / runs;
    state.counters["refineMs"] = Milliseconds(times.refinement) / runs;
    state.counters["search2Ms"] = Milliseconds(times.secondSearch) / runs;
    state.counters["PeakMB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["strokesOut"] = static_cast<double>(strokesOut);
    state.counters["groups"] = static_cast<double>(groups);
}

// The callback answers "stop" at its third poll, as a user's cancel lands
// during the first search; the time runs from that answer to the return.
void Cancel(benchmark::State& state, InkMaker makeInk)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    double worst = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        std::vector<LayoutInputStroke> inputs = InputsOf(ink);
        InkGroupSet result;
        StrokeRecordArray strokes;
        LayoutParams params;
        int polls = 0;
        Clock::time_point stopped{};
        const SearchKeepGoing keepGoing = [&polls, &stopped] {
            if (++polls < 3) {
                return true;
            }
            if (polls == 3) {
                stopped = Clock::now();
            }
            return false;
        };
        AnalyzeInkLayout(result, strokes, inputs, 0.6, 6.0, params, 100, -1, keepGoing);
        const Clock::time_point returned = Clock::now();
        if (polls >= 3) {
            const double latency = std::chrono::duration<double, std::milli>(returned - stopped).count();
            worst = std::max(worst, latency);
            total += latency;
        }
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["cancelToReturnMs"] = total / static_cast<double>(state.iterations());
    state.counters["worstCancelMs"] = worst;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
}

void CancelSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
}

using namespace bench_inks;

BENCHMARK_CAPTURE(Analysis, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, Handwriting, Handwriting)->Apply(CancelSizes);
BENCHMARK_CAPTURE(Cancel, BoxesAndArrows, BoxesAndArrows)->Apply(CancelSizes);
BENCHMARK_CAPTURE(Cancel, LargeDrawing, LargeDrawing)->Apply(CancelSizes);

}  // namespace
