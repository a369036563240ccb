#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "ink/PageCollection.h"
#include "ink/formats/DhwReader.h"
#include "ink/formats/EliCurveBuilder.h"
#include "ink/text/NumberText.h"
#include "testing/ink/UnipenSamples.h"

// The DigiMemo reader on a 10 MB file made of the real files' records, and
// the EPOS spline on one long pen-down stretch.

namespace {

constexpr std::size_t kDhwHeaderSize = 40;

std::string ReadSample(const char* name)
{
    std::ifstream in(unipen::SamplesDir() / "devices" / "dhw" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_DhwRead(benchmark::State& state)
{
    const std::string page = ReadSample("PAGE_001.DHW");
    const std::string glyph = ReadSample("PGLT_162.DHW");
    if (page.size() <= kDhwHeaderSize || glyph.size() <= kDhwHeaderSize) {
        state.SkipWithError("no samples");
        return;
    }
    std::string file = page.substr(0, kDhwHeaderSize);
    while (file.size() < 10u * 1000u * 1000u) {
        file += page.substr(kDhwHeaderSize);
        file += glyph.substr(kDhwHeaderSize);
    }
    for (auto _ : state) {
        std::istringstream in(file, std::ios::in | std::ios::binary);
        ImbueClassic(in);
        PageCollection loaded;
        if (!ReadDhwFile(loaded, in)) {
            state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(loaded.Page(0)->strokes.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DhwRead)->Unit(benchmark::kMillisecond);

void BM_EliFlatten(benchmark::State& state)
{
    EliCurveBuilder builder;
    builder.SetSmoothing(16.0);
    builder.SetTolerance(1.0);
    for (int k = 0; k < 10000; ++k) {
        builder.AddPoint(1000.0 + 0.1 * k + 30.0 * std::sin(k * 0.05), 1500.0 + 40.0 * std::cos(k * 0.031) +
                                                                      (k % 5) * 0.7);
    }
    for (auto _ : state) {
        InkStroke stroke;
        if (!builder.Flatten(stroke)) {
            state.SkipWithError("no fit");
        }
        benchmark::DoNotOptimize(stroke.Points().data());
    }
}
BENCHMARK(BM_EliFlatten)->Unit(benchmark::kMicrosecond);

}  // namespace
