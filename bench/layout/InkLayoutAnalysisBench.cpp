#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "HeapUsage.h"
#include "testing/layout/SyntheticInks.h"
#include "layout/InkLayoutAnalysis.h"

// The whole layout analysis of one pen run as the page recognition calls it:
// lines cut at 0.6, adjacency at 6.0, 100 spare slots, the ring chosen. The
// counters give each stage's share of one run in milliseconds, PeakMB the
// most heap in use during a run less what was in use before it, the classifier
// calls and moves of both searches, and how often the keep-going callback is
// polled: the longest and the mean interval between two polls, the time to the
// first poll and from the last poll to the return (a cancel waits for the next
// poll, and none comes after the first search).
//
// The cancel benchmarks answer "stop" at the third poll and count the time
// from that answer to the return, with the stop ending the analysis as the
// page recognition asks.
//
// Until the search is fast, some cases take minutes (from 200 strokes on for
// HorizontalStrokes and Tables, from 1,000 on for all); they stay registered,
// and --benchmark_filter='-/(1000|2000)$' leaves out the largest.

namespace {

using search_ink::Stroke;
using InkMaker = std::vector<Stroke> (*)(int);
using Clock = std::chrono::steady_clock;

std::vector<LayoutInputStroke> InputsOf(const std::vector<Stroke>& ink)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Stroke& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    return inputs;
}

double Milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

double Milliseconds(double seconds)
{
    return seconds * 1000.0;
}

// When the keep-going callback is polled during one analysis, kept without
// allocating so the heap figures stay the analysis's own. Answers "stop" from
// the stopAt-th poll on, or never when stopAt is 0.
class PollLog {
public:
    explicit PollLog(int stopAt) : stopAt_(stopAt) {}

    void Begin() { begun_ = Clock::now(); }

    bool Poll()
    {
        const Clock::time_point now = Clock::now();
        if (polls_ == 0) {
            first_ = now;
        } else {
            longestGap_ = std::max(longestGap_, now - last_);
        }
        last_ = now;
        ++polls_;
        if (stopAt_ > 0 && polls_ == stopAt_) {
            stopped_ = now;
        }
        return stopAt_ == 0 || polls_ < stopAt_;
    }

    void End() { ended_ = Clock::now(); }

    int Polls() const { return polls_; }
    bool Stopped() const { return stopAt_ > 0 && polls_ >= stopAt_; }
    double LongestGapMs() const { return Milliseconds(longestGap_); }
    // 0 with fewer than two polls.
    double MeanGapMs() const { return polls_ < 2 ? 0.0 : Milliseconds(last_ - first_) / (polls_ - 1); }
    // Without polls, the whole run.
    double FirstPollMs() const { return Milliseconds((polls_ == 0 ? ended_ : first_) - begun_); }
    double AfterLastPollMs() const { return polls_ == 0 ? 0.0 : Milliseconds(ended_ - last_); }
    double StopAtMs() const { return Milliseconds(stopped_ - begun_); }
    double StopToReturnMs() const { return Milliseconds(ended_ - stopped_); }

private:
    int stopAt_;
    int polls_ = 0;
    Clock::time_point begun_{};
    Clock::time_point first_{};
    Clock::time_point last_{};
    Clock::time_point stopped_{};
    Clock::time_point ended_{};
    Clock::duration longestGap_{};
};

// The worst and the mean of one figure over the runs of a benchmark.
struct Figure {
    double worst = 0.0;
    double sum = 0.0;
    int runs = 0;

    void Add(double value)
    {
        worst = std::max(worst, value);
        sum += value;
        ++runs;
    }
    double Mean() const { return runs == 0 ? 0.0 : sum / runs; }
};

void Analysis(benchmark::State& state, InkMaker makeInk)
{
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    InkLayoutStageTimes times;
    ShapeGroupSearchStats searchStats;
    std::size_t peak = 0;
    std::size_t strokesOut = 0;
    std::size_t groups = 0;
    int polls = 0;
    Figure longestGap;
    Figure meanGap;
    Figure firstPoll;
    Figure afterLastPoll;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<LayoutInputStroke> inputs = InputsOf(ink);
        InkGroupSet result;
        StrokeRecordArray strokes;
        LayoutParams params;
        InkLayoutOptions options;
        options.stageTimes = &times;
        options.search.stats = &searchStats;
        PollLog log(0);
        const SearchKeepGoing keepGoing = [&log] { return log.Poll(); };
        const std::size_t before = HeapBytesInUse();
        ResetHeapPeak();
        state.ResumeTiming();
        log.Begin();
        const int status = AnalyzeInkLayout(result, strokes, inputs, 0.6, 6.0, params, 100, -1, keepGoing, options);
        log.End();
        state.PauseTiming();
        peak = std::max(peak, HeapPeakBytes() - before);
        strokesOut = strokes.size();
        groups = result.groups.size();
        polls = log.Polls();
        longestGap.Add(log.LongestGapMs());
        meanGap.Add(log.MeanGapMs());
        firstPoll.Add(log.FirstPollMs());
        afterLastPoll.Add(log.AfterLastPollMs());
        if (status != kInkLayoutOk) {
            state.SkipWithError("the analysis failed");
        }
        benchmark::DoNotOptimize(result.score);
        result = InkGroupSet{};
        FreeLayoutStrokes(strokes);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["featuresMs"] = Milliseconds(times.features) / runs;
    state.counters["convertMs"] = Milliseconds(times.conversion) / runs;
    state.counters["startMs"] = Milliseconds(times.startingPartition) / runs;
    state.counters["adjacencyMs"] = Milliseconds(times.adjacency) / runs;
    state.counters["search1Ms"] = Milliseconds(times.firstSearch) / runs;
    state.counters["refineMs"] = Milliseconds(times.refinement) / runs;
    state.counters["search2Ms"] = Milliseconds(times.secondSearch) / runs;
    state.counters["PeakMB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["strokesOut"] = static_cast<double>(strokesOut);
    state.counters["groups"] = static_cast<double>(groups);
    state.counters["classifier"] = static_cast<double>(searchStats.classifierCalls) / runs;
    state.counters["moves"] = static_cast<double>(searchStats.appliedMoves) / runs;
    state.counters["polls"] = polls;
    state.counters["pollGapMaxMs"] = longestGap.worst;
    state.counters["pollGapMeanMs"] = meanGap.Mean();
    state.counters["firstPollMs"] = firstPoll.worst;
    state.counters["afterLastPollMs"] = afterLastPoll.worst;
}

// The callback answers "stop" at its third poll, as a user's cancel lands
// during the first search; stopAtMs is when that answer came, and the latency
// runs from it to the return. stopped is the share of runs that polled three
// times (small inks may finish first).
void Cancel(benchmark::State& state, InkMaker makeInk)
{
    const std::vector<Stroke> ink = makeInk(static_cast<int>(state.range(0)));
    Figure latency;
    Figure stopAt;
    int stoppedRuns = 0;
    for (auto _ : state) {
        std::vector<LayoutInputStroke> inputs = InputsOf(ink);
        InkGroupSet result;
        StrokeRecordArray strokes;
        LayoutParams params;
        PollLog log(3);
        const SearchKeepGoing keepGoing = [&log] { return log.Poll(); };
        InkLayoutOptions options;
        options.stopEndsAnalysis = true;
        log.Begin();
        AnalyzeInkLayout(result, strokes, inputs, 0.6, 6.0, params, 100, -1, keepGoing, options);
        log.End();
        if (log.Stopped()) {
            ++stoppedRuns;
            latency.Add(log.StopToReturnMs());
            stopAt.Add(log.StopAtMs());
        }
        benchmark::DoNotOptimize(result.score);
    }
    state.counters["cancelToReturnMs"] = latency.Mean();
    state.counters["worstCancelMs"] = latency.worst;
    state.counters["stopAtMs"] = stopAt.Mean();
    state.counters["stopped"] = static_cast<double>(stoppedRuns) / static_cast<double>(state.iterations());
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
}

using namespace bench_inks;

BENCHMARK_CAPTURE(Analysis, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(Analysis, LargeDrawing, LargeDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, Handwriting, Handwriting)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, BoxesAndArrows, BoxesAndArrows)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, Tables, Tables)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, HorizontalStrokes, HorizontalStrokes)->Apply(Sizes);
BENCHMARK_CAPTURE(Cancel, LargeDrawing, LargeDrawing)->Apply(Sizes);

}  // namespace
