/*
 * Times Recognize on six fixed drawings, each built from computed coordinates so that repeated
 * runs see the same ink. A BM_ function hands its drawing to RunRecognize, which loads the points
 * into one core and then times only the recognition and the fetch of the ranking. The benchmark
 * argument travels through the state to Recognize, so each drawing is timed with the values 1 and
 * 12.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/shapes/DrawnInk.h"
#include "shapes/ShapeRecognizerCore.h"

// One recognition run with every registered kind, as the layout analysis does
// for each candidate group of strokes.

namespace {

using drawn_ink::DrawnCircle;
using drawn_ink::DrawnRectangle;
using drawn_ink::HandwrittenWord;
using drawn_ink::StraightStroke;
using drawn_ink::Strokes;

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
    // The arc runs from (1300, 1000) through (1000, 1300) to the tip at (700, 1000), which it
    // reaches with y falling. Both barbs therefore end at y + 60, at (664, 1060) and (736, 1060),
    // so that they point back along the arc.
    const Point tip = arc.back();
    return {arc, StraightStroke(tip, {tip.x - 36, tip.y + 60}, 10), StraightStroke(tip, {tip.x + 36, tip.y + 60}, 10)};
}

void RunRecognize(benchmark::State& state, const Strokes& strokes)
{
    const auto maxCount = static_cast<unsigned>(state.range(0));
    ShapeRecognizerCore core;
    // Strokes are added once, before the loop, so the cost of AddPoint and EndStroke stays out of
    // the figures.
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
    // With 7, the second dot follows the sixth letter group, because the first dot already counts
    // as a stroke.
    RunRecognize(state, HandwrittenWord(7));
}

BENCHMARK(BM_RecognizeCircle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeRectangle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeTriangle)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeArrow)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeCurlArrow)->Arg(1)->Arg(12);
BENCHMARK(BM_RecognizeHandwrittenWord)->Arg(1)->Arg(12);

}  // namespace
