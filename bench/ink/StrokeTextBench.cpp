#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "bench/ink/RandomStrokes.h"
#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"

// Throughput of the stroke text form, the building block of every ink file.

namespace {

std::string WriteAll(const std::vector<InkStroke>& strokes)
{
    std::ostringstream out;
    for (const InkStroke& stroke : strokes) {
        stroke.Write(out);
    }
    return out.str();
}

void BM_WriteStrokes(benchmark::State& state)
{
    const auto strokes = RandomWalkStrokes(static_cast<int>(state.range(0)), 200, 42);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteAll(strokes);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteStrokes)->Arg(500);

void BM_ReadStrokes(benchmark::State& state)
{
    const std::string text = WriteAll(RandomWalkStrokes(static_cast<int>(state.range(0)), 200, 42));
    for (auto _ : state) {
        std::istringstream in(text);
        ImbueClassic(in);
        InkStroke stroke;
        for (int i = 0; i < state.range(0); ++i) {
            stroke.Read(in);
        }
        benchmark::DoNotOptimize(stroke);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadStrokes)->Arg(500);

}  // namespace
