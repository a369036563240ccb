#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/textlines/TextLineGrouper.h"
#include "testing/ink/SyntheticHandwriting.h"

// The text-line grouper is the line step of the text/drawing classifier, run once
// per conversion area. Its dynamic programme scans at most 62 strokes ahead of
// each stroke, and every extension counts the crossings of the strokes outside
// the line that could cross it (all strokes without text flags, only the drawing
// strokes with them); a tree of their boxes finds the few near the line, so both
// cases should grow linearly with the strokes of a page.

namespace {

// Handwritten lines of five words, some with dotted letters, and a drawn box
// after every fifth line, cut to the wanted stroke count; the flags mark the
// handwriting as text and the boxes as drawing.
struct Page {
    StrokeList strokes;
    std::vector<std::uint8_t> textFlags;
};

Page HandwritingWithDrawings(int strokeCount)
{
    Page page;
    for (int block = 0; static_cast<int>(page.strokes.Count()) < strokeCount; ++block) {
        const synthetic::HandwritingLayout layout = synthetic::PageBlockLayout(block);
        for (const StrokePath& path : synthetic::WriteHandwriting(layout).strokes) {
            page.strokes.strokes.emplace_back().path = path;
            page.textFlags.push_back(1);
        }
        page.strokes.strokes.emplace_back().path = synthetic::BoxStroke(1000, layout.top, 300, 200);
        page.textFlags.push_back(0);
    }
    page.strokes.strokes.resize(static_cast<std::size_t>(strokeCount));
    page.textFlags.resize(static_cast<std::size_t>(strokeCount));
    return page;
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int strokes : {10, 100, 500, 1000, 2000, 4000}) {
        benchmark->Arg(strokes);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

void BM_GroupWithTextFlags(benchmark::State& state)
{
    const Page page = HandwritingWithDrawings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextLineGrouper grouper(page.strokes, 40, page.textFlags);
        grouper.Run(static_cast<int>(page.strokes.Count()));
        benchmark::DoNotOptimize(grouper.LineEnd(0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupWithTextFlags)->Apply(Sizes)->Complexity();

void BM_GroupWithoutFlags(benchmark::State& state)
{
    const Page page = HandwritingWithDrawings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextLineGrouper grouper(page.strokes, 40);
        grouper.Run(static_cast<int>(page.strokes.Count()));
        benchmark::DoNotOptimize(grouper.LineEnd(0));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GroupWithoutFlags)->Apply(Sizes)->Complexity();

}  // namespace
