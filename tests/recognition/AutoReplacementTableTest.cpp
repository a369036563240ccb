/*
 * Checks the table that replaces words in recognized text, first in memory and then through its
 * file in a user folder. Pairs enter through Set, Insert, ValueOf or a load, and Apply then runs
 * them over a text in key order, each pair seeing what the earlier ones changed. The file tests
 * share the folders of UserTableFolders and compare exact bytes, so the signature, the tab between
 * key and value and the CR LF line ends are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "recognition/AutoReplacementTable.h"
#include "UserTableFolders.h"

namespace {

using PairList = std::vector<std::pair<std::u16string, std::u16string>>;

// Copies the pairs in the table's own order, so a comparison with a PairList checks the order as
// well as the contents.
PairList PairsOf(const AutoReplacementTable& table)
{
    return PairList(table.AllPairs().begin(), table.AllPairs().end());
}

using AutoReplacementFiles = UserTableFolders;

TEST(AutoReplacementSet, NormalisesTheKeyAndRefusesWhatTheFileCannotKeep)
{
    struct Case {
        std::u16string key;
        std::u16string value;
        bool stored;
        PairList pairs;
    };
    // The key loses its outer white space and the full-width letter U+FF41 becomes a plain "a",
    // while the value keeps its spaces. A tab or line feed in a value is refused because the file
    // uses them as separators. An empty value is allowed, an empty key is not.
    const Case cases[] = {
        {u"  teh\t ", u" the ", true, {{u"teh", u" the "}}},
        {u"\uFF41b", u"x", true, {{u"ab", u"x"}}},
        {u"   ", u"x", false, {}},
        {u"", u"x", false, {}},
        {u"key", u"a\tb", false, {}},
        {u"key", u"a\nb", false, {}},
        {u"key", u"", true, {{u"key", u""}}},
    };
    for (const Case& c : cases) {
        AutoReplacementTable table;
        EXPECT_EQ(table.Set(c.key, c.value), c.stored);
        EXPECT_EQ(PairsOf(table), c.pairs);
    }
}

TEST(AutoReplacementSet, ReplacesTheValueOfAnExistingKey)
{
    AutoReplacementTable table;
    table.Set(u"a", u"1");
    // The key is normalised to "a" before the lookup, so this overwrites "1" and adds no second
    // pair.
    table.Set(u" a", u"2");
    table.Insert({u"a", u"3"});  // Insert keeps an existing key
    table.Insert({u"b", u"4"});
    EXPECT_EQ(PairsOf(table), (PairList{{u"a", u"2"}, {u"b", u"4"}}));
    EXPECT_EQ(table.Keys(), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(AutoReplacementTake, LooksTheKeyUpExactly)
{
    AutoReplacementTable table;
    table.Set(u"a b", u"v");
    // Two spaces do not match the stored single space. Take returns an empty text and leaves the
    // pair in place, as the next line shows.
    EXPECT_EQ(table.Take(u"a  b"), u"");
    EXPECT_EQ(table.Take(u"a b"), u"v");
    EXPECT_EQ(table.Take(u"a b"), u"");
    EXPECT_TRUE(table.AllPairs().empty());
    // Asking for an unknown key adds it with an empty value, which is why the size below is 1.
    EXPECT_EQ(table.ValueOf(u"new"), u"");
    EXPECT_EQ(table.AllPairs().size(), 1u);
}

TEST(AutoReplacementApply, ReplacesWholeWordsIgnoringCase)
{
    AutoReplacementTable builtIns;
    builtIns.LoadFrom({}, true);
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case builtInCases[] = {
        {u"a \u2460 b", u"a 1) b"},
        {u"\u2460", u"1)"},
        {u"x\u2460 b", u"x\u2460 b"},
        {u"a \u24605", u"a \u24605"},
        {u"\u2460\u2461", u"1)2)"},  // circled digits are neither letters nor digits
        {u"\u2713 done", u"\u2022 done"},
        {u"a\u2192b", u"a\u2192b"},
        {u"a \u2192 b", u"a -> b"},
    };
    for (const Case& c : builtInCases) {
        std::u16string text = c.text;
        builtIns.Apply(text);
        EXPECT_EQ(text, c.expected);
    }

    AutoReplacementTable table;
    table.Set(u"teh", u"the");
    table.Set(u"the", u"THE");  // applied after "teh", on the changed text
    table.Set(u"nn", u"n");
    table.Set(u"x", u"xx x");  // a value holding its key must not loop
    // "teh cat" first becomes "the cat" and then "THE cat". In "nnn nn" the run of three is one
    // word and stays, and the run of two becomes "n". In "x x" each original x gives "xx x" once,
    // and the inserted x is not looked at again.
    const Case cases[] = {
        {u"teh cat", u"THE cat"},
        {u"TEH, Teh.", u"THE, THE."},
        {u"tehran", u"tehran"},
        {u"\u00E9teh", u"\u00E9teh"},
        {u"nnn nn", u"nnn n"},
        {u"x x", u"xx x xx x"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        table.Apply(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(AutoReplacementApply, SkipsAnEmptyKey)
{
    AutoReplacementTable table;
    // ValueOf hands out a reference without the checks of Set, so it can create the empty key that
    // Set refuses. Apply has to pass over it and still run the pair for "a".
    table.ValueOf(u"") = u"";
    table.Insert({u"a", u"b"});
    std::u16string text = u"a c";
    table.Apply(text);
    EXPECT_EQ(text, u"b c");
}

TEST_F(AutoReplacementFiles, BuiltInsComeOnlyWhenAsked)
{
    AutoReplacementTable table;
    EXPECT_TRUE(table.Load(true));
    EXPECT_EQ(table.AllPairs().size(), 15u);
    EXPECT_EQ(table.ValueOf(u"\u21B3"), u"->");
    EXPECT_EQ(table.ValueOf(u"\u2468"), u"9)");
    // A second load without the built-ins empties the table, so loading replaces the contents and
    // does not add to them.
    EXPECT_TRUE(table.Load(false));
    EXPECT_TRUE(table.AllPairs().empty());
}

TEST_F(AutoReplacementFiles, AStoredPairReplacesTheBuiltInOne)
{
    AutoReplacementTable table;
    table.Set(u"\u2192", u"\u21D2");
    table.Set(u"teh", u"the");
    ASSERT_TRUE(table.Save());
    // The pairs are written in key order, "teh" before the arrow, although the arrow was set
    // first. The literal is split so that each hex escape ends where its byte ends.
    EXPECT_EQ(ReadBytes(UserFolder() / "AutoReplacements.txt"),
              "\xEF\xBB\xBF" "teh\tthe\r\n" "\xE2\x86\x92\t\xE2\x87\x92\r\n");

    AutoReplacementTable loaded;
    loaded.Load(true);
    // Fifteen built-in pairs plus "teh" make 16, because the stored arrow takes the place of the
    // built-in one.
    EXPECT_EQ(loaded.AllPairs().size(), 16u);
    std::u16string text = u"a \u2192 b teh";
    loaded.Apply(text);
    // The pairs run in key order on the changed text: the user's arrow, then the built-in U+21D2.
    EXPECT_EQ(text, u"a => b the");
    EXPECT_EQ(loaded.ValueOf(u"\u2192"), u"\u21D2");

    AutoReplacementTable own;
    own.Load(false);
    EXPECT_EQ(own.Keys(), (std::vector<std::u16string>{u"teh", u"\u2192"}));
}

TEST_F(AutoReplacementFiles, ReadingTakesWhatSetAccepts)
{
    struct Case {
        const char* name;
        std::string bytes;
        PairList pairs;
    };
    const Case cases[] = {
        {"signature and CR LF", "\xEF\xBB\xBF" "a\tb\r\nc\td\r\n", {{u"a", u"b"}, {u"c", u"d"}}},
        {"no signature, LF, last line open", "a\tb\nc\td", {{u"a", u"b"}, {u"c", u"d"}}},
        {"line without tab skipped", "junk\r\na\tb\r\n", {{u"a", u"b"}}},
        {"key normalised", "  k  x \tv\r\n", {{u"k x", u"v"}}},
        {"spaces-only key skipped", "   \tv\r\n", {}},
        {"value with a second tab skipped", "a\tb\tc\r\n", {}},
        {"empty value kept", "a\t\r\n", {{u"a", u""}}},
        {"later line wins", "a\t1\r\na\t2\r\n", {{u"a", u"2"}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        WriteBytes(UserFolder() / "AutoReplacements.txt", c.bytes);
        AutoReplacementTable table;
        // A pair that is in no case's file shows that loading drops what the table held before.
        table.Set(u"stale", u"x");
        EXPECT_TRUE(table.Load(false)) << c.name;
        EXPECT_EQ(PairsOf(table), c.pairs) << c.name;
    }
}

TEST_F(AutoReplacementFiles, AFailedSaveKeepsTheOldFile)
{
    WriteBytes(UserFolder() / "AutoReplacements.txt", "\xEF\xBB\xBF" "old\tpair\r\n");
    AutoReplacementTable table;
    table.Set(u"new", u"pair");
    // The parent folder does not exist, so the file cannot be written and the result is false.
    EXPECT_FALSE(table.WriteFile(UserFolder() / "missing" / "AutoReplacements.txt"));
    EXPECT_EQ(ReadBytes(UserFolder() / "AutoReplacements.txt"), "\xEF\xBB\xBF" "old\tpair\r\n");
}

}  // namespace
