// The recognition wrapper against the real engine library: the program's own
// calling path (EngineRecognizer, WordRecognizer) over libQuilloraEngine and the
// resource files of the build's program folder, on synthetic Hershey ink.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/engine/EngineSession.h"
#include "testing/engine/PenSamples.h"
#include "engine_e2e/RealEngineTest.h"
#include "recognition/EngineFunctions.h"
#include "recognition/EngineRecognizer.h"
#include "recognition/Languages.h"
#include "recognition/ProgressRangeAdapter.h"
#include "recognition/RealEngineFunctions.h"
#include "recognition/WordRecognizer.h"

namespace {

using engine::testing::Stroke;
using engine::testing::ToUtf8;

constexpr int kFrench = 1;
constexpr int kEnglishUS = 10;
constexpr int kUppercaseStyle = 0;
constexpr int kPrintStyle = 1;

// The base class gives each test its own data folder, so a lexicon written by one test never
// reaches another.
class EngineEndToEnd : public RealEngineTest {
protected:
    EngineEndToEnd() : RealEngineTest("quillora-e2e-") {}

    // Lexicon.txt as the program writes it: UTF-8 with a byte-order mark, CR LF.
    void WriteUserLexicon(const std::vector<std::string>& words) const
    {
        const std::filesystem::path folder = DataFolder() / "Corvanta" / "Quillora Tavlo";
        std::filesystem::create_directories(folder);
        // DataFolder() is where XDG_DATA_HOME points during the test. Opening the file truncates
        // it, so a second call replaces the word list instead of adding to it.
        std::ofstream file(folder / "Lexicon.txt", std::ios::binary);
        file << "\xEF\xBB\xBF";
        for (const std::string& word : words) {
            file << word << "\r\n";
        }
    }

    // Returns void because ASSERT_TRUE does not compile in a function that returns a value.
    static void RequireLanguage(int language)
    {
        const std::filesystem::path model = engine::testing::FirstDataFile(language);
        ASSERT_TRUE(IsLanguageInstalled(language))
            << LanguageCode(language) << " is not installed: " << model
            << " is missing (install its Tesseract package and rebuild engine_resources)";
    }

    static std::vector<Stroke> Print(const std::string& text)
    {
        engine::testing::HersheyFont font;
        // An EXPECT, since this function returns strokes and an ASSERT needs a void function.
        EXPECT_TRUE(font.Load(engine::testing::HersheyFontFolder() / "futural.jhf"))
            << "Hershey font futural.jhf missing (hershey-fonts-data)";
        return font.Draw(text, 100, 300, 4.0);
    }
};

void Feed(EngineRecognizer& recognizer, const std::vector<Stroke>& strokes)
{
    // Clears the ink of an earlier call, so one recogniser can be fed again. SendStroke closes
    // each stroke, and the next points then belong to a new one.
    recognizer.ResetInput();
    for (const Stroke& stroke : strokes) {
        for (const engine::testing::Point& point : stroke) {
            recognizer.AddPoint(point.x, point.y);
        }
        recognizer.SendStroke();
    }
}

std::string BestTextOf(int language, int style, const std::vector<Stroke>& strokes)
{
    // A new recogniser for each call, so no ink, language or style carries over from one reading
    // to the next.
    EngineRecognizer recognizer(language, style, false, false);
    Feed(recognizer, strokes);
    recognizer.Run();
    return ToUtf8(recognizer.BestText());
}

// Remembers every report; answers false from report number `stopAt` on (0: never).
class RecordingProgress : public ProgressCallback {
public:
    explicit RecordingProgress(int stopAt = 0) : stopAt_(stopAt) {}

    bool Report(int done, int total) override
    {
        reports.emplace_back(done, total);
        // The report is stored before the answer is worked out, so stopAt counts the report being
        // answered: with 1 the very first gets false, with 2 the first gets true and the second
        // false.
        return stopAt_ == 0 || static_cast<int>(reports.size()) < stopAt_;
    }

    std::vector<std::pair<int, int>> reports;

private:
    int stopAt_ = 0;
};

// Holds Finish()'s answer beside the words, which are taken even from a stopped run so that a test
// can check that none came out.
struct LineResult {
    bool completed = false;
    std::vector<WordCandidates> words;
};

// Runs one line through WordRecognizer in the order it is driven here: language and style, Reset,
// the strokes with their points between BeginStroke and EndStroke, Finish, then TakeWords. The
// adapter gets 1 for a line in a single language; the test with two languages passes 2.
LineResult RecogniseWords(int language, int style, const std::vector<Stroke>& strokes, ProgressCallback& outer)
{
    ProgressRangeAdapter progress(outer, 1);
    WordRecognizer recognizer(progress, false, true);
    recognizer.Use(language, style);
    recognizer.Reset();
    for (const Stroke& stroke : strokes) {
        recognizer.BeginStroke();
        for (const engine::testing::Point& point : stroke) {
            recognizer.AddPoint(point.x, point.y);
        }
        recognizer.EndStroke();
    }
    LineResult result;
    result.completed = recognizer.Finish();
    recognizer.TakeWords(result.words);
    return result;
}

// Joins the best candidate of each word with one space. A separator word whose text is itself a
// space therefore shows as three spaces between its neighbours. Every word needs at least one
// candidate, as front() is called on its list.
std::string TopTexts(const std::vector<WordCandidates>& words)
{
    std::string text;
    for (const WordCandidates& word : words) {
        text += (text.empty() ? "" : " ") + ToUtf8(word.candidates.front().text);
    }
    return text;
}

struct SentenceCase {
    int language;
    const char* sentence;
};

// Joins the fixture with a parameter, so both TEST_P bodies below run once for each sentence.
class EngineEndToEndSentence : public EngineEndToEnd, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(EngineEndToEndSentence, BestTextIsTheSentence)
{
    const SentenceCase& c = GetParam();
    RequireLanguage(c.language);
    EXPECT_EQ(BestTextOf(c.language, kPrintStyle, Print(c.sentence)), c.sentence);
}

TEST_P(EngineEndToEndSentence, WordsCoverTheInkInReadingOrderWithOrderedCandidates)
{
    const SentenceCase& c = GetParam();
    RequireLanguage(c.language);
    const std::vector<Stroke> strokes = Print(c.sentence);
    RecordingProgress progress;
    const LineResult line = RecogniseWords(c.language, kPrintStyle, strokes, progress);
    ASSERT_TRUE(line.completed);
    EXPECT_EQ(TopTexts(line.words), c.sentence);

    // Starts below every valid index, so the first word may begin at stroke 0.
    int previousLastStroke = -1;
    for (const WordCandidates& word : line.words) {
        const std::string top = ToUtf8(word.candidates.front().text);
        // In bounds: strokes given to the input, points below their stroke's count.
        ASSERT_GE(word.firstStroke, 0) << top;
        ASSERT_LE(word.firstStroke, word.lastStroke) << top;
        ASSERT_LT(word.lastStroke, static_cast<int>(strokes.size())) << top;
        EXPECT_EQ(word.firstPoint, 0) << top;
        // Points are numbered from 0 within their own stroke: a last stroke of five points gives
        // 4.
        EXPECT_EQ(word.lastPoint, static_cast<int>(strokes[static_cast<size_t>(word.lastStroke)].size()) - 1) << top;
        EXPECT_EQ(word.component, 0) << top;
        // Reading order: print ink is written word after word.
        EXPECT_GT(word.firstStroke, previousLastStroke) << top;
        previousLastStroke = word.lastStroke;

        ASSERT_FALSE(word.candidates.empty());
        EXPECT_LE(word.candidates.size(), static_cast<size_t>(KX_WORD_CANDIDATES_COUNT)) << top;
        // Starting at 1.0 also bounds the first score. After that scores may repeat but not rise.
        double previousScore = 1.0;
        for (const TextCandidate& candidate : word.candidates) {
            EXPECT_FALSE(candidate.text.empty()) << top;
            EXPECT_GT(candidate.score, 0.0) << top;
            EXPECT_LE(candidate.score, previousScore) << top << " / " << ToUtf8(candidate.text);
            previousScore = candidate.score;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EngineEndToEndSentence,
                         ::testing::Values(SentenceCase{kEnglishUS, "The quick brown fox jumps over the lazy dog"},
                                           SentenceCase{kFrench, "Nous irons demain sur la place"}),
                         [](const ::testing::TestParamInfo<SentenceCase>& info) {
                             // Names each run by its language, such as en_US. gtest accepts only
                             // letters, digits and underscores here, and each name must be unique,
                             // so a second sentence in the same language would need another
                             // suffix.
                             return std::string(LanguageCode(info.param.language));
                         });

TEST_F(EngineEndToEnd, UppercaseStyleReadsCapitalsAndNeverGivesLowerCase)
{
    RequireLanguage(kEnglishUS);
    EXPECT_EQ(BestTextOf(kEnglishUS, kUppercaseStyle, Print("SEND 42 BOOKS TO PARIS")), "SEND 42 BOOKS TO PARIS");

    // Lower-case ink still comes back in the restricted set.
    const std::string text = BestTextOf(kEnglishUS, kUppercaseStyle, Print("quiet morning"));
    // Looks at single bytes of the UTF-8 text. That is enough, because the bytes of a character
    // beyond ASCII never fall between a and z.
    for (const char unit : text) {
        EXPECT_FALSE(unit >= 'a' && unit <= 'z') << text;
    }
}

TEST_F(EngineEndToEnd, PersonalLexiconWordIsPreferred)
{
    RequireLanguage(kEnglishUS);
    // Both runs read the same ink, so only the lexicon written between them can change the result.
    const std::vector<Stroke> ink = Print("Dorblat");
    RecordingProgress progress;
    const LineResult without = RecogniseWords(kEnglishUS, kPrintStyle, ink, progress);
    ASSERT_EQ(without.words.size(), 1u);
    EXPECT_EQ(ToUtf8(without.words[0].candidates.front().text), "Dorblat");

    // One letter off the ink, the user's word wins over the literal reading.
    WriteUserLexicon({"Dorblax"});
    // RecogniseWords builds a new recogniser, and this second run must find the word list that was
    // not there for the first.
    const LineResult with = RecogniseWords(kEnglishUS, kPrintStyle, ink, progress);
    ASSERT_EQ(with.words.size(), 1u);
    EXPECT_EQ(ToUtf8(with.words[0].candidates.front().text), "Dorblax");
}

TEST_F(EngineEndToEnd, ProgressRisesToAConstantTotal)
{
    RequireLanguage(kEnglishUS);
    EngineRecognizer recognizer(kEnglishUS, kPrintStyle, false, false);
    Feed(recognizer, Print("progress is shown"));
    RecordingProgress progress;
    ASSERT_TRUE(recognizer.RunWithProgress(progress));
    ASSERT_FALSE(progress.reports.empty());
    // The first report sets the total that all later ones must repeat. The done count may stand
    // still but not fall, and the last report must reach the total exactly.
    const int total = progress.reports.front().second;
    EXPECT_GT(total, 0);
    int previousDone = 0;
    for (const auto& [done, reportedTotal] : progress.reports) {
        EXPECT_EQ(reportedTotal, total);
        EXPECT_GE(done, previousDone);
        EXPECT_LE(done, total);
        previousDone = done;
    }
    EXPECT_EQ(progress.reports.back().first, total);
    EXPECT_EQ(ToUtf8(recognizer.BestText()), "progress is shown");
}

TEST_F(EngineEndToEnd, FalseFromTheProgressCallbackStopsTheRun)
{
    RequireLanguage(kEnglishUS);
    const std::vector<Stroke> ink = Print("stop right here");

    EngineRecognizer recognizer(kEnglishUS, kPrintStyle, false, false);
    Feed(recognizer, ink);
    // Stops at the first report. The single report counted below shows that the engine does not
    // call again after a false, and the best text is then one space, not an empty string.
    RecordingProgress stopAtOnce(1);
    EXPECT_FALSE(recognizer.RunWithProgress(stopAtOnce));
    EXPECT_EQ(stopAtOnce.reports.size(), 1u);
    EXPECT_EQ(recognizer.BestText(), u" ");

    // The same through WordRecognizer and the range adapter, this time after one report was
    // answered with true: the false must still get through, end the run at the second report and
    // leave no words.
    RecordingProgress stopLater(2);
    const LineResult line = RecogniseWords(kEnglishUS, kPrintStyle, ink, stopLater);
    EXPECT_FALSE(line.completed);
    EXPECT_EQ(stopLater.reports.size(), 2u);
    EXPECT_TRUE(line.words.empty());
}

TEST_F(EngineEndToEnd, ALanguageChangeWithinALineCountsStrokesFromTheLineStart)
{
    RequireLanguage(kEnglishUS);
    RequireLanguage(kFrench);
    engine::testing::HersheyFont font;
    ASSERT_TRUE(font.Load(engine::testing::HersheyFontFolder() / "futural.jhf"));
    const std::vector<Stroke> english = font.Draw("good morning", 100, 300, 4.0);
    // Drawn on the same base line, with its left edge far to the right of the English words.
    const std::vector<Stroke> french = font.Draw("bonjour", 1400, 300, 4.0);

    RecordingProgress outer;
    ProgressRangeAdapter progress(outer, 2);
    WordRecognizer recognizer(progress, false, true);
    // Adds to the one recogniser without a Reset, so the French strokes continue the line the
    // English ones began. Use is called before every stroke, though the language changes only at
    // the first French one.
    auto write = [&](int language, const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            recognizer.Use(language, kPrintStyle);
            recognizer.BeginStroke();
            for (const engine::testing::Point& point : stroke) {
                recognizer.AddPoint(point.x, point.y);
            }
            recognizer.EndStroke();
        }
    };
    recognizer.Use(kEnglishUS, kPrintStyle);
    recognizer.Reset();
    write(kEnglishUS, english);
    write(kFrench, french);
    ASSERT_TRUE(recognizer.Finish());
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);

    // The four are "good", "morning", a separator for the language change and "bonjour".
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(TopTexts(words), "good morning   bonjour");
    const int englishStrokes = static_cast<int>(english.size());
    EXPECT_EQ(words[1].lastStroke, englishStrokes - 1);
    // An empty range is written with its first stroke one past its last. If the English part had
    // 20 strokes, "morning" would end at 19, the separator would run from 20 to 19 and "bonjour"
    // would start at 20.
    EXPECT_EQ(words[2].firstStroke, englishStrokes);  // the separator covers no ink
    EXPECT_EQ(words[2].lastStroke, englishStrokes - 1);
    EXPECT_EQ(words[3].firstStroke, englishStrokes);
    EXPECT_EQ(words[3].lastStroke, englishStrokes + static_cast<int>(french.size()) - 1);
    EXPECT_EQ(words[3].lastPoint, static_cast<int>(french.back().size()) - 1);
}

TEST_F(EngineEndToEnd, ZeroPointStrokesKeepTheStrokeNumbering)
{
    RequireLanguage(kEnglishUS);
    const std::vector<Stroke> word = Print("window");
    // An empty stroke before the word and another after it. The leading one takes number 0, so a
    // word of n strokes has the numbers 1 to n, which is why lastStroke below equals word.size()
    // and not one less.
    std::vector<Stroke> strokes{Stroke{}};
    strokes.insert(strokes.end(), word.begin(), word.end());
    strokes.push_back(Stroke{});
    RecordingProgress progress;
    const LineResult line = RecogniseWords(kEnglishUS, kPrintStyle, strokes, progress);
    ASSERT_TRUE(line.completed);
    ASSERT_EQ(line.words.size(), 1u);
    EXPECT_EQ(ToUtf8(line.words[0].candidates.front().text), "window");
    // The word's own strokes, not the empty ones around it.
    EXPECT_EQ(line.words[0].firstStroke, 1);
    EXPECT_EQ(line.words[0].lastStroke, static_cast<int>(word.size()));
    EXPECT_EQ(line.words[0].lastPoint, static_cast<int>(word.back().size()) - 1);
}

}  // namespace
