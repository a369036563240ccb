// The page recognition with the real engine on real handwriting: seconds per
// page, how much of it the engine's runs take (engine_s) and how much the rest
// (layout_s: the classifier, the layout analysis, the shape ranking and the
// line segmenter), and the longest wait between two step polls (max_poll_gap_ms),
// which is how long a cancel may take to be noticed. Run with OMP_THREAD_LIMIT=1.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/engine/EngineSession.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "ink/SegmentedInk.h"
#include "ink/StrokeList.h"
#include "recognition/EngineFunctions.h"
#include "recognition/RealEngineFunctions.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/page/PageRecognition.h"
#include "testing/layout/SearchInk.h"
#include "testing/ink/UnipenSamples.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEnglishUS = 10;

// The real library's table, with its run operation timed.
double engineSeconds = 0.0;
// The interface holds plain function pointers with no room for extra state, so the real operation
// and the time sum live at file level.
KxRunOp realRun = nullptr;
// There is room for one slot, so KX_SLOT_RUN has to be 0 and callers can use no other slot of this
// interface.
KxOperation timedRunInterface[1];

// Forwards the arguments and returns the status unchanged, so the recognition behaves as with the
// real table. TimedGetInterface must have set realRun before the first call.
int32_t TimedRun(KxEngine engine, KxObject recognizer, KxProgressCallback progress, void* context)
{
    const Clock::time_point start = Clock::now();
    const int32_t status = realRun(engine, recognizer, progress, context);
    engineSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    return status;
}

const KxOperation* TimedGetInterface(KxEngine engine, int32_t interfaceId)
{
    const KxOperation* operations = RealEngineFunctions().getInterface(engine, interfaceId);
    // Other interfaces, and a failed lookup, pass through untouched; only the run interface is
    // swapped.
    if (interfaceId != KX_IID_RUN || operations == nullptr) {
        return operations;
    }
    // The real operation is saved before the timed one is handed out, and cast back to its own
    // type, as it must be for the call.
    realRun = reinterpret_cast<KxRunOp>(operations[KX_SLOT_RUN]);
    timedRunInterface[KX_SLOT_RUN] = reinterpret_cast<KxOperation>(&TimedRun);
    return timedRunInterface;
}

// A copy of the real table with one entry replaced. It is static because SetEngineFunctions
// receives its address, which has to stay valid while the benchmark runs.
const KxFunctions& TimedFunctions()
{
    static const KxFunctions functions = [] {
        KxFunctions table = RealEngineFunctions();
        table.getInterface = &TimedGetInterface;
        return table;
    }();
    return functions;
}

// Measures the waits between polls and never asks for a stop, so the whole page is recognised.
class PollGapStep : public StepCallback {
public:
    bool KeepGoing() override
    {
        const Clock::time_point now = Clock::now();
        largestGap = std::max(largestGap, std::chrono::duration<double>(now - last).count());
        last = now;
        return true;
    }
    // Counting starts at construction, so the wait before the first poll is included. Polls 0.1,
    // 0.5 and 0.6 s after it give gaps of 0.1, 0.4 and 0.1 s, and 0.4 is kept. Time after the last
    // poll is not seen.
    Clock::time_point last = Clock::now();
    double largestGap = 0.0;
};

// The first `count` sample lines, each one sample height below the last.
std::int32_t StackLines(StrokeList& page, std::size_t count)
{
    const std::vector<std::filesystem::path> files = unipen::LineFiles();
    std::int32_t top = 100;
    // With fewer files than asked for, the page simply gets fewer lines.
    for (std::size_t i = 0; i < count && i < files.size(); ++i) {
        std::vector<StrokePath> strokes = unipen::ReadStrokes(files[i]);
        IntRect box;
        for (const StrokePath& stroke : strokes) {
            const IntRect strokeBox = stroke.BoundingBox();
            box.Include(strokeBox.left, strokeBox.top);
            box.Include(strokeBox.right, strokeBox.bottom);
        }
        for (StrokePath& stroke : strokes) {
            // One shift for all strokes of a line keeps their positions to each other: a box
            // starting at 340 moves by -240, to 100.
            stroke.Translate(100 - box.left, top - box.top);
            InkStroke ink;
            ink.path = std::move(stroke);
            page.strokes.push_back(std::move(ink));
        }
        top += 2 * (box.bottom - box.top);
    }
    return top;
}

// Two rows of five boxes, each row's boxes joined by arrows.
void AppendDiagram(StrokeList& page, std::int32_t top)
{
    for (int row = 0; row < 2; ++row) {
        const std::int32_t y = top + row * 400;
        for (int column = 0; column < 5; ++column) {
            const std::int32_t x = 100 + column * 380;
            std::vector<search_ink::Stroke> strokes = search_ink::FourStrokeBox(x, y, 240, 160);
            // The last box has no neighbour to point to. Elsewhere the arrow spans x + 250 to x +
            // 370, between this box's end at x + 240 and the next one's start at x + 380.
            if (column < 4) {
                const std::vector<search_ink::Stroke> arrow =
                    search_ink::ThreeStrokeArrow({x + 250, y + 80}, {x + 370, y + 80});
                strokes.insert(strokes.end(), arrow.begin(), arrow.end());
            }
            for (const search_ink::Stroke& points : strokes) {
                InkStroke ink;
                ink.path.points = points;
                page.strokes.push_back(ink);
            }
        }
    }
}

void RecognizePages(benchmark::State& state, const StrokeList& page, const AreaSettings& settings)
{
    // The table is a process-wide setting, so the previous one is kept and put back at the end.
    const KxFunctions* previous = SetEngineFunctions(&TimedFunctions());
    // The 0 leaves a folder set by the user in place, whereas the 1 for XDG_DATA_HOME below
    // replaces it: the data always goes to a temporary folder, named by process id so that
    // parallel runs do not share it.
    setenv("QUILLORA_PROGRAM_FOLDER", engine::testing::EngineProgramFolder().c_str(), 0);
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("quillora-page-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataFolder);
    setenv("XDG_DATA_HOME", dataFolder.c_str(), 1);

    const PageAreaList noAreas;
    double total = 0.0;
    double engine = 0.0;
    double largestGap = 0.0;
    for (auto _ : state) {
        SegmentedInk progress(2100, 2970);
        ContentLayer layer;
        PollGapStep step;
        // Cleared for each page, as TimedRun only ever adds to it.
        engineSeconds = 0.0;
        const Clock::time_point start = Clock::now();
        if (!RecognizePage(noAreas, page, progress, layer, step, settings)) {
            state.SkipWithError("the page recognition stopped");
            // Leaving the loop instead of returning lets the temporary folder be removed and the
            // engine table restored.
            break;
        }
        total += std::chrono::duration<double>(Clock::now() - start).count();
        engine += engineSeconds;
        largestGap = std::max(largestGap, step.largestGap);
        benchmark::DoNotOptimize(layer.TextLines().size());
    }
    const double pages = static_cast<double>(state.iterations());
    state.counters["s_per_page"] = total / pages;
    state.counters["engine_s"] = engine / pages;
    // The rest is found by subtraction: 3.0 s in total with 2.2 s in the engine over two pages
    // gives 0.4 s a page.
    state.counters["layout_s"] = (total - engine) / pages;
    state.counters["max_poll_gap_ms"] = largestGap * 1000.0;
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing before the table is restored.
    std::filesystem::remove_all(dataFolder, ignored);
    SetEngineFunctions(previous);
}

void BM_PageTextWithShapes(benchmark::State& state)
{
    StrokeList page;
    // StackLines runs first, as its result is an argument, so the text strokes precede the
    // diagram's and the diagram starts 200 below the returned position.
    AppendDiagram(page, StackLines(page, 5) + 200);
    RecognizePages(state, page, AreaSettings(2, kEnglishUS, 2));
}

void BM_PageText(benchmark::State& state)
{
    StrokeList page;
    StackLines(page, 20);
    RecognizePages(state, page, AreaSettings(0, kEnglishUS, 2));
}

}  // namespace

BENCHMARK(BM_PageTextWithShapes)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageText)->Iterations(2)->Unit(benchmark::kMillisecond);
