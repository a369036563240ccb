#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/StrokeList.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/TextAreaAnalyzer.h"
#include "testing/recognition/FakeEngine.h"
#include "testing/ink/RecordingWriter.h"
#include "testing/ink/UnipenSamples.h"

// The text-area analysis of one page without the engine's own work: the
// scripted engine answers every line with one word at once. Pages are the
// real sample lines stacked in one formatted-text area (the files used in
// turn), so the stroke count grows with the line count. The underline scoring
// looks at every earlier stroke of the page and the line merging tries every
// group of consecutive lines, both quadratic; the line count shows their growth.

namespace {

const AreaSettings kFormattedText(AreaSettings::kFormattedTextMode, 10, 1);

class KeepGoing : public ProgressCallback {
public:
    bool Report(int, int) override { return true; }
};

// The samples come from devices of different resolutions, so each line is
// scaled to one ink height before it is stacked, a line and a half apart.
StrokeList StackedLines(int lineCount)
{
    constexpr double kLineInkHeight = 300.0;
    const std::vector<std::filesystem::path> files = unipen::LineFiles();
    StrokeList page;
    if (files.empty()) {
        return page;
    }
    double top = 0.0;
    for (int line = 0; line < lineCount; ++line) {
        const std::vector<StrokePath> strokes = unipen::ReadStrokes(files[static_cast<std::size_t>(line) % files.size()]);
        IntRect box;
        for (const StrokePath& stroke : strokes) {
            for (const Point& point : stroke.points) {
                box.Include(point.x, point.y);
            }
        }
        if (box.IsEmpty()) {
            continue;
        }
        const double scale = kLineInkHeight / (static_cast<double>(box.bottom) - box.top + 1.0);
        for (const StrokePath& stroke : strokes) {
            StrokePath& scaled = page.strokes.emplace_back().path;
            for (const Point& point : stroke.points) {
                scaled.points.push_back({static_cast<std::int32_t>((point.x - box.left) * scale),
                                         static_cast<std::int32_t>(top + (point.y - box.top) * scale)});
            }
        }
        top += 1.5 * kLineInkHeight;
    }
    return page;
}

// A word over the first point of each run's input: always in range.
std::vector<FakeRun> OneWordPerRun(int runs)
{
    FakeResult result;
    result.segments.push_back(FakeSegment{KxInkRange{0, 0, 0, 0, 0, 0}, 0, {{u"word", 0.9}}});
    return std::vector<FakeRun>(static_cast<std::size_t>(runs), FakeRun{{{0, 1}, {1, 1}}, 1, result});
}

void Prepare(TextAreaAnalyzer& analyzer, const StrokeList& page)
{
    analyzer.SetStrokes(page);
    analyzer.AssignStrokeAreas(PageAreaList(), kFormattedText);
    analyzer.EstimateLineHeight();
    analyzer.MeasureStrokeBoxes();
}

void BM_RecognizePage(benchmark::State& state)
{
    const StrokeList page = StackedLines(static_cast<int>(state.range(0)));
    std::size_t lines = 0;
    for (auto _ : state) {
        FakeEngine engine;
        engine.runs = OneWordPerRun(2 * static_cast<int>(state.range(0)));
        TextAreaAnalyzer analyzer;
        analyzer.SetStrokes(page);
        analyzer.AssignStrokeAreas(PageAreaList(), kFormattedText);
        KeepGoing progress;
        benchmark::DoNotOptimize(analyzer.Recognize(&progress));
        lines = analyzer.Lines().size();
    }
    state.counters["strokes"] = static_cast<double>(page.Count());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RecognizePage)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_UnderlineScoring(benchmark::State& state)
{
    const StrokeList page = StackedLines(static_cast<int>(state.range(0)));
    TextAreaAnalyzer analyzer;
    Prepare(analyzer, page);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < static_cast<int>(page.Count()); ++i) {
            sum += analyzer.UnderlineStrokeScore(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["strokes"] = static_cast<double>(page.Count());
}
BENCHMARK(BM_UnderlineScoring)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Segmentation, sorting, the merge programme and the stroke-order repair.
void BM_BuildTextLines(benchmark::State& state)
{
    const StrokeList page = StackedLines(static_cast<int>(state.range(0)));
    TextAreaAnalyzer analyzer;
    Prepare(analyzer, page);
    for (auto _ : state) {
        analyzer.BuildTextLines();
        benchmark::DoNotOptimize(analyzer.Lines().size());
    }
    state.counters["lines"] = static_cast<double>(analyzer.Lines().size());
}
BENCHMARK(BM_BuildTextLines)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The merge programme alone, over every stroke of the page as a piece of its
// own: the worst case, as many pieces as strokes.
void BM_MergeStrokePieces(benchmark::State& state)
{
    const StrokeList page = StackedLines(static_cast<int>(state.range(0)));
    TextAreaAnalyzer analyzer;
    Prepare(analyzer, page);
    std::vector<TextLine> pieces;
    for (int i = 0; i < static_cast<int>(page.Count()); ++i) {
        pieces.emplace_back(analyzer).AddStroke(i);
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const TextLine& a, const TextLine& b) { return a.MeanY() < b.MeanY(); });
    for (auto _ : state) {
        analyzer.Lines() = pieces;
        analyzer.MergeLinePieces();
        benchmark::DoNotOptimize(analyzer.Lines().size());
    }
    state.counters["pieces"] = static_cast<double>(pieces.size());
    state.counters["lines"] = static_cast<double>(analyzer.Lines().size());
}
BENCHMARK(BM_MergeStrokePieces)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The formatted-text writing of a recognised page: every line starts with a
// numbered label, so the list search and the reinforcement between lines,
// which grow with the square of the line count, have work on every line.
void BM_WriteFormattedText(benchmark::State& state)
{
    const StrokeList page = StackedLines(static_cast<int>(state.range(0)));
    TextAreaAnalyzer analyzer;
    {
        FakeEngine engine;
        FakeResult result;
        result.segments.push_back(FakeSegment{KxInkRange{0, 0, 0, 0, 0, 0}, 0, {{u"1.", 0.7}, {u"i.", 0.2}}});
        result.segments.push_back(FakeSegment{KxInkRange{0, 1, 0, 0, 1, 0}, 0, {{u"item", 0.9}}});
        engine.runs.assign(2 * static_cast<std::size_t>(state.range(0)), FakeRun{{{0, 1}, {1, 1}}, 1, result});
        analyzer.SetStrokes(page);
        analyzer.AssignStrokeAreas(PageAreaList(), kFormattedText);
        KeepGoing progress;
        analyzer.Recognize(&progress);
    }
    for (auto _ : state) {
        RecordingWriter writer;
        {
            FormattedTextBuilder builder(writer);
            analyzer.WriteFormattedText(builder, false);
        }
        benchmark::DoNotOptimize(writer.calls.size());
    }
    state.counters["lines"] = static_cast<double>(analyzer.Lines().size());
}
BENCHMARK(BM_WriteFormattedText)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
