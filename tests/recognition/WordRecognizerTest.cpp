/*
 * Drives a word recogniser over a fake engine and checks the engine calls, the words and the
 * progress. A test scripts the engine's runs in fake.runs; RecognizeLine then resets the
 * recogniser, feeds it strokes with their language and style, and finishes the line, after which
 * TakeWords fetches the outcome. Progress passes through a ProgressRangeAdapter, which spreads it
 * over an expected number of runs, to OuterProgress, whose return value can stop the work.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "recognition/WordRecognizer.h"

namespace {

using Calls = std::vector<std::string>;
using Reports = std::vector<std::pair<int, int>>;

// Keeps the reports for comparison and answers false to the one numbered stopAtReport; later
// reports would get true again.
class OuterProgress : public ProgressCallback {
public:
    bool Report(int done, int total) override
    {
        reports.emplace_back(done, total);
        // The report is already stored here, so the size is its own 1-based number.
        return static_cast<int>(reports.size()) != stopAtReport;
    }
    Reports reports;
    int stopAtReport = 0;  // 1-based; 0 never stops
};

// Scripts one engine run: each word becomes a segment with a single candidate. By default the run
// reports its start and its end, so it uses up two report numbers.
FakeRun RunWithWords(std::vector<std::pair<KxInkRange, std::u16string>> words, Reports reports = {{0, 10}, {10, 10}})
{
    FakeResult result;
    for (auto& [range, text] : words) {
        result.segments.push_back(FakeSegment{range, 0, {{text, 0.5}}});
    }
    return FakeRun{std::move(reports), 1, result};
}

// Ends at point 1, the second point of the last stroke, to fit the two-point strokes that
// RecognizeLine writes. Strokes are counted from 0 within a run.
KxInkRange Strokes(int16_t first, int16_t last) { return KxInkRange{0, first, 0, 0, last, 1}; }

struct Stroke {
    int language;
    int style;
};

class WordRecognizerTest : public EngineFixture {
protected:
    // One line: each stroke of two points.
    bool RecognizeLine(WordRecognizer& recognizer, const std::vector<Stroke>& strokes)
    {
        recognizer.Reset();
        for (const Stroke& stroke : strokes) {
            // The settings go before the stroke, because a change here makes the recogniser run
            // the strokes gathered so far. A stop during that run shows only in the result of
            // Finish.
            recognizer.Use(stroke.language, stroke.style);
            recognizer.BeginStroke();
            recognizer.AddPoint(1, 2);
            recognizer.AddPoint(3, 4);
            recognizer.EndStroke();
        }
        return recognizer.Finish();
    }

    // Gives a word as its text, then first and last stroke and point. The text is that of the
    // first candidate, so a word needs at least one, and its units are narrowed to char, which
    // suits ASCII alone.
    static std::vector<std::string> Summary(const std::vector<WordCandidates>& words)
    {
        std::vector<std::string> summary;
        for (const WordCandidates& word : words) {
            std::string text;
            for (const char16_t unit : word.candidates.front().text) {
                text.push_back(static_cast<char>(unit));
            }
            summary.push_back(text + " " + std::to_string(word.firstStroke) + "," + std::to_string(word.firstPoint) +
                              "-" + std::to_string(word.lastStroke) + "," + std::to_string(word.lastPoint));
        }
        return summary;
    }

    // A fixture member, so it outlives the adapters in the test bodies that report to it.
    OuterProgress outer;
};

TEST_F(WordRecognizerTest, ALineInOneAreaRunsTheEngineOnceAtFinish)
{
    fake.runs = {RunWithWords({{Strokes(0, 1), u"ab"}, {Strokes(2, 2), u"c"}})};
    ProgressRangeAdapter progress(outer, 1);
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}, {0, 2}, {0, 2}}));
    EXPECT_EQ(fake.CallsNamed({"CreateEngine", "Run"}),
              (Calls{"CreateEngine(0x04030000) -> engine1", "Run(recognizer, progress)"}));
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);
    EXPECT_EQ(Summary(words), (std::vector<std::string>{"ab 0,0-1,1", "c 2,0-2,1"}));
}

TEST_F(WordRecognizerTest, EachChangeOfLanguageOrStyleRunsTheOldEngineFirst)
{
    fake.runs = {RunWithWords({{Strokes(0, 1), u"en"}}), RunWithWords({{Strokes(0, 0), u"de"}}),
                 RunWithWords({{Strokes(0, 0), u"UP"}})};
    ProgressRangeAdapter progress(outer, 3);
    WordRecognizer recognizer(progress, false, true);
    // The language changes at the third stroke and the style at the fourth, which gives runs over
    // two, one and one strokes. Stroke 0 of the second run is therefore stroke 2 of the line.
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}, {0, 2}, {2, 2}, {2, 0}}));
    EXPECT_EQ(fake.CallsNamed({"CreateEngine", "DestroyEngine", "Run", "CreateObject"}),
              (Calls{"CreateEngine(0x04030000) -> engine1", "CreateObject(302) -> recognizer",
                     "CreateObject(105) -> input", "CreateObject(318) -> configuration",
                     "Run(recognizer, progress)", "DestroyEngine(engine1)", "CreateEngine(0x04030000) -> engine2",
                     "CreateObject(302) -> recognizer", "CreateObject(105) -> input",
                     "CreateObject(318) -> configuration", "Run(recognizer, progress)", "DestroyEngine(engine2)",
                     "CreateEngine(0x04030000) -> engine3", "CreateObject(303) -> recognizer",
                     "CreateObject(109) -> input", "CreateObject(318) -> configuration",
                     "Run(recognizer, progress)"}));
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);
    // Strokes continue across engines; one separator between runs, over the
    // last point of the previous run's last stroke.
    EXPECT_EQ(Summary(words),
              (std::vector<std::string>{"en 0,0-1,1", "  2,0-1,1", "de 2,0-2,1", "  3,0-2,1", "UP 3,0-3,1"}));
}

TEST_F(WordRecognizerTest, TheSameSettingsOnTheNextLineKeepTheEngine)
{
    fake.runs = {RunWithWords({{Strokes(0, 0), u"one"}}), RunWithWords({{Strokes(0, 0), u"two"}})};
    ProgressRangeAdapter progress(outer, 2);
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}}));
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}}));
    EXPECT_EQ(fake.CallsNamed({"CreateEngine"}).size(), 1u);
    // The engine stays, but its input is cleared between the lines, so stroke numbers start again
    // at 0. The word of the first line was not taken and is gone.
    EXPECT_EQ(fake.CallsNamed({"ClearInput"}).size(), 1u);
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);
    EXPECT_EQ(Summary(words), std::vector<std::string>{"two 0,0-0,1"});
}

TEST_F(WordRecognizerTest, ALineWithoutWordsLeavesTheCallersVectorEmpty)
{
    ProgressRangeAdapter progress(outer, 1);
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}, {0, 2}}));
    // Three old entries show that TakeWords replaces the contents even when it has nothing to hand
    // over.
    std::vector<WordCandidates> words(3);
    recognizer.TakeWords(words);
    EXPECT_TRUE(words.empty());
}

TEST_F(WordRecognizerTest, FinishOnAnEmptyLineRunsNothing)
{
    ProgressRangeAdapter progress(outer, 1);
    WordRecognizer recognizer(progress, false, true);
    recognizer.Reset();
    EXPECT_TRUE(recognizer.Finish());
    // Without strokes no engine is even created, and no run is counted as completed.
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_EQ(progress.RunsCompleted(), 0);
}

TEST_F(WordRecognizerTest, ProgressOfThreeRunsReachesOneThirdAfterTheFirst)
{
    fake.runs = {RunWithWords({}, {{0, 10}, {10, 10}}), RunWithWords({}, {{0, 4}, {4, 4}}),
                 RunWithWords({}, {{5, 10}, {10, 10}})};
    ProgressRangeAdapter progress(outer, 3);
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}, {1, 2}, {2, 2}}));
    // A report becomes its done value plus the finished runs times its own total, out of three
    // times that total. So 0 of 4 in the second run is 0 + 4 of 12, and 5 of 10 in the third is 5
    // + 20 of 30.
    EXPECT_EQ(outer.reports, (Reports{{0, 30}, {10, 30}, {4, 12}, {8, 12}, {25, 30}, {30, 30}}));
}

TEST_F(WordRecognizerTest, ProgressNeverPassesItsTotal)
{
    fake.runs = {RunWithWords({}, {{0, 10}, {10, 10}}), RunWithWords({}, {{0, 10}, {10, 10}})};
    ProgressRangeAdapter progress(outer, 1);  // fewer runs expected than made
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}, {1, 2}}));
    // The second run would end at 10 + 10 of 10, and is held at 10.
    EXPECT_EQ(outer.reports, (Reports{{0, 10}, {10, 10}, {10, 10}, {10, 10}}));
}

TEST(ProgressRangeAdapterTotals, HugeTotalsAreScaledIntoTheIntRange)
{
    OuterProgress outer;
    ProgressRangeAdapter progress(outer, 4);
    progress.CountFinishedRun();
    // One run of four is finished and the second is at its end, so half is expected. The plain
    // total would be four times the largest int, so both numbers are scaled down; the margin of 2
    // allows for rounding.
    progress.Report(2147483647, 2147483647);
    ASSERT_EQ(outer.reports.size(), 1u);
    EXPECT_EQ(outer.reports[0].second, 2147483647);
    EXPECT_NEAR(outer.reports[0].first, 2147483647 / 2, 2);
}

TEST_F(WordRecognizerTest, AfterAStopNothingRunsAndNoStaleWordsAreRead)
{
    fake.runs = {RunWithWords({{Strokes(0, 0), u"first"}}), RunWithWords({{Strokes(0, 0), u"stopped"}}),
                 RunWithWords({{Strokes(0, 0), u"never"}})};
    ProgressRangeAdapter progress(outer, 3);
    WordRecognizer recognizer(progress, false, true);
    EXPECT_TRUE(RecognizeLine(recognizer, {{0, 2}}));
    // The first line made two reports, so number 3 falls in the second line.
    outer.stopAtReport = 3;  // the first report of the second run
    EXPECT_FALSE(RecognizeLine(recognizer, {{0, 2}}));
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);
    EXPECT_TRUE(words.empty());
    // Later lines, also with an engine change in them, run nothing.
    EXPECT_FALSE(RecognizeLine(recognizer, {{0, 2}, {1, 2}}));
    recognizer.TakeWords(words);
    EXPECT_TRUE(words.empty());
    // The callback refused once, yet the third line runs nothing, so the stop is remembered. The
    // stopped run itself still counts.
    EXPECT_EQ(fake.RunCount(), 2);
}

TEST_F(WordRecognizerTest, AStopAtAnEngineChangeIsReportedByFinish)
{
    fake.runs = {RunWithWords({{Strokes(0, 0), u"en"}}), RunWithWords({{Strokes(0, 0), u"de"}})};
    outer.stopAtReport = 1;
    ProgressRangeAdapter progress(outer, 2);
    WordRecognizer recognizer(progress, false, true);
    // The stop comes while the change of language runs the first stroke; the stroke in the new
    // language is not run.
    EXPECT_FALSE(RecognizeLine(recognizer, {{0, 2}, {2, 2}}));
    EXPECT_EQ(fake.RunCount(), 1);
    std::vector<WordCandidates> words;
    recognizer.TakeWords(words);
    EXPECT_TRUE(words.empty());
}

}  // namespace
