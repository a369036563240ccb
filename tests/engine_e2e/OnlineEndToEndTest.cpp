// The program's own calling path (EngineRecognizer) over the on-line
// recogniser, on the shared UNIPEN pen samples, when the build reads English
// with it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/QuilloraEngine.h"
#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "testing/engine/ReadingErrors.h"
#include "recognition/EngineFunctions.h"
#include "recognition/EngineRecognizer.h"
#include "recognition/RealEngineFunctions.h"

namespace {

constexpr int kEnglishUS = 10;
constexpr int kNaturalStyle = 2;

// Tells which engine the build uses for English by the first four bytes of its data file. A
// missing file counts as no, which makes the test skip.
bool EnglishReadsOnline()
{
    std::string bytes;
    const std::filesystem::path file = engine::testing::FirstDataFile(kEnglishUS);
    FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    char magic[4] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, in);
    std::fclose(in);
    // The file is stored scrambled, so the mark can be compared only after this call has restored
    // the bytes in place.
    kxUnscrambleBytes(magic, got);
    // The length is given because the array has no terminating zero; a file shorter than four
    // bytes fails on the count.
    return got == 4 && std::string(magic, 4) == "KXOL";
}

// Points the program at the real engine functions and at a data folder of its own. The process
// number in the folder's name keeps test processes that run at the same time apart.
class OnlineEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = SetEngineFunctions(&RealEngineFunctions());
        // The final 0 leaves a program folder already set in the environment alone, while the 1
        // for XDG_DATA_HOME replaces any value.
        setenv("QUILLORA_PROGRAM_FOLDER", engine::testing::EngineProgramFolder().c_str(), 0);
        dataFolder_ = std::filesystem::temp_directory_path() / ("quillora-online-e2e-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataFolder_);
        setenv("XDG_DATA_HOME", dataFolder_.c_str(), 1);
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failure there and does not throw, so the
        // function table is still put back.
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
        SetEngineFunctions(previous_);
    }

private:
    const KxFunctions* previous_ = nullptr;
    std::filesystem::path dataFolder_;
};

// Character error with case and punctuation ignored. The shared samples'
// writers are among the training institutions', so the bounds guard the path,
// not the accuracy on unseen writers (the engine benchmark measures that).
TEST_F(OnlineEndToEnd, ReadsTheSharedUnipenSamplesWithinTheErrorBound)
{
    if (!EnglishReadsOnline()) {
        GTEST_SKIP() << "this build reads English with Tesseract (QUILLORA_ENGINE_ONLINE=OFF)";
    }
    struct Case {
        const char* folder;
        double bound;
    };
    for (const Case& c : {Case{"handwriting/lines", 0.13}, Case{"handwriting/words", 0.06}}) {
        const std::vector<engine::testing::PenSample> samples =
            engine::testing::ReadUnipenFolder(std::filesystem::path(QUILLORA_SAMPLES_DIR) / c.folder);
        // Stops a missing or nearly empty sample folder from passing as a good result.
        ASSERT_GT(samples.size(), 100u) << c.folder;
        EngineRecognizer recognizer(kEnglishUS, kNaturalStyle, false, false);
        size_t errors = 0, characters = 0;
        for (const engine::testing::PenSample& sample : samples) {
            // One recogniser serves the whole folder, so the ink of the previous sample has to go
            // first.
            recognizer.ResetInput();
            for (const engine::testing::Stroke& stroke : sample.strokes) {
                for (const engine::testing::Point& point : stroke) {
                    recognizer.AddPoint(point.x, point.y);
                }
                recognizer.SendStroke();
            }
            recognizer.Run();
            const std::string want = reading_errors::NormalisedPunctuationAsSpace(sample.text);
            const std::string read = reading_errors::NormalisedPunctuationAsSpace(engine::testing::ToUtf8(recognizer.BestText()));
            // Errors and characters are summed over the folder and divided once, so long texts
            // weigh more: one error in 10 characters and none in 90 gives 0.01, not the mean of
            // 0.1 and 0. A bound of 0.13 allows 13 edits per 100 expected characters.
            errors += reading_errors::EditDistance(read, want);
            characters += want.size();
        }
        const double rate = static_cast<double>(errors) / static_cast<double>(characters);
        EXPECT_LE(rate, c.bound) << c.folder;
        // Printed when the bound holds too, so a slow drift towards it can be seen.
        std::printf("%s: character error %.3f\n", c.folder, rate);
    }
}

} // namespace
