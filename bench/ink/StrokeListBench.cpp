#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/ink/RandomStrokes.h"
#include "ink/StrokeList.h"
#include "ink/text/NumberText.h"

// Throughput of the stroke-list text form on a full page: 500 strokes of 200 points.

namespace {

StrokeList MakePage(int strokeCount, int pointsPerStroke)
{
    StrokeList page;
    page.strokes = RandomWalkStrokes(strokeCount, pointsPerStroke, 7);
    return page;
}

std::string Written(const StrokeList& list)
{
    std::ostringstream out;
    list.Write(out);
    return out.str();
}

void BM_StrokeListWrite(benchmark::State& state)
{
    const StrokeList page = MakePage(500, 200);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Written(page);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_StrokeListWrite);

void BM_StrokeListRead(benchmark::State& state)
{
    const std::string text = Written(MakePage(500, 200)) + "\n";
    for (auto _ : state) {
        std::istringstream in(text);
        ImbueClassic(in);
        StrokeList page;
        page.Read(in);
        if (!in.good()) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrokeListRead);

}  // namespace
