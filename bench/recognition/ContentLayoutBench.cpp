/*
 * Measures building a display layout from scratch for a generated page, with the page and canvas
 * set up once outside the timing.
 */
#include <benchmark/benchmark.h>

#include "bench/recognition/ConvertedPage.h"
#include "testing/ink/NullCanvas.h"
#include "recognition/content/ContentLayout.h"

namespace {

// The display layout is built inside paint, once per change of the page.
void BM_ContentLayoutBuild(benchmark::State& state)
{
    const ConvertedPage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NullCanvas canvas;
    canvas.SetFontSize(40.0f);
    for (auto _ : state) {
        ContentLayout layout;
        layout.Build(page.groups, page.lines, canvas, 40.0);
        benchmark::DoNotOptimize(layout.Lines().data());
    }
}
// The product gives six cases. With 99 shapes, 50 are closed, so only the 200-line case has free
// lines, 150 of them.
BENCHMARK(BM_ContentLayoutBuild)
    ->ArgsProduct({{10, 50, 200}, {20, 99}})
    ->ArgNames({"lines", "shapes"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
