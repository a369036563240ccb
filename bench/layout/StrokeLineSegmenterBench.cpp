#include <benchmark/benchmark.h>

#include <vector>

#include "layout/textlines/StrokeLineSegmenter.h"
#include "testing/ink/SyntheticHandwriting.h"
#include "testing/ink/UnipenSamples.h"

// The text-line segmenter runs once per conversion area. Its dynamic programme
// scans at most 202 strokes ahead of each stroke (fewer when a line grows past
// ten writing sizes), so its time should grow linearly once inputs are longer
// than a few lines.

namespace {

// Handwritten lines of five words, some with dotted letters, and a drawn box
// after every fifth line, cut to the wanted stroke count.
std::vector<StrokePath> HandwritingWithDrawings(int strokeCount)
{
    std::vector<StrokePath> strokes;
    for (int block = 0; static_cast<int>(strokes.size()) < strokeCount; ++block) {
        const synthetic::HandwritingLayout layout = synthetic::PageBlockLayout(block);
        const auto ink = synthetic::WriteHandwriting(layout);
        strokes.insert(strokes.end(), ink.strokes.begin(), ink.strokes.end());
        strokes.push_back(synthetic::BoxStroke(1000, layout.top, 300, 200));
    }
    strokes.resize(static_cast<std::size_t>(strokeCount));
    return strokes;
}

// The worst case for the scan: dots in one endless row never reach the height
// limit, so every stroke scans the full 202 ahead.
std::vector<StrokePath> OneLongRow(int strokeCount)
{
    std::vector<StrokePath> strokes;
    for (int i = 0; i < strokeCount; ++i) {
        strokes.push_back(StrokePath{{{i * 30, 0}, {i * 30 + 10, 20}, {i * 30 + 20, 0}}});
    }
    return strokes;
}

void RunSegmenter(benchmark::State& state, const std::vector<StrokePath>& strokes)
{
    for (auto _ : state) {
        StrokeLineSegmenter segmenter(200, 10.0, 3.0);
        for (const StrokePath& stroke : strokes) {
            segmenter.BeginStroke();
            FeedToLineSegmenter(stroke, segmenter);
            segmenter.EndStroke();
        }
        benchmark::DoNotOptimize(segmenter.Segment());
        benchmark::DoNotOptimize(segmenter.BreakCount());
    }
    state.SetComplexityN(static_cast<std::int64_t>(strokes.size()));
}

void BM_SegmentHandwritingWithDrawings(benchmark::State& state)
{
    RunSegmenter(state, HandwritingWithDrawings(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SegmentHandwritingWithDrawings)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

void BM_SegmentOneLongRow(benchmark::State& state)
{
    RunSegmenter(state, OneLongRow(static_cast<int>(state.range(0))));
}
// 4,000 shows the cap: past 202 strokes the time grows linearly again.
BENCHMARK(BM_SegmentOneLongRow)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000);

// Every real sample line stacked on one tall page.
void BM_SegmentSampleLines(benchmark::State& state)
{
    std::vector<StrokePath> strokes;
    std::int32_t top = 0;
    for (const auto& file : unipen::LineFiles()) {
        for (StrokePath stroke : unipen::ReadStrokes(file)) {
            stroke.Translate(0, top);
            strokes.push_back(std::move(stroke));
        }
        top += 2000;
    }
    if (strokes.empty()) {
        state.SkipWithError("the handwriting samples are missing");
        return;
    }
    RunSegmenter(state, strokes);
    state.counters["strokes"] = static_cast<double>(strokes.size());
}
BENCHMARK(BM_SegmentSampleLines);

}  // namespace
