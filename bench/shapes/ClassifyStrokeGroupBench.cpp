#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "bench/shapes/DrawnInk.h"
#include "shapes/StrokeGroupClassifier.h"

// The classifier as the layout analysis calls it, once per candidate group,
// with every kind on: groups of 1 to 8 strokes.

namespace {

using drawn_ink::DrawnCircle;
using drawn_ink::DrawnRectangle;
using drawn_ink::StraightStroke;
using drawn_ink::Strokes;

// A shaft and two barbs: three strokes.
Strokes DrawnArrow()
{
    return {StraightStroke({100, 300}, {500, 302}, 40), StraightStroke({500, 302}, {440, 262}, 8),
            StraightStroke({500, 302}, {442, 340}, 8)};
}

// A 3 x 3 grid: four row rules and four column rules.
Strokes DrawnTable()
{
    Strokes strokes;
    for (int i = 0; i < 4; ++i) {
        strokes.push_back(StraightStroke({100, 100 + 80 * i + i % 2}, {580, 102 + 80 * i}, 48));
    }
    for (int i = 0; i < 4; ++i) {
        strokes.push_back(StraightStroke({100 + 160 * i, 98}, {101 + 160 * i, 340}, 24));
    }
    return strokes;
}

// Cursive letter groups and i-dots; the first `count` strokes.
Strokes HandwrittenWord(std::size_t count)
{
    Strokes strokes = drawn_ink::HandwrittenWord(6);
    strokes.resize(count);
    return strokes;
}

void RunClassify(benchmark::State& state, const Strokes& strokes, double weight = 1.0)
{
    std::vector<PointArray> views;
    for (const std::vector<Point>& stroke : strokes) {
        views.push_back({stroke.data(), static_cast<int>(stroke.size())});
    }
    ShapeKindWeights weights;
    weights.fill(weight);
    ShapeGroupResult out;
    int strokeCount = 0;
    for (auto _ : state) {
        ClassifyStrokeGroup(out, views, strokeCount, weights);
        benchmark::DoNotOptimize(out.score);
    }
    state.counters["calls/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(out.kind);
}

void BM_ClassifyCircle(benchmark::State& state)
{
    RunClassify(state, DrawnCircle());
}
void BM_ClassifyArrow(benchmark::State& state)
{
    RunClassify(state, DrawnArrow());
}
void BM_ClassifyRectangle(benchmark::State& state)
{
    RunClassify(state, DrawnRectangle());
}
void BM_ClassifyTable(benchmark::State& state)
{
    RunClassify(state, DrawnTable());
}
void BM_ClassifyHandwrittenWord(benchmark::State& state)
{
    RunClassify(state, HandwrittenWord(static_cast<std::size_t>(state.range(0))));
}

// Every kind off: what a call costs besides the fits (the recogniser, its
// twelve models and the copy of the points).
void BM_ClassifyTableNoKinds(benchmark::State& state)
{
    RunClassify(state, DrawnTable(), 0.0);
}

BENCHMARK(BM_ClassifyCircle);
BENCHMARK(BM_ClassifyArrow);
BENCHMARK(BM_ClassifyRectangle);
BENCHMARK(BM_ClassifyTable);
BENCHMARK(BM_ClassifyTableNoKinds);
BENCHMARK(BM_ClassifyHandwrittenWord)->DenseRange(1, 8);

}  // namespace
