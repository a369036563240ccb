/*
 * Checks that looking up a text among a word's candidates compares it exactly and returns the
 * first match's score and index.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/WordCandidates.h"

namespace {

struct FindCase {
    std::u16string text;
    int index;
    double score;
};

TEST(WordCandidatesFind, MatchesTheTextExactly)
{
    WordCandidates word = WordCandidates::FromInkRange(Range(0, 0, 0, 0, 0));
    for (const auto& [text, score] : std::vector<std::pair<std::u16string, double>>{
             {u"Hello", 0.9}, {u"hello", 0.7}, {u"hello", 0.2}, {u"hell", 0.1}}) {
        word.candidates.emplace_back(text.data(), text.size(), score);
    }
    // "hello" is stored at 1 and at 2, and the lower index wins.
    const FindCase cases[] = {
        {u"hello", 1, 0.7}, {u"Hello", 0, 0.9}, {u"HELLO", -1, 0.0}, {u"hel", -1, 0.0}, {u"hello ", -1, 0.0},
        {u"", -1, 0.0},
    };
    for (const FindCase& c : cases) {
        // 99 is neither a stored index nor the -1 of a miss, so a lookup that leaves the index
        // unset shows.
        int index = 99;
        EXPECT_EQ(word.FindCandidate(c.text, index), c.score);
        EXPECT_EQ(index, c.index);
    }
}

}  // namespace
