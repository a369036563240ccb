#include <benchmark/benchmark.h>

#include <numbers>
#include <vector>

#include "bench/beautify/DrawnDiagram.h"
#include "beautify/BeautifyDiagram.h"

// The whole tidying with the callers' options (text height 100), on pages of
// boxes joined by arrows with circles, curl arrows and lines. The display caps
// a page at 99 items; the export runs uncapped.

namespace {

void BM_BeautifyDiagram(benchmark::State& state)
{
    const InkGroupSet set = drawn_diagram::Diagram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<int> slots;
        std::vector<std::vector<double>> params;
        BeautifyDiagram(&set, &slots, &params, true, std::numbers::pi * 0.25, 0.3, true, 70.0, true, false, 10.0);
        benchmark::DoNotOptimize(params.data());
    }
}

}  // namespace

BENCHMARK(BM_BeautifyDiagram)->Arg(10)->Arg(99)->Arg(500)->Unit(benchmark::kMicrosecond);
