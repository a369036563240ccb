/*
 * Checks how the recognizer turns the engine's results into text and words. BestText reads the top
 * candidate, and ReadWords walks its segments and, within each, the candidates, shifting stroke
 * numbers by the caller's offset. The scripted result has to be in place before the run, and
 * results are read after it. Several tests also count held objects and bad releases, so each
 * object obtained must be given back once, even where the reading stops early.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/EngineRecognizer.h"

namespace {

// An empty optional stands for a run that yields no result object at all, unlike a result without
// a top candidate.
struct BestTextCase {
    const char* name;
    std::optional<FakeResult> result;
    std::u16string expected;
};

TEST_F(EngineRecognizerTest, BestTextIsTheTopCandidateOrOneSpace)
{
    // Each of these is one character written as a surrogate pair, U+F0000 and U+F0001 in the
    // private use area. Together they enclose a digit that stands for a circled one.
    const std::u16string open = u"\xDB80\xDC00";
    const std::u16string close = u"\xDB80\xDC01";
    // The marked digit 3 becomes U+2462, that is U+2460 plus 3 minus 1. Digit 0 has no place in
    // that row, so its text stays with the markers in it.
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
            // The scope ends the recognizer before the held objects are counted, since it keeps
            // some of its own until it is destroyed.
            EngineRecognizer recognizer(0, 2, false, false);
            recognizer.Run();
            EXPECT_EQ(recognizer.BestText(), c.expected) << c.name;
        }
        EXPECT_TRUE(local.HeldObjects().empty()) << c.name;
        EXPECT_EQ(local.BadReleases(), 0) << c.name;
    }
}

// Gives the recognizer `strokes` strokes of `points` points each, runs it with
// one scripted result and reads its words into `words`.
void RecognizeWords(FakeEngine& fake, std::vector<FakeSegment> segments, std::vector<WordCandidates>& words,
                    int strokeOffset = 0, int strokes = 4, int points = 3)
{
    fake.runs = {FakeRun{{}, 1, FakeResult{true, u"top", true, std::move(segments)}}};
    // Being local, the recognizer is gone when the function returns, so callers can check straight
    // away that nothing is held.
    EngineRecognizer recognizer(0, 2, false, true);
    for (int stroke = 0; stroke < strokes; ++stroke) {
        for (int point = 0; point < points; ++point) {
            recognizer.AddPoint(stroke, point);
        }
        recognizer.SendStroke();
    }
    recognizer.Run();
    recognizer.ReadWords(points, strokeOffset, words);
}

// Reduces a word to texts and scores in order, which compare directly with a written list.
std::vector<std::pair<std::u16string, double>> Candidates(const WordCandidates& word)
{
    std::vector<std::pair<std::u16string, double>> candidates;
    for (const TextCandidate& candidate : word.candidates) {
        candidates.emplace_back(candidate.text, candidate.score);
    }
    return candidates;
}

TEST_F(EngineRecognizerTest, ReadWordsGivesEachWordWithItsCandidatesAndOffsetStrokes)
{
    std::vector<WordCandidates> words;
    // With offset 10, engine strokes 0 to 1 become 10 to 11 and strokes 2 to 3 become 12 to 13.
    // Component and point numbers are not shifted.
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
    // The first candidate has an empty text on purpose: the record must show its size being asked
    // and then neither its text nor its score.
    fake.runs = {FakeRun{{}, 1,
                         FakeResult{true, u"top", true,
                                    {FakeSegment{Range(0, 0, 0, 0, 2), 1, {{u"", 0.9}, {u"ab", 0.5}}}}}}};
    // With the charset installed, the text calls name it in the record.
    Install("res/ISO-10646-UCS-2.charset", "charset");
    EngineRecognizer recognizer(0, 2, false, true);
    recognizer.AddPoint(0, 0);
    recognizer.AddPoint(1, 1);
    recognizer.AddPoint(2, 2);
    recognizer.SendStroke();
    recognizer.Run();
    // Leaves out construction, input and run, so the comparison covers the reading alone.
    fake.ClearCalls();
    std::vector<WordCandidates> words;
    recognizer.ReadWords(3, 0, words);
    // The end is tested before each item is read, so an empty iterator is never read. A text takes
    // two calls, one for the size and one for the characters. Objects are released from the inside
    // out: candidates while still on their segment, then segments, top and result.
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
    // The size comes first so that room for the text can be made before it is fetched.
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
    // One word already in the list is what makes ReadWords add a separator; an empty list gets
    // none.
    std::vector<WordCandidates> words(1);
    {
        EngineRecognizer recognizer(0, 2, false, true);
        recognizer.Run();  // no result
        recognizer.ReadWords(5, 7, words);
    }
    ASSERT_EQ(words.size(), 2u);
    const WordCandidates& separator = words[1];
    EXPECT_EQ(Candidates(separator), (std::vector<std::pair<std::u16string, double>>{{u" ", 1.0}}));
    // The separator covers no ink: with offset 7 its first stroke is 7 and its last is 6, before
    // the first. The last point is 4, one less than the 5 passed in.
    EXPECT_EQ((std::vector<int>{separator.component, separator.firstStroke, separator.firstPoint,
                                separator.lastStroke, separator.lastPoint}),
              (std::vector<int>{0, 7, 0, 6, 4}));
}

// The selected index counts the engine's candidates, including those with an empty text that do
// not reach the expected list.
struct SelectedCase {
    const char* name;
    int selected;
    std::vector<FakeCandidate> engineCandidates;
    std::vector<std::pair<std::u16string, double>> expected;
};

TEST_F(EngineRecognizerTest, TheSelectedCandidateMovesToTheFront)
{
    // A candidate moved to the front gets a score halfway between the best kept one and 1: 0.6
    // gives 0.8, and 0.5 gives 0.75 once the empty text with 0.9 is skipped. If nothing before it
    // was kept, it is first already and its 0.4 stands.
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
    // Range sets the same component at both ends, so the last one is changed by hand to make the
    // word cross lines.
    KxInkRange acrossLines = Range(0, 0, 0, 1, 2);
    acrossLines.lastComponent = 1;
    // The first word spans two components, the second has no candidates and the third has just an
    // empty text. The fourth passes, which shows that a dropped word does not end the reading.
    RecognizeWords(fake,
                   {FakeSegment{acrossLines, 0, {{u"across", 0.9}}}, FakeSegment{Range(0, 1, 0, 1, 2), 0, {}},
                    FakeSegment{Range(0, 1, 0, 1, 2), 0, {{u"", 0.4}}},
                    FakeSegment{Range(0, 2, 0, 3, 2), 0, {{u"kept", 0.5}}}},
                   words);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].candidates.front().text, u"kept");
    EXPECT_TRUE(fake.HeldObjects().empty());
}

// The flag tells whether the range is kept and shifted or replaced by an empty one.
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
    // Valid strokes run from 0 to 3 and points from 0 to 2, so stroke 4 and point 3 are the first
    // values past the end. Component 4 is refused too, as it equals the number of strokes.
    for (const RangeCase& c : cases) {
        FakeEngine local;
        std::vector<WordCandidates> words;
        // The engine's stroke numbers are 16 bits wide, with 32767 as the largest. An offset of
        // 40000 therefore checks that the sum is made and kept in a wider type.
        RecognizeWords(local, {FakeSegment{c.range, 0, {{u"w", 0.5}}}}, words, 40000);
        // A word with a bad range is still delivered with its candidates; just its ink is taken
        // away.
        ASSERT_EQ(words.size(), 1u) << c.name;
        const WordCandidates& word = words[0];
        if (c.valid) {
            EXPECT_EQ((std::vector<int>{word.component, word.firstStroke, word.firstPoint, word.lastStroke,
                                        word.lastPoint}),
                      (std::vector<int>{c.range.firstComponent, 40000 + c.range.firstStroke, c.range.firstPoint,
                                        40000 + c.range.lastStroke, c.range.lastPoint}))
                << c.name;
        } else {
            // The empty range starts at the offset and ends one stroke before it, 40000 to 39999,
            // so a loop from first to last does nothing. The points are not compared, as they mean
            // nothing without a stroke.
            EXPECT_EQ((std::vector<int>{word.component, word.firstStroke, word.lastStroke}),
                      (std::vector<int>{0, 40000, 39999}))
                << c.name;
        }
    }
}

TEST_F(EngineRecognizerTest, NullObjectsEndTheReadingQuietly)
{
    // The first pass has a result without a top candidate. The second has the top candidate but no
    // segments to walk, so the reading stops one step later.
    for (const bool hasTop : {false, true}) {
        FakeEngine local;
        local.runs = {FakeRun{{}, 1, FakeResult{hasTop, u"x", false, {}}}};
        {
            EngineRecognizer recognizer(0, 2, false, true);
            recognizer.Run();
            // The list starts empty, so no separator is added and it must stay empty.
            std::vector<WordCandidates> words;
            recognizer.ReadWords(1, 0, words);
            EXPECT_TRUE(words.empty());
        }
        // Whatever was obtained before the null object turned up must have been released.
        EXPECT_TRUE(local.HeldObjects().empty());
        EXPECT_EQ(local.BadReleases(), 0);
    }
}

}  // namespace
