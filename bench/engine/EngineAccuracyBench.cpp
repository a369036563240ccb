// Accuracy and speed of the engine through its C interface, on real pen
// handwriting (UNIPEN lines and words) and on synthetic Hershey ink. Run with
// OMP_THREAD_LIMIT=1. Counters: cer/wer = character/word error rate with case
// and punctuation ignored, cer_exact = character error rate on the raw text,
// ms_median = median recognition time per sample.
#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "testing/engine/ReadingErrors.h"
#include "testing/ink/UnipenSamples.h"
#include "testing/fuzz/FuzzBytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine::testing;
using namespace reading_errors;

namespace {

// Handed to EngineSession as the first setting by both the sample benchmarks and the fuzz-seed
// one, so they need the same installed model.
constexpr int kEnglishUS = 10;

// Sums over one pass through the samples. The rates are ratios of these sums, not averages of
// per-sample rates, so a long line weighs more than a short word.
struct Totals {
    size_t charErrors = 0, chars = 0, exactErrors = 0, exactChars = 0, wordErrors = 0, words = 0;
    std::vector<double> millis;

    void Add(const std::string& reference, const std::string& read, double ms)
    {
        // Both texts go through the same normalisation, otherwise a capital or a comma would count
        // as an error. The exact measure below takes the raw strings for that very reason.
        const std::string r = Normalised(reference), h = Normalised(read);
        charErrors += EditDistance(r, h);
        chars += r.size();
        exactErrors += EditDistance(reference, read);
        exactChars += reference.size();
        // Here the distance is counted in whole words: one wrong letter costs one character error
        // but also a full word error.
        wordErrors += EditDistance(Words(r), Words(h));
        words += Words(r).size();
        millis.push_back(ms);
    }

    void Report(benchmark::State& state)
    {
        // The median needs sorted times, and the order of the samples is lost here. With an even
        // count the upper of the two middle values is taken: of 4 times, index 2, the third
        // smallest.
        std::sort(millis.begin(), millis.end());
        // The zero tests avoid a division by zero when no reference text was counted. A rate can
        // exceed 1, since a reading much longer than its reference costs an insertion per extra
        // character.
        state.counters["cer"] = chars == 0 ? 0.0 : static_cast<double>(charErrors) / static_cast<double>(chars);
        state.counters["cer_exact"] = exactChars == 0 ? 0.0 : static_cast<double>(exactErrors) / static_cast<double>(exactChars);
        state.counters["wer"] = words == 0 ? 0.0 : static_cast<double>(wordErrors) / static_cast<double>(words);
        state.counters["ms_median"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
        state.counters["samples"] = static_cast<double>(millis.size());
    }
};

void Recognise(benchmark::State& state, const std::vector<PenSample>& samples, bool rescoring)
{
    if (samples.empty()) {
        state.SkipWithError("no samples (QUILLORA_SAMPLES_DIR, hershey-fonts-data)");
        return;
    }
    // Alternative input turns off the word-list rescoring: plain Tesseract.
    EngineSession session({kEnglishUS, 2, !rescoring, false, {}});
    if (!session.HasModel()) {
        state.SkipWithError("en_US is not installed");
        return;
    }
    Totals totals;
    for (auto _ : state) {
        // Starting afresh makes the counters describe the last pass alone, however many iterations
        // run.
        totals = Totals{};
        for (const PenSample& sample : samples) {
            // One session serves all samples, so each begins with a reset before its own strokes
            // go in.
            session.Reset();
            for (const Stroke& stroke : sample.strokes) {
                session.AddStroke(stroke);
            }
            // Only the run is timed for ms_median; adding strokes and scoring stay outside, though
            // the benchmark's own time includes them. The first run also loads the model, which a
            // median hardly shows.
            const auto start = std::chrono::steady_clock::now();
            session.Run();
            const auto end = std::chrono::steady_clock::now();
            totals.Add(sample.text, ToUtf8(session.BestText()),
                       std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    totals.Report(state);
}

const std::vector<PenSample>& UnipenLines()
{
    // Read on the first call and kept until the program ends, so both argument values share one
    // read and the returned reference stays valid.
    static const std::vector<PenSample> samples = ReadUnipenFolder(unipen::SamplesDir() / "handwriting/lines");
    return samples;
}

const std::vector<PenSample>& UnipenWords()
{
    static const std::vector<PenSample> samples = ReadUnipenFolder(unipen::SamplesDir() / "handwriting/words");
    return samples;
}

// Draws known sentences as pen strokes. If the font does not load the list stays empty, which
// Recognise reports as a skipped benchmark.
std::vector<PenSample> HersheySamples(const char* fontFile)
{
    static const char* const sentences[] = {
        "The quick brown fox jumps over the lazy dog",
        "Please call me back before noon",
        "Meeting moved to Thursday at three",
        "Buy milk bread and eggs",
        "Send the report to the whole team",
        "Our office is closed on Monday",
        "The train leaves at half past seven",
        "Remember to water the plants",
        "Room 12 is on the second floor",
        "Thank you for your kind letter",
    };
    HersheyFont font;
    std::vector<PenSample> samples;
    if (!font.Load(HersheyFontFolder() / fontFile)) {
        return samples;
    }
    for (const char* sentence : sentences) {
        // The sentence is both the source of the ink and the transcription the reading is scored
        // against.
        samples.push_back({"", sentence, font.Draw(sentence, 100, 300, 4.0)});
    }
    return samples;
}

void BM_UnipenLines(benchmark::State& state) { Recognise(state, UnipenLines(), state.range(0) != 0); }
void BM_UnipenWords(benchmark::State& state) { Recognise(state, UnipenWords(), state.range(0) != 0); }
// Unlike the UNIPEN lists these samples are drawn anew for each run; the temporary vector lives
// until Recognise returns.
void BM_HersheyPrint(benchmark::State& state) { Recognise(state, HersheySamples("futural.jhf"), state.range(0) != 0); }
void BM_HersheyScript(benchmark::State& state) { Recognise(state, HersheySamples("scripts.jhf"), state.range(0) != 0); }

// The fuzz seeds of damaged stroke input, some of which once took seconds each:
// ms_max is the slowest seed's time, against ms_median of a line above.
void BM_FuzzSeedStrokes(benchmark::State& state)
{
    // All seeds are read and decoded before the loop, so file access is not measured. Their order
    // is unspecified, which does not matter for a maximum.
    std::vector<std::vector<Stroke>> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QUILLORA_FUZZ_SEEDS_DIR) / "FuzzEngineStrokes")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // As the fuzz target reads them: x, y pairs; x == INT32_MIN ends a stroke.
        FuzzBytes decoder(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        inputs.push_back(MarkedStrokes<engine::testing::Point>(decoder, INT32_MIN, 2000));
    }
    EngineSession session({kEnglishUS, 2, false, true, {}});
    if (!session.HasModel()) {
        state.SkipWithError("en_US is not installed");
        return;
    }
    // No stroke has been added yet. Without this untimed run the load would fall into the first
    // seed's time and could pass for the slowest seed.
    session.Run();  // the first run loads the model
    // Kept outside the loop, so it is the maximum over all seeds and all iterations.
    double slowest = 0.0;
    for (auto _ : state) {
        for (const std::vector<Stroke>& strokes : inputs) {
            session.Reset();
            for (const Stroke& stroke : strokes) {
                session.AddStroke(stroke);
            }
            const auto start = std::chrono::steady_clock::now();
            session.Run();
            const auto end = std::chrono::steady_clock::now();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    state.counters["ms_max"] = slowest;
    state.counters["samples"] = static_cast<double>(inputs.size());
}
// One iteration is already a full pass over the seeds, so the library is kept from repeating it.
BENCHMARK(BM_FuzzSeedStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument: 1 with the word-list rescoring, 0 plain Tesseract.
BENCHMARK(BM_UnipenLines)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnipenWords)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HersheyPrint)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HersheyScript)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
