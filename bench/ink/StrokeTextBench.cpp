#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <vector>

#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"

// Throughput of the stroke text form, the building block of every ink file.

namespace {

std::vector<InkStroke> MakeStrokes(int strokeCount, int pointsPerStroke)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<InkStroke> strokes;
    for (int s = 0; s < strokeCount; ++s) {
        InkStroke stroke(PenStyle(0xff0000b0u, 2.5f, 2.5f, 0));
        Point point{static_cast<int>(random() % 2000), static_cast<int>(random() % 2900)};
        for (int i = 0; i < pointsPerStroke; ++i) {
            point.x += step(random);
            point.y += step(random);
            stroke.path.points.push_back(point);
        }
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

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
    const auto strokes = MakeStrokes(static_cast<int>(state.range(0)), 200);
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
    const std::string text = WriteAll(MakeStrokes(static_cast<int>(state.range(0)), 200));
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
