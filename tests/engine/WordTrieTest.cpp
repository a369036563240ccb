// The lookup of listed words near a written word: edits weighed by
// Tesseract's alternatives, and the search's bounds.
#include "engine/core/SpellingLattice.h"
#include "engine/core/WordTrie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The miss cost handed to every lattice here. Budgets and expected costs are written as multiples
// of it, so the tests don't depend on its size.
constexpr double kEdit = 4.0;

// A written word read with certainty, one letter a position.
std::vector<std::vector<CharacterChoice>> Certain(const std::string& text)
{
    std::vector<std::vector<CharacterChoice>> positions;
    for (char c : text) {
        // A probability of 1.0 makes the written letter free, as ln(1.0 / 1.0) is 0, so any cost
        // found for such a word comes from edits alone.
        positions.push_back({{std::string(1, c), 1.0}});
    }
    return positions;
}

WordTrie TrieOf(const std::vector<std::u16string>& words)
{
    WordTrie trie;
    for (const std::u16string& word : words) {
        trie.Insert(word);
    }
    return trie;
}

TEST(WordTrie, MisspellingsFindTheirWordsWithinTheEditBudget)
{
    const WordTrie trie = TrieOf({u"fortune", u"fortunes", u"fields", u"field", u"the", u"then", u"they", u"tee"});
    struct Case {
        const char* written;
        double edits; // the budget in edits
        std::u16string expected; // the cheapest word, or empty for none
        double cost;
    };
    const Case cases[] = {
        {"fortune", 1, u"fortune", 0.0},
        {"fortine", 1, u"fortune", kEdit},        // one letter misread
        {"fortne", 1, u"fortune", kEdit},         // one letter lacking
        {"forttune", 1, u"fortune", kEdit},       // one position too many
        {"fartine", 2, u"fortune", 2 * kEdit},    // two letters misread
        {"fartine", 1, u"", 0.0},                 // beyond the budget
        {"fiolds", 1, u"fields", kEdit},
        {"thc", 1, u"the", kEdit},                // ties go to the word first in order
        {"xyzzy", 2, u"", 0.0},
    };
    for (const Case& c : cases) {
        const SpellingLattice written(Certain(c.written), kEdit);
        // The 1e-9 keeps a word whose cost equals the budget from being lost to rounding:
        // "fartine" is two edits from "fortune", cost 8.0, and passes with two edits allowed but
        // not with one.
        const std::vector<NearWord> found = trie.FindNear(written, c.edits * kEdit + 1e-9, 10);
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.written;
            continue;
        }
        // Must be an ASSERT: front() on an empty vector is undefined.
        ASSERT_FALSE(found.empty()) << c.written;
        EXPECT_EQ(found.front().word, c.expected) << c.written;
        EXPECT_NEAR(found.front().cost, c.cost, 1e-9) << c.written;
        for (size_t i = 1; i < found.size(); ++i) {
            EXPECT_LE(found[i - 1].cost, found[i].cost) << c.written;
        }
    }
}

TEST(WordTrie, AnOfferedAlternativeCostsItsOddsNotAnEdit)
{
    const WordTrie trie = TrieOf({u"hello", u"hallo"});
    // "hcllo" with "e" offered at a quarter the odds of "c", and "a" not at all.
    std::vector<std::vector<CharacterChoice>> positions = Certain("hcllo");
    positions[1] = {{"c", 0.8}, {"e", 0.2}};
    const SpellingLattice written(positions, kEdit);
    const std::vector<NearWord> found = trie.FindNear(written, 2 * kEdit, 10);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].word, u"hello");
    // Position 1 reads "c" at 0.8 and "e" at 0.2, so taking "e" costs ln(0.8 / 0.2) = ln 4, about
    // 1.39, well under an edit.
    EXPECT_NEAR(found[0].cost, std::log(4.0), 1e-9);
    EXPECT_EQ(found[1].word, u"hallo");
    // "a" was not offered, so it costs a miss: 4.0 + ln 0.8, about 3.78. Both words fit the budget
    // of 8.0, and "hello" comes first as the cheaper.
    EXPECT_NEAR(found[1].cost, kEdit + std::log(0.8), 1e-9) << "a miss costs less where the best was unsure";
}

TEST(WordTrie, ResultsAreCappedCheapestFirst)
{
    const WordTrie trie = TrieOf({u"cat", u"bat", u"rat", u"hat", u"mat"});
    const SpellingLattice written(Certain("cat"), kEdit);
    const std::vector<NearWord> found = trie.FindNear(written, kEdit, 3);
    // "cat" costs nothing and the other four words cost one edit each, so the cap of three falls
    // inside a tie. Alphabetical order settles it, not the order of insertion: "hat" is kept
    // although "rat" was inserted before it.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].word, u"cat");
    EXPECT_EQ(found[1].word, u"bat");
    EXPECT_EQ(found[2].word, u"hat");
}

TEST(SpellingLattice, CaseVariantsAreOneLetterAndCostsStayWithinAMiss)
{
    struct Case {
        const char* what;
        std::vector<CharacterChoice> choices;
        char16_t letter;
        double cost;
    };
    // The less obvious rows: F and f together have 0.65 and beat t at 0.35, so f is the best
    // letter and free. For o at 1e-6 the odds alone would cost about 13.8, so the miss cost caps
    // them. With "fi" left out, f at 0.1 is the best single letter and costs nothing.
    const Case cases[] = {
        {"the best costs nothing", {{"a", 0.6}, {"o", 0.4}}, u'a', 0.0},
        {"an alternative costs its odds", {{"a", 0.6}, {"o", 0.3}}, u'o', std::log(2.0)},
        {"case variants add up", {{"F", 0.4}, {"t", 0.35}, {"f", 0.25}}, u'f', 0.0},
        {"a letter not offered costs a miss", {{"a", 1.0}}, u'z', kEdit},
        {"an unlikely alternative costs no more than a miss", {{"a", 0.9999}, {"o", 1e-6}}, u'o', kEdit + std::log(0.9999)},
        {"ligatures spell no single letter", {{"fi", 0.9}, {"f", 0.1}}, u'f', 0.0},
    };
    for (const Case& c : cases) {
        const SpellingLattice lattice({c.choices}, kEdit);
        EXPECT_NEAR(lattice.ReadingCost(0, c.letter), c.cost, 1e-9) << c.what;
        EXPECT_LE(lattice.ReadingCost(0, c.letter), lattice.MissCost(0)) << c.what;
        EXPECT_GT(lattice.MissCost(0), 0.0) << c.what;
    }
}

} // namespace
} // namespace engine
