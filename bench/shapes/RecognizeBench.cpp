#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "shapes/ShapeRecognizerCore.h"
#include "tests/support/SyntheticHandwriting.h"

// One recognition run with every registered kind, as the layout analysis does
// for each candidate group of strokes.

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

Strokes DrawnRectangle()
{
    return {StraightStroke({100, 100}, {500, 102}, 40), StraightStroke({502, 98}, {498, 350}, 25),
            StraightStroke({500, 352}, {98, 348}, 40), StraightStroke({100, 350}, {101, 97}, 25)};
}

Strokes DrawnTriangle()
{
    return {StraightStroke({100, 400}, {300, 80}, 38), StraightStroke({302, 82}, {500, 398}, 38),
            StraightStroke({500, 402}, {98, 400}, 40)};
}

// A shaft and a two-stroke open head.
Strokes DrawnArrow()
{
    return {StraightStroke({100, 500}, {1100, 503}, 50), StraightStroke({1100, 503}, {950, 421}, 10),
            StraightStroke({1101, 502}, {948, 580}, 10)};
}

// A half circle of radius 300 with a two-stroke head at its end.
Strokes DrawnCurlArrow()
{
    std::vector<Point> arc;
    for (int i = 0; i <= 80; ++i) {
        const double t = std::numbers::pi * i / 80.0;
        arc.push_back({static_cast<int>(std::lround(1000 + 300 * std::cos(t))),
                       static_cast<int>(std::lround(1000 + 300 * std::sin(t)))});
    }
    const Point tip = arc.back();
    return {arc, StraightStroke(tip, {tip.x - 36, tip.y + 60}, 10), StraightStroke(tip, {tip.x + 36, tip.y + 60}, 10)};
}

// Ten strokes of cursive handwriting: eight letter groups and two i-dots.
Strokes HandwrittenWord()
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
        if (strokes.size() == 2 || strokes.size() == 7) {
            strokes.push_back({{x - 14, 244}, {x - 13, 245}});
        }
    }
    return strokes;
}

void RunRecognize(benchmark::State& state, const Strokes& strokes)
{
    const auto maxCount = static_cast<unsigned>(state.range(0));
    ShapeRecognizerCore core;
    for (const std::vector<Point>& stroke : strokes) {
        for (const Point& p : stroke) {
            core.AddPoint(p.x, p.y);
        }
        core.EndStroke();
    }
    for (auto _ : state) {
        core.Recognize(maxCount);
        benchmark::DoNotOptimize(core.Ranking().data());
    }
}

void BM_RecognizeCircle(benchmark::State& state)
{
    RunRecognize(state, DrawnCircle());
}
void BM_RecognizeRectangle(benchmark::State& state)
{
    RunRecognize(state, DrawnRectangle());
}
void BM_RecognizeTriangle(benchmark::State& state)
{
    RunRecognize(state, DrawnTriangle());
}
void BM_RecognizeArrow(benchmark::State& state)
{
    RunRecognize(state, DrawnArrow());
}
void BM_RecognizeCurlArrow(benchmark::State& state)
{
    RunRecognize(state, DrawnCurlArrow());
}
void BM_RecognizeHandwrittenWord(benchmark::State& state)
{
    RunRecognize(state, HandwrittenWord());
}

BENCHMARK(BM_RecognizeCircle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeRectangle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeTriangle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeArrow)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeCurlArrow)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeHandwrittenWord)->Arg(1)->Arg(12);

}  // namespace
