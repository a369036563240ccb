/*
 * Times SimplifyPolyline on random walks of 10, 100, 1000 and 10000 points and lets the library
 * fit a growth rate to the times.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shapes/fits/PolylineSimplification.h"

// Polyline simplification runs inside several fits and for every candidate group
// of the layout search.

namespace {

std::vector<Point> RandomWalk(int count)
{
    // The fixed seed repeats the same steps in every call, so a shorter walk is a prefix of a
    // longer one.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<Point> points;
    Point point{1000, 1000};
    for (int i = 0; i < count; ++i) {
        point.x += step(random);
        point.y += step(random);
        points.push_back(point);
    }
    return points;
}

void BM_SimplifyPolyline(benchmark::State& state)
{
    const std::vector<Point> points = RandomWalk(static_cast<int>(state.range(0)));
    const PointArray view{points.data(), static_cast<int>(points.size())};
    std::vector<int> kept;
    for (auto _ : state) {
        SimplifyPolyline(kept, view, 28.28);
        benchmark::DoNotOptimize(kept.data());
    }
    // Complexity() needs this N to fit the times against.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SimplifyPolyline)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

}  // namespace
