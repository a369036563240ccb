#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "testing/fuzz/ClassifierInkBytes.h"
#include "ink/SegmentedInk.h"
#include "layout/classifier/InkClassifier.h"
#include "testing/ink/SyntheticHandwriting.h"

// The text/drawing classifier runs once per conversion area. The writing-size
// estimate and the arrow and run checks are linear in the strokes; the line
// grouper is a dynamic programme that scans at most 62 strokes ahead and, at
// every step, counts crossings against the unflagged strokes, so its time grows
// with strokes times drawings.

namespace {

// Handwritten lines of five words, some with dotted letters, and a drawn box
// and a two-stroke arrow beside every block of five lines, cut to the count.
SegmentedInk HandwritingWithDrawings(int strokeCount)
{
    SegmentedInk ink(2100, 2970);
    const auto add = [&ink](const StrokePath& path) {
        InkStroke stroke;
        stroke.path = path;
        ink.AddStroke(stroke, -1);
    };
    for (int block = 0; static_cast<int>(ink.StrokeCount()) < strokeCount; ++block) {
        const synthetic::HandwritingLayout layout = synthetic::PageBlockLayout(block);
        for (const StrokePath& path : synthetic::WriteHandwriting(layout).strokes) {
            add(path);
        }
        add(synthetic::BoxStroke(1200, layout.top, 300, 200));
        add(StrokePath{{{1200, layout.top + 300}, {1500, layout.top + 300}}});
        add(StrokePath{{{1450, layout.top + 250}, {1500, layout.top + 300}, {1450, layout.top + 350}}});
    }
    SegmentedInk cut(2100, 2970);
    for (int k = 0; k < strokeCount; ++k) {
        cut.AddStroke(ink.Strokes().strokes[static_cast<std::size_t>(k)], -1);
    }
    return cut;
}

void BM_ClassifyHandwritingWithDrawings(benchmark::State& state)
{
    const SegmentedInk page = HandwritingWithDrawings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SegmentedInk ink = page;
        InkClassifier classifier(ink);
        classifier.Run();
        benchmark::DoNotOptimize(classifier.WritingSize());
        benchmark::DoNotOptimize(ink.LabelCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClassifyHandwritingWithDrawings)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

void ClassifyRepeatedly(benchmark::State& state, const SegmentedInk& page)
{
    for (auto _ : state) {
        SegmentedInk ink = page;
        InkClassifier classifier(ink);
        classifier.Run();
        benchmark::DoNotOptimize(classifier.WritingSize());
    }
}

// Inputs of damaged files that once took seconds, replayed from the fuzz seeds.
void BM_ClassifyFuzzSeed(benchmark::State& state, const char* name)
{
    std::ifstream in(std::filesystem::path(QUILLORA_FUZZ_SEEDS_DIR) / "FuzzInkClassifier" / name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        state.SkipWithError("fuzz seed missing");
        return;
    }
    ClassifyRepeatedly(state, ClassifierInkFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}
BENCHMARK_CAPTURE(BM_ClassifyFuzzSeed, slow_partly_widened_strokes, "slow-partly-widened-strokes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClassifyFuzzSeed, forty_wild_strokes_hang, "forty-wild-strokes-hang")->Unit(benchmark::kMillisecond);

// Forty zigzag strokes of a few points whose lengths run from a page width to
// a thousand pages, as a few KB of a damaged file hold them: every stroke
// length at which the estimate's resampling is widened at some steps only.
void BM_ClassifyWildStrokeLengths(benchmark::State& state)
{
    SegmentedInk page(2100, 2970);
    for (int k = 0; k < 40; ++k) {
        const double length = 2000.0 * std::pow(1000.0, k / 39.0);
        const auto tooth = static_cast<std::int32_t>(length / 8.0);
        InkStroke stroke;
        for (int i = 0; i <= 8; ++i) {
            stroke.path.points.push_back({i * tooth / 4, (i % 2) * tooth});
        }
        page.AddStroke(stroke, -1);
    }
    ClassifyRepeatedly(state, page);
}
BENCHMARK(BM_ClassifyWildStrokeLengths)->Unit(benchmark::kMillisecond);

}  // namespace
