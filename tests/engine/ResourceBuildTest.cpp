/*
 * Checks the byte scrambling of data files and the build step that turns installed Tesseract
 * models and word lists into a program folder. The build tests fill temporary input folders, run
 * BuildProgramFolder, then look at which files exist and unscramble the data files to compare
 * their contents. The last test looks at the program folder of the build itself, so it depends on
 * what is installed there.
 */
#include "EngineTestSupport.h"

#include "engine/core/ResourceFormat.h"

#include <random>

namespace engine::testing {
namespace {

class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("engine-resources-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter_++)))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    // Counts the folders made by this process, so their names differ even if the random number
    // repeats.
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

TEST(Scrambling, EveryByteRoundTripsAndNoByteStaysPlain)
{
    for (int value = 0; value < 256; ++value) {
        const auto plain = static_cast<unsigned char>(value);
        EXPECT_EQ(kxUnscrambleByte(kxScrambleByte(plain)), plain);
    }
    std::string text = "KXWLhello\n";
    std::string scrambled = text;
    ScrambleInPlace(scrambled);
    // Compares the whole text, so it shows that scrambling changes something, while the loop above
    // covers all 256 byte values.
    EXPECT_NE(scrambled, text);
}

TEST(Scrambling, ChunkedUnscramblingInOddSizesRestoresTheFileByteForByte)
{
    std::string original;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 10007; ++i) {
        original += static_cast<char>(random() & 0xFF);
    }
    std::string scrambled = original;
    ScrambleInPlace(scrambled);
    // Each piece is unscrambled without being told its offset, so the result must not depend on
    // where a byte stands. The length 10007 is prime, so sizes 3 to 4093 all end in a short piece,
    // and 100000 takes the file in one.
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{7}, size_t{13}, size_t{4093}, size_t{100000}}) {
        std::string restored;
        for (size_t at = 0; at < scrambled.size(); at += chunk) {
            std::string piece = scrambled.substr(at, chunk);
            kxUnscrambleBytes(piece.data(), piece.size());
            restored += piece;
        }
        EXPECT_EQ(restored, original) << "chunk " << chunk;
    }
}

TEST(ResourceBuild, InstalledLanguagesGetTheirDataFilesAndMissingPackagesNone)
{
    TemporaryFolder tessdata, dict, program;
    std::string model;
    ASSERT_TRUE(ReadWholeFile(std::filesystem::path(QUILLORA_TESSDATA_DIR) / "eng.traineddata", model)) << "tesseract-ocr-eng missing";
    // Copying one model into an empty folder makes the result independent of the other languages
    // on the machine.
    ASSERT_TRUE(WriteFileAtomically(tessdata.Path() / "eng.traineddata", model));
    ASSERT_TRUE(WriteFileAtomically(dict.Path() / "british-english", "colour\ncolour's\nharbour\n"));
    // A stale file of a language whose package is gone is removed.
    ASSERT_TRUE(WriteFileAtomically(program.Path() / "data/data20.bin", "stale"));

    // An empty path for the on-line models is not a problem, and English then gets the Tesseract
    // model.
    const BuildReport report = BuildProgramFolder({program.Path(), tessdata.Path(), dict.Path(), {}});
    EXPECT_TRUE(report.problems.empty());
    EXPECT_EQ(report.languagesBuilt, (std::vector<std::string>{"en_GB", "en_US", "en_CA"}));

    struct Case {
        const char* file;
        bool exists;
    };
    // The British list gives files 9 and 7. File 11 is absent because there is no American list,
    // although its model file 10 is built.
    for (const Case& c : {Case{"res/ISO-10646-UCS-2.charset", true}, Case{"data/data8.bin", true}, Case{"data/data9.bin", true},
                          Case{"data/data10.bin", true}, Case{"data/data11.bin", false}, Case{"data/data6.bin", true},
                          Case{"data/data7.bin", true}, Case{"data/data20.bin", false}, Case{"data/data2.bin", false},
                          Case{"data/data24.bin", false}}) {
        EXPECT_EQ(std::filesystem::exists(program.Path() / c.file), c.exists) << c.file;
    }

    std::string stored;
    ASSERT_TRUE(ReadWholeFile(program.Path() / "data/data8.bin", stored));
    UnscrambleInPlace(stored);
    // The stored file must be exactly the wrapped model, once unscrambled.
    EXPECT_EQ(stored, MakeModelResource("eng", model));
    ASSERT_TRUE(ReadWholeFile(program.Path() / "data/data9.bin", stored));
    UnscrambleInPlace(stored);
    // The possessive "colour's" is dropped, and the words follow the magic one to a line.
    EXPECT_EQ(stored, "KXWLcolour\nharbour\n");
    ASSERT_TRUE(ReadWholeFile(program.Path() / "res/ISO-10646-UCS-2.charset", stored));
    // The charset file is compared as read: unlike the data files, it is stored unscrambled.
    EXPECT_EQ(stored, "KXCSISO-10646-UCS-2");
}

TEST(ResourceBuild, TheBuildsProgramFolderHoldsTheLanguagesCiInstalls)
{
    EXPECT_TRUE(std::filesystem::exists(EngineProgramFolder() / "res/ISO-10646-UCS-2.charset"));
    for (int language : {kEnglishGB, kFrench, kEnglishUS, kJapanese}) {
        RequireLanguage(language);
    }
    // Word lists are separate packages from the language models, so each message names the one to
    // install.
    EXPECT_TRUE(std::filesystem::exists(SecondDataFile(kEnglishGB))) << "wbritish";
    EXPECT_TRUE(std::filesystem::exists(SecondDataFile(kEnglishUS))) << "wamerican";
    EXPECT_TRUE(std::filesystem::exists(SecondDataFile(kFrench))) << "wfrench";
    EXPECT_FALSE(std::filesystem::exists(SecondDataFile(kJapanese))) << "no Japanese word list";
}

} // namespace
} // namespace engine::testing
