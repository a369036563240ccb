// The on-line recogniser beside the Tesseract path, through the C interface,
// on the shared UNIPEN samples and on the training data's validation
// institutions (writers the recogniser never saw). Counters as in
// EngineAccuracyBench: cer and wer with case and punctuation ignored,
// ms_median per sample; peak_rss_mb is the process's peak so far.
#include "engine/core/ResourceFormat.h"
#include "engine/resources/ResourceBuilder.h"
#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "testing/engine/ReadingErrors.h"
#include "testing/ink/UnipenSamples.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include <sys/resource.h>

using namespace engine::testing;
using namespace reading_errors;

namespace {

constexpr int kEnglishUS = 10;

// Each path's model, written once as the resource step would, into the build
// folder, so both paths are measured whichever one the build installs.
std::filesystem::path ModelFile(bool online)
{
    // The folder sits beside the engine's program folder, not inside it, so the installed
    // resources are left as they are.
    const std::filesystem::path folder = EngineProgramFolder().parent_path() / "bench-resources";
    const std::filesystem::path path = folder / (online ? "online.model" : "tesseract-eng.model");
    std::string bytes;
    if (online) {
        const std::filesystem::path models = QUILLORA_ENGINE_ONLINE_MODELS;
        std::string network, characters;
        // Both files must be read; if either fails, bytes stays empty and the function ends with
        // an empty path.
        if (engine::ReadWholeFile(models / "online-latin.net", network) &&
            engine::ReadWholeFile(models / "online-latin.clm", characters)) {
            bytes = engine::MakeOnlineModelResource(network, characters);
        }
    } else if (std::string traineddata;
               engine::ReadWholeFile(std::filesystem::path(QUILLORA_TESSDATA_DIR) / "eng.traineddata", traineddata)) {
        bytes = engine::MakeModelResource("eng", traineddata);
    }
    // The conditional applies to the whole test: the path is returned only if there are bytes and
    // they were written. An empty path stands for a model that could not be read, built or
    // written.
    return !bytes.empty() && engine::WriteFileAtomically(path, bytes) ? path : std::filesystem::path();
}

void Recognise(benchmark::State& state, const std::vector<PenSample>& samples)
{
    const bool online = state.range(0) != 0;
    if (samples.empty()) {
        state.SkipWithError("no samples (QUILLORA_SAMPLES_DIR or the training folder beside it)");
        return;
    }
    // Both models are built on the first call that has samples, whichever path it measures, and
    // then reused. The order matters: index 0 is Tesseract and index 1 the on-line recogniser.
    static const std::filesystem::path models[2] = {ModelFile(false), ModelFile(true)};
    const std::filesystem::path& model = models[online ? 1 : 0];
    // The settings are the same for both paths, so a difference in the counters comes from the
    // model file alone.
    EngineSession session({kEnglishUS, 2, false, false, {}}, model);
    if (!session.HasModel()) {
        state.SkipWithError("no model for this path");
        return;
    }
    // These sums run on over all iterations, while the samples counter is the length of the list.
    // The rates are unaffected, as errors and lengths grow together.
    size_t charErrors = 0, chars = 0, wordErrors = 0, words = 0;
    std::vector<double> millis;
    for (auto _ : state) {
        for (const PenSample& sample : samples) {
            session.Reset();
            for (const Stroke& stroke : sample.strokes) {
                session.AddStroke(stroke);
            }
            // The clock covers the run only, not adding the strokes or comparing the texts.
            const auto start = std::chrono::steady_clock::now();
            session.Run();
            const auto end = std::chrono::steady_clock::now();
            // Normalised once here and used for both the character and the word measure, so the
            // two judge the same text.
            const std::string reference = Normalised(sample.text), read = Normalised(ToUtf8(session.BestText()));
            charErrors += EditDistance(reference, read);
            chars += reference.size();
            wordErrors += EditDistance(Words(reference), Words(read));
            words += Words(reference).size();
            millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    // Sorted for the median; an even count yields the upper middle value.
    std::sort(millis.begin(), millis.end());
    rusage usage{};
    // The peak never falls during the life of the process, so a later benchmark reports at least
    // what an earlier one reached. To compare the memory of the two paths, run each in its own
    // process. Linux gives the value in kilobytes, hence the division by 1024.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cer"] = chars == 0 ? 0.0 : static_cast<double>(charErrors) / static_cast<double>(chars);
    state.counters["wer"] = words == 0 ? 0.0 : static_cast<double>(wordErrors) / static_cast<double>(words);
    state.counters["ms_median"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["samples"] = static_cast<double>(samples.size());
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const std::vector<PenSample>& ValidationLines()
{
    // Read once and shared by both argument values. The training folder lies beside the samples
    // folder, which is why the path first steps up to the parent. The institutions listed here
    // differ from those for words, so line and word figures come from different sets of writers.
    static const std::vector<PenSample> samples =
        ReadTrainingSamples(unipen::SamplesDir().parent_path() / "training/unipen/lines.txt.gz", {"bba", "bbb", "phi"});
    return samples;
}

const std::vector<PenSample>& ValidationWords()
{
    static const std::vector<PenSample> samples =
        ReadTrainingSamples(unipen::SamplesDir().parent_path() / "training/unipen/words.txt.gz", {"phi", "par"});
    return samples;
}

const std::vector<PenSample>& SampleLines()
{
    // The same folder EngineAccuracyBench reads for its lines, so the figures can be set side by
    // side.
    static const std::vector<PenSample> samples = ReadUnipenFolder(unipen::SamplesDir() / "handwriting/lines");
    return samples;
}

const std::vector<PenSample>& SampleWords()
{
    static const std::vector<PenSample> samples = ReadUnipenFolder(unipen::SamplesDir() / "handwriting/words");
    return samples;
}

// The wrappers pass only the samples; Recognise reads the choice of path from the argument itself.
void BM_PathValidationLines(benchmark::State& state) { Recognise(state, ValidationLines()); }
void BM_PathValidationWords(benchmark::State& state) { Recognise(state, ValidationWords()); }
void BM_PathSampleLines(benchmark::State& state) { Recognise(state, SampleLines()); }
void BM_PathSampleWords(benchmark::State& state) { Recognise(state, SampleWords()); }

// Argument: 1 the on-line recogniser (engine/models), 0 Tesseract's eng
// model; both with en_US's word list for the rescoring.
BENCHMARK(BM_PathValidationLines)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
// A single iteration goes through every sample once, which already gives a median over many runs.
BENCHMARK(BM_PathValidationWords)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSampleLines)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathSampleWords)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
