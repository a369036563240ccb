/*
 * Drives EngineRecognizer against a fake engine and checks both its answers and the calls the fake
 * logged. A typical test installs files or scripts a run, builds a recognizer, sends strokes, runs
 * it and reads the best text or the words. The script must be in place before the run. A
 * FakeEngine made inside a loop is declared before the recognizer, so it takes that recognizer's
 * calls and outlives it. Where releases matter, the recognizer sits in an inner block, so its
 * destructor has run before the fake is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "recognition/EngineRecognizer.h"
// Only compiled here, never called: the tests do not link the engine library.
#include "recognition/RealEngineFunctions.h"

namespace {

using Calls = std::vector<std::string>;

class EngineRecognizerTest : public EngineFixture {
protected:
    // Language 0 loads exactly these two data files, and the text written into each becomes the
    // object's name in the call log. The files must exist before a recognizer is built, because
    // loading happens in its constructor.
    void InstallCharsetAndEnglish()
    {
        Install("res/ISO-10646-UCS-2.charset", "charset");
        Install("data/data8.bin", "model-en");
        Install("data/data9.bin", "words-en");
    }
};

// Lets a run go on whatever is reported. It serves the test without a recognizer object, where the
// run never reaches the engine and there are no reports to record.
class RecordingProgressStub : public ProgressCallback {
public:
    bool Report(int, int) override { return true; }
};

// ---- Construction -----------------------------------------------------------

struct StyleCase {
    int style;
    bool alternativeInput;
    bool wordCandidates;
    Calls expected;
};

TEST_F(EngineRecognizerTest, ConstructionCallsFollowTheStyle)
{
    // Shared by the three rows: the input is bound before any file is loaded, and each loaded
    // object is released right after it is attached. The charset is the exception, as it is kept
    // for later text requests and released only on destruction.
    const Calls loads = {
        "Bind(recognizer, input)",
        "LoadObject() -> charset",
        "LoadObject() -> model-en",
        "Attach(recognizer, model-en)",
        "Release(model-en)",
        "LoadObject() -> words-en",
        "Attach(recognizer, words-en)",
        "Release(words-en)",
        "CreateObject(318) -> configuration",
        "CreateObjectEx(101, 0 1 0) -> parameter",
        "Configure(configuration, parameter, A)",
    };
    // Kept apart from the loads because style 0 makes one more Configure call, which has to come
    // before the parameter is released and the configuration attached.
    const Calls attachConfiguration = {
        "Release(parameter)",
        "Attach(recognizer, configuration)",
        "Release(configuration)",
    };
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const Calls uppercaseStart = {
        "CreateEngine(0x04030000) -> engine1",       "CreateObject(303) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",    "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 20)",   "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(109) -> input",
    };
    // Style 2 is the only row that sets property 0x012e0000, and it does so with a byte value.
    // Property 0x012d0002 is 1 here, where wordCandidates is false, and 20 in the two rows where
    // it is true.
    const Calls naturalStart = {
        "CreateEngine(0x04030000) -> engine1",
        "CreateObject(302) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",
        "SetProperty(recognizer, 0x012e0000, byte 1)",
        "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 1)",
        "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(105) -> input",
    };
    const Calls printAlternativeStart = {
        "CreateEngine(0x04030000) -> engine1",     "CreateObject(302) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",  "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 20)", "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(105) -> input",
    };
    // The third row has wordCandidates true and still lacks the Configure call with B, so that
    // flag alone does not bring it about. It also shows that style 1 takes object types 302 and
    // 105, like style 2, and not 303 and 109.
    const StyleCase cases[] = {
        {0, false, true, join({uppercaseStart, loads, {"Configure(configuration, parameter, B)"}, attachConfiguration})},
        {2, false, false, join({naturalStart, loads, attachConfiguration})},
        {1, true, true, join({printAlternativeStart, loads, attachConfiguration})},
    };
    InstallCharsetAndEnglish();
    for (const StyleCase& c : cases) {
        // A new fake for each row starts with an empty log, so the whole log can be compared
        // without clearing it.
        FakeEngine local;
        EngineRecognizer recognizer(0, c.style, c.alternativeInput, c.wordCandidates);
        EXPECT_EQ(local.Calls(), c.expected) << "style " << c.style;
    }
}

TEST_F(EngineRecognizerTest, DestructionReleasesCharsetInputRecognizerThenTheEngine)
{
    InstallCharsetAndEnglish();
    {
        EngineRecognizer recognizer(0, 2, false, true);
        // Drops the construction calls, so that what remains after the block is the work of the
        // destructor alone. The engine has to go last, since the objects before it are released
        // through it.
        fake.ClearCalls();
    }
    EXPECT_EQ(fake.Calls(), (Calls{"Release(charset)", "Release(input)", "Release(recognizer)",
                                   "DestroyEngine(engine1)"}));
    EXPECT_TRUE(fake.HeldObjects().empty());
    EXPECT_EQ(fake.BadReleases(), 0);
}

struct MissingCase {
    const char* name;
    int language;
    std::vector<std::string> installed;
    // Only the calls that depend on the installed files; the loop adds the configuration attach,
    // which happens in every row.
    Calls expectedLoads;
};

TEST_F(EngineRecognizerTest, MissingResourceFilesAreSkippedWithoutCallingTheEngine)
{
    // A file is loaded only if the language asks for it. Language 22 ignores the installed
    // data8.bin, and language 2 takes data2.bin but not data8.bin. The second row shows that a
    // missing first file does not keep the second from being attached.
    const MissingCase cases[] = {
        {"nothing installed", 0, {}, {}},
        {"only the second file", 0, {"data/data9.bin"}, {"LoadObject() -> words-en", "Attach(recognizer, words-en)"}},
        {"only the charset", 0, {"res/ISO-10646-UCS-2.charset"}, {"LoadObject() -> charset"}},
        {"a language outside the table", 22, {"res/ISO-10646-UCS-2.charset", "data/data8.bin"},
         {"LoadObject() -> charset"}},
        {"German", 2, {"data/data2.bin", "data/data8.bin"}, {"LoadObject() -> model-de", "Attach(recognizer, model-de)"}},
    };
    const std::map<std::string, std::string> contents = {{"res/ISO-10646-UCS-2.charset", "charset"},
                                                         {"data/data8.bin", "model-en"},
                                                         {"data/data9.bin", "words-en"},
                                                         {"data/data2.bin", "model-de"}};
    for (const MissingCase& c : cases) {
        // Files left by the row before would otherwise be found and loaded again.
        std::filesystem::remove_all(ProgramFolder());
        for (const std::string& name : c.installed) {
            Install(name, contents.at(name));
        }
        // The fixture's fake is shared by all rows, so the loads and attaches of earlier rows must
        // be dropped first.
        fake.ClearCalls();
        EngineRecognizer recognizer(c.language, 2, false, true);
        Calls expected = c.expectedLoads;
        expected.push_back("Attach(recognizer, configuration)");
        EXPECT_EQ(fake.CallsNamed({"LoadObject", "Attach"}), expected) << c.name;
    }
}

TEST_F(EngineRecognizerTest, UserLexiconHoldsTheWordsAndReplacementKeysInOrder)
{
    Install("res/ISO-10646-UCS-2.charset", "charset");
    WriteBytes(UserFolder() / "Lexicon.txt", "\xEF\xBB\xBFzeta\r\nalpha\r\n");
    // The literal is split because b and e are hex digits: written in one piece, the escape \xBF
    // would swallow them. In the line above, z is no hex digit and ends the escape by itself.
    WriteBytes(UserFolder() / "AutoReplacements.txt", "\xEF\xBB\xBF" "beta\tBeta\r\n");
    EngineRecognizer recognizer(0, 2, false, true);
    // The byte order mark and line ends are gone, and words from both files come out in one sorted
    // list. Of the replacement line only the key beta is added, not its replacement Beta.
    const Calls expected = {
        "CreateObject(315) -> lexicon",
        "AddWord(lexicon, charset, \"alpha\")",
        "AddWord(lexicon, charset, \"beta\")",
        "AddWord(lexicon, charset, \"zeta\")",
        "CompleteLexicon(lexicon, 0, 0)",
        "Attach(recognizer, lexicon)",
        "Release(lexicon)",
    };
    const Calls& calls = fake.Calls();
    const auto start = std::find(calls.begin(), calls.end(), expected.front());
    ASSERT_NE(start, calls.end());
    // Comparing up to the end of the log also proves that the lexicon is the last thing the
    // constructor handles.
    EXPECT_EQ(Calls(start, calls.end()), expected);
}

TEST_F(EngineRecognizerTest, AnEmptyUserLexiconMakesNoLexiconObject)
{
    EngineRecognizer recognizer(0, 2, false, true);
    EXPECT_TRUE(fake.CallsNamed({"CreateObject"}) ==
                (Calls{"CreateObject(302) -> recognizer", "CreateObject(105) -> input",
                       "CreateObject(318) -> configuration"}));
}

TEST_F(EngineRecognizerTest, ANullConfigurationObjectIsNotUsed)
{
    // Style 0 is used because it normally configures twice, so both Configure calls and the
    // parameter object they need must be skipped here.
    fake.typesThatFail = {KX_TYPE_CONFIGURATION};
    { EngineRecognizer recognizer(0, 0, false, true); }
    EXPECT_TRUE(fake.CallsNamed({"Configure", "CreateObjectEx"}).empty());
    EXPECT_EQ(fake.BadReleases(), 0);
}

TEST_F(EngineRecognizerTest, WithoutARecognizerNothingElseIsMade)
{
    Install("res/ISO-10646-UCS-2.charset", "charset");
    // The charset file is installed, yet the log below has no LoadObject call: construction stops
    // as soon as the recognizer object is null.
    fake.typesThatFail = {KX_TYPE_RECOGNIZER};
    {
        EngineRecognizer recognizer(0, 2, false, true);
        recognizer.AddPoint(1, 1);
        recognizer.SendStroke();
        RecordingProgressStub progress;
        // With nothing to run the answer is still true, so false is left to mean that a run did
        // not complete.
        EXPECT_TRUE(recognizer.RunWithProgress(progress));
        EXPECT_EQ(recognizer.BestText(), u" ");
    }
    EXPECT_EQ(fake.Calls(), (Calls{"CreateEngine(0x04030000) -> engine1", "CreateObject(302) -> null",
                                   "DestroyEngine(engine1)"}));
}

TEST_F(EngineRecognizerTest, WithoutAnInputNoStrokeIsSent)
{
    // Style 0 is the one that asks for this input type. The recognizer object itself exists here,
    // so the calls are held back by the missing input alone.
    fake.typesThatFail = {KX_TYPE_INPUT_UPPERCASE};
    EngineRecognizer recognizer(0, 0, false, true);
    recognizer.ResetInput();
    recognizer.AddPoint(1, 1);
    recognizer.SendStroke();
    EXPECT_TRUE(fake.CallsNamed({"Bind", "ClearInput", "UppercaseMode", "UppercaseFlags", "AddUppercaseStroke"})
                    .empty());
}

// ---- Input ------------------------------------------------------------------

struct ResetCase {
    int style;
    bool alternativeInput;
    Calls expected;
};

TEST_F(EngineRecognizerTest, ResetInputClearsAndRestoresTheUppercaseMode)
{
    // The uppercase calls belong to style 0 only. There alternativeInput sets the lowest flag bit,
    // turning 0x02000002 into 0x02000003, while with style 1 it makes no difference to the reset.
    const ResetCase cases[] = {
        {2, false, {"ClearInput(input, 1)"}},
        {1, true, {"ClearInput(input, 1)"}},
        {0, false, {"ClearInput(input, 1)", "UppercaseMode(input, 2)", "UppercaseFlags(input, 0x02000002)"}},
        {0, true, {"ClearInput(input, 1)", "UppercaseMode(input, 2)", "UppercaseFlags(input, 0x02000003)"}},
    };
    for (const ResetCase& c : cases) {
        EngineRecognizer recognizer(0, c.style, c.alternativeInput, true);
        fake.ClearCalls();
        recognizer.ResetInput();
        EXPECT_EQ(fake.Calls(), c.expected) << c.style << " " << c.alternativeInput;
    }
}

TEST_F(EngineRecognizerTest, StrokesReachTheEngineInterleavedWithStride8)
{
    for (const int style : {0, 2}) {
        FakeEngine local;
        EngineRecognizer recognizer(0, style, false, true);
        recognizer.AddPoint(1, 2);
        // The smallest and largest 32-bit values must arrive unchanged. The smallest is written as
        // a subtraction because 2147483648 does not fit an int, so negating it would not give an
        // int literal.
        recognizer.AddPoint(-2147483647 - 1, 2147483647);
        recognizer.SendStroke();
        recognizer.SendStroke();  // a stroke of no points is sent and counted
        recognizer.AddPoint(7, 8);
        recognizer.SendStroke();
        const char* name = style == 0 ? "AddUppercaseStroke" : "AddStroke";
        // The last number is the point count. It goes 2, 0, 1 because sending a stroke empties the
        // point buffer, so the second call finds nothing and the third sees only the new point.
        EXPECT_EQ(local.CallsNamed({"AddStroke", "AddUppercaseStroke"}),
                  (Calls{std::string(name) + "(input, 8, 8, 2)", std::string(name) + "(input, 8, 8, 0)",
                         std::string(name) + "(input, 8, 8, 1)"}));
        const std::vector<std::vector<Point>> expected = {
            {{1, 2}, {-2147483647 - 1, 2147483647}}, {}, {{7, 8}}};
        EXPECT_EQ(local.Strokes(), expected);
    }
}

// ---- Running ----------------------------------------------------------------

class RecordingProgress : public ProgressCallback {
public:
    explicit RecordingProgress(int answerFalseAt = -1) : answerFalseAt_(answerFalseAt) {}
    bool Report(int done, int total) override
    {
        reports.emplace_back(done, total);
        // The size already includes the current report. With answerFalseAt 1, the second report
        // makes it 2, which equals 1 + 1, so that report is answered false. With the default -1
        // the size would have to be 0, so every answer is true.
        return static_cast<int>(reports.size()) != answerFalseAt_ + 1;
    }
    std::vector<std::pair<int, int>> reports;

private:
    // Zero-based index of the report to answer with false, or -1 for none.
    int answerFalseAt_;
};

TEST_F(EngineRecognizerTest, RunWithProgressStopsOnAFalseAnswer)
{
    // The scripted answer 1 would count as completed, so the false result comes from the stop. The
    // third report and the text "late" are there to show that neither gets through.
    fake.runs = {FakeRun{{{0, 10}, {5, 10}, {10, 10}}, 1, FakeResult{true, u"late", true, {}}}};
    EngineRecognizer recognizer(0, 2, false, true);
    RecordingProgress progress(1);
    EXPECT_FALSE(recognizer.RunWithProgress(progress));
    EXPECT_EQ(progress.reports, (std::vector<std::pair<int, int>>{{0, 10}, {5, 10}}));
    EXPECT_EQ(recognizer.BestText(), u" ");  // a stopped run leaves no result
}

struct RunValueCase {
    std::int32_t engineAnswer;
    bool completed;
};

TEST_F(EngineRecognizerTest, OnlyTheLowByteOfTheRunTellsCompletion)
{
    // 0x101 and 0x100 differ only in their low byte, 1 against 0, and so does the outcome. In -1
    // the low byte is 0xff, which shows that any nonzero byte will do, not just 1.
    const RunValueCase cases[] = {{1, true}, {0x101, true}, {0x100, false}, {0, false}, {-1, true}};
    for (const RunValueCase& c : cases) {
        FakeEngine local;
        // The run has no result object, which shows that completion is judged from the engine's
        // answer alone.
        local.runs = {FakeRun{{{0, 1}}, c.engineAnswer, std::nullopt}};
        EngineRecognizer recognizer(0, 2, false, true);
        RecordingProgress progress;
        EXPECT_EQ(recognizer.RunWithProgress(progress), c.completed) << c.engineAnswer;
        EXPECT_EQ(local.CallsNamed({"Run"}), Calls{"Run(recognizer, progress)"});
    }
}

TEST_F(EngineRecognizerTest, RunPassesNoCallback)
{
    EngineRecognizer recognizer(0, 2, false, true);
    recognizer.Run();
    // The log tells a null callback from a real one, so this fails if Run ever passes a default
    // progress object.
    EXPECT_EQ(fake.CallsNamed({"Run"}), Calls{"Run(recognizer, null)"});
}

// ---- Best text --------------------------------------------------------------

struct BestTextCase {
    const char* name;
    std::optional<FakeResult> result;
    std::u16string expected;
};

TEST_F(EngineRecognizerTest, BestTextIsTheTopCandidateOrOneSpace)
{
    // The markers are the surrogate pairs of U+F0000 and U+F0001, two UTF-16 units each. A marked
    // digit is therefore five units long and shrinks to one.
    const std::u16string open = u"\xDB80\xDC00";
    const std::u16string close = u"\xDB80\xDC01";
    // A missing result, a missing top candidate and an empty text all give one space, so callers
    // never get an empty string. Markers around 3 become 0x2460 + 3 - 1 = 0x2462, while those
    // around 0 stay in the text.
    const BestTextCase cases[] = {
        {"no result", std::nullopt, u" "},
        {"no top candidate", FakeResult{false, u"x", true, {}}, u" "},
        {"an empty text", FakeResult{true, u"", true, {}}, u" "},
        {"a text", FakeResult{true, u"hello world", true, {}}, u"hello world"},
        {"a circled digit", FakeResult{true, u"a" + open + u"3" + close, true, {}}, u"a\x2462"},
        {"digit 0 is no marker", FakeResult{true, u"a" + open + u"0" + close, true, {}}, u"a" + open + u"0" + close},
    };
    for (const BestTextCase& c : cases) {
        FakeEngine local;
        local.runs = {FakeRun{{}, 1, c.result}};
        {
            EngineRecognizer recognizer(0, 2, false, false);
            recognizer.Run();
            EXPECT_EQ(recognizer.BestText(), c.expected) << c.name;
        }
        EXPECT_TRUE(local.HeldObjects().empty()) << c.name;
        EXPECT_EQ(local.BadReleases(), 0) << c.name;
    }
}

// ---- Words ------------------------------------------------------------------

KxInkRange Range(int16_t component, int16_t firstStroke, int16_t firstPoint, int16_t lastStroke, int16_t lastPoint)
{
    // One component serves as both first and last, so the range stays on one line; a test that
    // needs a range across lines changes lastComponent afterwards.
    return KxInkRange{component, firstStroke, firstPoint, component, lastStroke, lastPoint};
}

// Gives the recognizer `strokes` strokes of `points` points each, runs it with
// one scripted result and reads its words into `words`.
void RecognizeWords(FakeEngine& fake, std::vector<FakeSegment> segments, std::vector<WordCandidates>& words,
                    int strokeOffset = 0, int strokes = 4, int points = 3)
{
    fake.runs = {FakeRun{{}, 1, FakeResult{true, u"top", true, std::move(segments)}}};
    // The recognizer is destroyed on return, so a caller can check the fake for held objects
    // straight away. The words must not depend on it any longer.
    EngineRecognizer recognizer(0, 2, false, true);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        for (int point = 0; point < points; ++point) {
            // The coordinates do not affect the outcome; what counts is how many strokes and
            // points were sent, because the ranges of the scripted segments are checked against
            // those numbers.
            recognizer.AddPoint(stroke, point);
        }
        recognizer.SendStroke();
    }
    recognizer.Run();
    recognizer.ReadWords(points, strokeOffset, words);
}

std::vector<std::pair<std::u16string, double>> Candidates(const WordCandidates& word)
{
    // Plain pairs of text and score can be compared and printed by the test macros as a whole
    // list.
    std::vector<std::pair<std::u16string, double>> candidates;
    for (const TextCandidate& candidate : word.candidates) {
        candidates.emplace_back(candidate.text, candidate.score);
    }
    return candidates;
}

TEST_F(EngineRecognizerTest, ReadWordsGivesEachWordWithItsCandidatesAndOffsetStrokes)
{
    std::vector<WordCandidates> words;
    // The offset 10 is added to stroke numbers only: strokes 0 to 1 become 10 to 11 and strokes 2
    // to 3 become 12 to 13, while the point numbers stay as the engine gave them.
    RecognizeWords(fake,
                   {FakeSegment{Range(0, 0, 0, 1, 2), 0, {{u"one", 0.9}, {u"onc", 0.5}}},
                    FakeSegment{Range(0, 2, 1, 3, 2), 0, {{u"two", 0.7}}}},
                   words, 10);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(Candidates(words[0]), (std::vector<std::pair<std::u16string, double>>{{u"one", 0.9}, {u"onc", 0.5}}));
    EXPECT_EQ((std::vector<int>{words[0].component, words[0].firstStroke, words[0].firstPoint, words[0].lastStroke,
                                words[0].lastPoint}),
              (std::vector<int>{0, 10, 0, 11, 2}));
    EXPECT_EQ((std::vector<int>{words[1].firstStroke, words[1].firstPoint, words[1].lastStroke, words[1].lastPoint}),
              (std::vector<int>{12, 1, 13, 2}));
    EXPECT_EQ(words[1].highlightColour, 0xffffffu);
    EXPECT_FALSE(words[1].underline);
    EXPECT_TRUE(fake.HeldObjects().empty());
    EXPECT_EQ(fake.BadReleases(), 0);
}

TEST_F(EngineRecognizerTest, ReadWordsAsksInOrderAndReleasesEachIteratorThenTopAndResult)
{
    // The first label is empty and the second is not, so one segment covers both paths through the
    // candidate loop.
    fake.runs = {FakeRun{{}, 1,
                         FakeResult{true, u"top", true,
                                    {FakeSegment{Range(0, 0, 0, 0, 2), 1, {{u"", 0.9}, {u"ab", 0.5}}}}}}};
    Install("res/ISO-10646-UCS-2.charset", "charset");
    EngineRecognizer recognizer(0, 2, false, true);
    recognizer.AddPoint(0, 0);
    recognizer.AddPoint(1, 1);
    recognizer.AddPoint(2, 2);
    recognizer.SendStroke();
    recognizer.Run();
    fake.ClearCalls();
    std::vector<WordCandidates> words;
    recognizer.ReadWords(3, 0, words);
    // For the empty label only the size is asked, and neither its text nor its score is fetched.
    // The candidates are released before the segments move on, and the objects go in reverse order
    // of their creation, the result last.
    EXPECT_EQ(fake.Calls(), (Calls{
                                "GetResult(recognizer) -> result",
                                "TopCandidate(result) -> top",
                                "CandidateSegments(top) -> segments",
                                "AtEnd(segments)",
                                "SegmentInkRange(segments, 1)",
                                "SegmentSelected(segments)",
                                "SegmentCandidates(segments) -> candidates",
                                "AtEnd(candidates)",
                                "CandidateText(candidates, charset, size)",
                                "Next(candidates)",
                                "AtEnd(candidates)",
                                "CandidateText(candidates, charset, size)",
                                "CandidateText(candidates, charset, text)",
                                "CandidateScore(candidates)",
                                "Next(candidates)",
                                "AtEnd(candidates)",
                                "Release(candidates)",
                                "Next(segments)",
                                "AtEnd(segments)",
                                "Release(segments)",
                                "Release(top)",
                                "Release(result)",
                            }));
}

TEST_F(EngineRecognizerTest, BestTextAsksTheSizeThenTheTextAndReleasesTopThenResult)
{
    fake.runs = {FakeRun{{}, 1, FakeResult{true, u"word", true, {}}}};
    Install("res/ISO-10646-UCS-2.charset", "charset");
    EngineRecognizer recognizer(0, 2, false, false);
    recognizer.Run();
    fake.ClearCalls();
    EXPECT_EQ(recognizer.BestText(), u"word");
    // The size comes first because the text buffer has to be made to fit before the text is
    // fetched.
    EXPECT_EQ(fake.Calls(), (Calls{
                                "GetResult(recognizer) -> result",
                                "TopCandidate(result) -> top",
                                "CandidateText(top, charset, size)",
                                "CandidateText(top, charset, text)",
                                "Release(top)",
                                "Release(result)",
                            }));
}

TEST_F(EngineRecognizerTest, ReadWordsOnCollectedWordsAppendsTheSeparatorFirstEvenWithoutResult)
{
    // One word is already collected, which is what triggers the separator; the tests that start
    // with an empty list get none.
    std::vector<WordCandidates> words(1);
    {
        EngineRecognizer recognizer(0, 2, false, true);
        recognizer.Run();  // no result
        recognizer.ReadWords(5, 7, words);
    }
    ASSERT_EQ(words.size(), 2u);
    const WordCandidates& separator = words[1];
    // The separator covers no ink: it runs from stroke 7, the offset, to stroke 6, the one before
    // it. Its last point is 4, one less than the 5 points passed in.
    EXPECT_EQ(Candidates(separator), (std::vector<std::pair<std::u16string, double>>{{u" ", 1.0}}));
    EXPECT_EQ((std::vector<int>{separator.component, separator.firstStroke, separator.firstPoint,
                                separator.lastStroke, separator.lastPoint}),
              (std::vector<int>{0, 7, 0, 6, 4}));
}

struct SelectedCase {
    const char* name;
    // Index in the engine's own list, where empty labels count too.
    int selected;
    std::vector<FakeCandidate> engineCandidates;
    std::vector<std::pair<std::u16string, double>> expected;
};

TEST_F(EngineRecognizerTest, TheSelectedCandidateMovesToTheFront)
{
    // The chosen candidate is scored halfway between the first kept score and 1: (0.6 + 1) / 2 =
    // 0.8. In the third row index 2 is c although the empty label is dropped, and b's 0.5, not the
    // dropped 0.9, gives 0.75. The literal with the circled digit is split so that the 1 is not
    // read as part of the hex escape.
    const SelectedCase cases[] = {
        {"index 2 after a best of 0.6", 2, {{u"a", 0.6}, {u"b", 0.5}, {u"c", 0.3}}, {{u"c", 0.8}, {u"a", 0.6}, {u"b", 0.5}}},
        {"index 0 keeps its place", 0, {{u"a", 0.6}, {u"b", 0.5}}, {{u"a", 0.6}, {u"b", 0.5}}},
        {"empty labels are skipped but counted", 2, {{u"", 0.9}, {u"b", 0.5}, {u"c", 0.3}, {u"", 0.2}, {u"e", 0.1}},
         {{u"c", 0.75}, {u"b", 0.5}, {u"e", 0.1}}},
        {"no earlier candidate kept: its own score", 1, {{u"", 0.9}, {u"b", 0.4}}, {{u"b", 0.4}}},
        {"an index past the end changes nothing", 5, {{u"a", 0.6}}, {{u"a", 0.6}}},
        {"circled digits are replaced", 0, {{u"\xDB80\xDC00" u"1\xDB80\xDC01", 0.6}}, {{u"\x2460", 0.6}}},
    };
    for (const SelectedCase& c : cases) {
        FakeEngine local;
        std::vector<WordCandidates> words;
        RecognizeWords(local, {FakeSegment{Range(0, 0, 0, 0, 2), c.selected, c.engineCandidates}}, words);
        ASSERT_EQ(words.size(), 1u) << c.name;
        EXPECT_EQ(Candidates(words[0]), c.expected) << c.name;
    }
}

TEST_F(EngineRecognizerTest, WordsWithoutCandidatesOrAcrossLinesAreDropped)
{
    std::vector<WordCandidates> words;
    KxInkRange acrossLines = Range(0, 0, 0, 1, 2);
    // The range now starts on component 0 and ends on component 1, which Range cannot express. The
    // other dropped segments have no candidates at all or only an empty label.
    acrossLines.lastComponent = 1;
    RecognizeWords(fake,
                   {FakeSegment{acrossLines, 0, {{u"across", 0.9}}}, FakeSegment{Range(0, 1, 0, 1, 2), 0, {}},
                    FakeSegment{Range(0, 1, 0, 1, 2), 0, {{u"", 0.4}}},
                    FakeSegment{Range(0, 2, 0, 3, 2), 0, {{u"kept", 0.5}}}},
                   words);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].candidates.front().text, u"kept");
    EXPECT_TRUE(fake.HeldObjects().empty());
}

struct RangeCase {
    const char* name;
    KxInkRange range;
    bool valid;
};

TEST_F(EngineRecognizerTest, RangesOutsideTheStrokesSentBecomeEmpty)
{
    // Four strokes of three points; stroke offset 40000 goes past 16 bits.
    const RangeCase cases[] = {
        {"whole input", Range(0, 0, 0, 3, 2), true},
        {"one point", Range(3, 2, 1, 2, 1), true},
        {"stroke past the end", Range(0, 0, 0, 4, 0), false},
        {"negative stroke", Range(0, -1, 0, 1, 0), false},
        {"point past the stroke", Range(0, 0, 0, 1, 3), false},
        {"negative point", Range(0, 0, -1, 1, 0), false},
        {"first after last stroke", Range(0, 2, 0, 1, 0), false},
        {"first after last point", Range(0, 1, 2, 1, 1), false},
        {"negative component", Range(-1, 0, 0, 1, 0), false},
        {"component past the strokes", Range(4, 0, 0, 1, 0), false},
    };
    for (const RangeCase& c : cases) {
        FakeEngine local;
        std::vector<WordCandidates> words;
        RecognizeWords(local, {FakeSegment{c.range, 0, {{u"w", 0.5}}}}, words, 40000);
        // A bad range does not cost the word: it is kept with its candidates and only loses its
        // ink, unlike a word across lines.
        ASSERT_EQ(words.size(), 1u) << c.name;
        const WordCandidates& word = words[0];
        if (c.valid) {
            EXPECT_EQ((std::vector<int>{word.component, word.firstStroke, word.firstPoint, word.lastStroke,
                                        word.lastPoint}),
                      (std::vector<int>{c.range.firstComponent, 40000 + c.range.firstStroke, c.range.firstPoint,
                                        40000 + c.range.lastStroke, c.range.lastPoint}))
                << c.name;
        } else {
            // The last stroke lies one before the first, 39999 against 40000, which marks the
            // range as empty. The component falls back to 0.
            EXPECT_EQ((std::vector<int>{word.component, word.firstStroke, word.lastStroke}),
                      (std::vector<int>{0, 40000, 39999}))
                << c.name;
        }
    }
}

TEST_F(EngineRecognizerTest, NullObjectsEndTheReadingQuietly)
{
    // The first pass has a result without a top candidate. The second has a top candidate but
    // gives no segments, so reading stops one step later and has one more object to release.
    for (const bool hasTop : {false, true}) {
        FakeEngine local;
        local.runs = {FakeRun{{}, 1, FakeResult{hasTop, u"x", false, {}}}};
        {
            EngineRecognizer recognizer(0, 2, false, true);
            recognizer.Run();
            std::vector<WordCandidates> words;
            recognizer.ReadWords(1, 0, words);
            EXPECT_TRUE(words.empty());
        }
        EXPECT_TRUE(local.HeldObjects().empty());
        EXPECT_EQ(local.BadReleases(), 0);
    }
}

// ---- Without an engine ------------------------------------------------------

TEST_F(EngineRecognizerTest, AnEngineThatFailsToStartAnswersWithNothing)
{
    fake.createEngineFails = true;
    {
        EngineRecognizer recognizer(0, 0, false, true);
        recognizer.ResetInput();
        recognizer.AddPoint(1, 1);
        recognizer.SendStroke();
        RecordingProgress progress;
        EXPECT_TRUE(recognizer.RunWithProgress(progress));
        EXPECT_EQ(recognizer.BestText(), u" ");
        std::vector<WordCandidates> words;
        recognizer.ReadWords(1, 0, words);
        EXPECT_TRUE(words.empty());
    }
    // The log is checked after the destructor has run, so it also proves that a null engine is not
    // destroyed.
    EXPECT_EQ(fake.Calls(), Calls{"CreateEngine(0x04030000) -> null"});
}

// A plain TEST without the fixture, so no fake is put in place and the calls meet the default
// function table.
TEST(EngineRecognizerWithoutEngine, TheDefaultTableIsAnAbsentEngine)
{
    EngineRecognizer recognizer(0, 2, false, false);
    recognizer.AddPoint(1, 1);
    recognizer.SendStroke();
    recognizer.Run();
    EXPECT_EQ(recognizer.BestText(), u" ");
}

// ---- Candidates -------------------------------------------------------------

struct FindCase {
    std::u16string text;
    int index;
    double score;
};

TEST(WordCandidatesFind, MatchesTheTextExactly)
{
    WordCandidates word = WordCandidates::FromInkRange(Range(0, 0, 0, 0, 0));
    // The text hello appears twice, and the first entry must win with index 1 and score 0.7, not
    // 0.2. The neighbours differ from it only in case or length.
    for (const auto& [text, score] : std::vector<std::pair<std::u16string, double>>{
             {u"Hello", 0.9}, {u"hello", 0.7}, {u"hello", 0.2}, {u"hell", 0.1}}) {
        word.candidates.emplace_back(text.data(), text.size(), score);
    }
    const FindCase cases[] = {
        {u"hello", 1, 0.7}, {u"Hello", 0, 0.9}, {u"HELLO", -1, 0.0}, {u"hel", -1, 0.0}, {u"hello ", -1, 0.0},
        {u"", -1, 0.0},
    };
    for (const FindCase& c : cases) {
        // Starts at a value no row expects, so a miss has to write -1 itself.
        int index = 99;
        EXPECT_EQ(word.FindCandidate(c.text, index), c.score);
        EXPECT_EQ(index, c.index);
    }
}

}  // namespace
