#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "beautify/ConnectorEnds.h"

// One arc refit as gluing and following run it: the search walks the whole new
// ellipse in steps of sweep / 128, so narrow arcs cost the most.

namespace {

void BM_RefitArcToPoint(benchmark::State& state)
{
    const double sweep = static_cast<double>(state.range(0)) / 1e6;
    const ArcValues arc{500, 500, 300, 150, 0.2, 0.5, 0.5 + sweep};
    const double sinAngle = std::sin(arc.angle);
    const double cosAngle = std::cos(arc.angle);
    const Point end = arc.WholeAt(arc.end);
    std::vector<double> out(7);
    for (auto _ : state) {
        RefitArcToPoint(end.x + 3, end.y - 2, &out, arc, sinAngle, cosAngle, ArcEnd::End);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

// Sweeps pi, 0.1 and 0.001 rad, in millionths.
BENCHMARK(BM_RefitArcToPoint)->Arg(3141593)->Arg(100000)->Arg(1000)->Unit(benchmark::kMicrosecond);
