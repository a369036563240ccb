#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "shapes/StrokeGroupClassifier.h"
#include "tests/support/SyntheticHandwriting.h"

// The classifier as the layout analysis calls it, once per candidate group,
// with every kind on: groups of 1 to 8 strokes.

namespace {

using Strokes = std::vector<std::vector<Point>>;

std::vector<Point> StraightStroke(Point from, Point to, int steps)
{
    std::vector<Point> stroke;
    for (int i = 0; i <= steps; ++i) {
        stroke.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    return stroke;
}

// A slightly wobbly circle of radius 150, one stroke of 200 points.
Strokes DrawnCircle()
{
    std::vector<Point> stroke;
    for (int i = 0; i < 200; ++i) {
        const double t = 2.0 * std::numbers::pi * i / 199.0;
        const double r = 150.0 + 3.0 * std::sin(7.0 * t);
        stroke.push_back({static_cast<int>(std::lround(500 + r * std::cos(t))),
                          static_cast<int>(std::lround(400 + r * std::sin(t)))});
    }
    return {stroke};
}

// A shaft and two barbs: three strokes.
Strokes DrawnArrow()
{
    return {StraightStroke({100, 300}, {500, 302}, 40), StraightStroke({500, 302}, {440, 262}, 8),
            StraightStroke({500, 302}, {442, 340}, 8)};
}

Strokes DrawnRectangle()
{
    return {StraightStroke({100, 100}, {500, 102}, 40), StraightStroke({502, 98}, {498, 350}, 25),
            StraightStroke({500, 352}, {98, 348}, 40), StraightStroke({100, 350}, {101, 97}, 25)};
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
    const int heights[][2] = {{40, 38}, {44, 0}, {36, 41}, {42, 0}, {39, 37}, {45, 0}, {40, 43}, {38, 0}};
    Strokes strokes;
    std::int32_t x = 100;
    for (const auto& pair : heights) {
        std::vector<std::int32_t> humps{pair[0]};
        if (pair[1] > 0) {
            humps.push_back(pair[1]);
        }
        strokes.push_back(synthetic::HumpStroke(x, 300, humps, 24).points);
        x += 24 * static_cast<std::int32_t>(humps.size()) + 4;
        if (strokes.size() == 2 || strokes.size() == 6) {
            strokes.push_back({{x - 14, 244}, {x - 13, 245}});
        }
    }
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
