// The on-line recogniser through the engine's C interface: its resource as the
// resource step writes it, and its accuracy on the shared UNIPEN samples.
#include "engine/core/ResourceFormat.h"
#include "engine/resources/ResourceBuilder.h"
#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "testing/engine/ReadingErrors.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace engine::testing {
namespace {

const std::filesystem::path kModels = QUILLORA_ENGINE_ONLINE_MODELS;

// A folder that lives as long as the object. The random number in the name keeps apart the several
// folders one test holds and those of test programs running at the same time.
class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("engine-online-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Uses EXPECT because GoogleTest's ASSERT macros return without a value and so can't stand in a
// function that returns a string. After a failed read the caller carries on with whatever bytes
// there are.
std::string ModelBytes(const char* name)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(kModels / name, bytes)) << (kModels / name);
    return bytes;
}

TEST(OnlineResourceBuild, EnglishGetsTheOnlineRecognizerAndOtherLanguagesTesseract)
{
    ScratchFolder tessdata, dict, program;
    std::string model;
    ASSERT_TRUE(ReadWholeFile(std::filesystem::path(QUILLORA_TESSDATA_DIR) / "eng.traineddata", model)) << "tesseract-ocr-eng missing";
    ASSERT_TRUE(WriteFileAtomically(tessdata.Path() / "eng.traineddata", model));
    ASSERT_TRUE(ReadWholeFile(std::filesystem::path(QUILLORA_TESSDATA_DIR) / "fra.traineddata", model)) << "tesseract-ocr-fra missing";
    ASSERT_TRUE(WriteFileAtomically(tessdata.Path() / "fra.traineddata", model));
    // The dictionary folder is empty here, and the build must still report no problems.
    const BuildReport report = BuildProgramFolder({program.Path(), tessdata.Path(), dict.Path(), kModels});
    EXPECT_TRUE(report.problems.empty());
    // The English data comes out as files 8, 10 and 6 with the on-line magic KXOL, and the French
    // data as file 20 with KXLM.
    const std::pair<const char*, const char*> cases[] = {
        {"data/data8.bin", "KXOL"}, {"data/data10.bin", "KXOL"}, {"data/data6.bin", "KXOL"}, {"data/data20.bin", "KXLM"}};
    for (const auto& [file, magic] : cases) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(program.Path() / file, bytes)) << file;
        // Files are stored scrambled, so the magic and the parser make sense of the bytes only
        // after this step.
        UnscrambleInPlace(bytes);
        EXPECT_EQ(bytes.substr(0, 4), magic) << file;
        EXPECT_TRUE(ParseResource(bytes)) << file;
    }
    // A missing model folder is a problem reported, and English falls back to Tesseract.
    const BuildReport broken = BuildProgramFolder({program.Path(), tessdata.Path(), dict.Path(), program.Path() / "none"});
    EXPECT_FALSE(broken.problems.empty());
    // The program folder is the one the first build filled, so KXLM here also shows that the
    // second build replaced the KXOL file.
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(program.Path() / "data/data10.bin", bytes));
    UnscrambleInPlace(bytes);
    EXPECT_EQ(bytes.substr(0, 4), "KXLM");
}

// Character error, case and punctuation ignored, with en_US's word list. The
// shared samples' writers are among the training institutions', so these
// bounds guard against a broken path, not the recogniser's accuracy on unseen
// writers (the benchmark measures that).
TEST(OnlineEngine, ReadsTheSharedUnipenSamplesWithinTheErrorBound)
{
    ScratchFolder folder;
    std::string resource = MakeOnlineModelResource(ModelBytes("online-latin.net"), ModelBytes("online-latin.clm"));
    // The session is given a file as the resource step would leave it, so the bytes must be
    // scrambled before they are written.
    ScrambleInPlace(resource);
    const std::filesystem::path file = folder.Path() / "online.bin";
    ASSERT_TRUE(WriteFileAtomically(file, resource));
    EngineSession session({kEnglishUS, 2, false, false, {}}, file);
    ASSERT_TRUE(session.HasModel());
    struct Case {
        const char* folder;
        double bound;
    };
    for (const Case& c : {Case{"handwriting/lines", 0.13}, Case{"handwriting/words", 0.06}}) {
        const std::vector<PenSample> samples = ReadUnipenFolder(std::filesystem::path(QUILLORA_SAMPLES_DIR) / c.folder);
        // Guards against a bound met, or missed, on a handful of samples.
        ASSERT_GT(samples.size(), 100u) << c.folder;
        size_t errors = 0, characters = 0;
        for (const PenSample& sample : samples) {
            // One session serves all samples, so the ink and result of the previous one must be
            // cleared first.
            session.Reset();
            Feed(session, sample.strokes);
            ASSERT_TRUE(session.Run());
            const std::string want = reading_errors::NormalisedPunctuationAsSpace(sample.text);
            const std::string read = reading_errors::NormalisedPunctuationAsSpace(ToUtf8(session.BestText()));
            // Edits and characters are pooled over the folder before dividing, so a long line
            // weighs more than a short word. With 2 edits in 10 characters and none in 90, the
            // rate is 2/100 = 0.02, not the mean of 0.2 and 0.
            errors += reading_errors::EditDistance(read, want);
            characters += want.size();
        }
        const double rate = static_cast<double>(errors) / static_cast<double>(characters);
        EXPECT_LE(rate, c.bound) << c.folder;
        std::printf("%s: character error %.3f\n", c.folder, rate);
    }
}

} // namespace
} // namespace engine::testing
