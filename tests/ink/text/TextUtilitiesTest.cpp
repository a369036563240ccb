/*
 * Checks three helpers for UTF-16 text: space normalization, replacement of all matches, and
 * folding of full-width ASCII. The last two change their argument in place, while NormalizeSpaces
 * returns a new string.
 */
#include <gtest/gtest.h>

#include <string>

#include "ink/text/TextUtilities.h"

namespace {

// Tab, line feed and U+00A0 count as spaces: a run becomes one space, and runs at the ends vanish.
TEST(NormalizeSpaces, CollapsesTrimsAndFolds)
{
    struct Case {
        std::u16string text;
        std::u16string normalized;
    };
    const Case cases[] = {
        {u"  a\t\nb\u00A0", u"a b"},
        {u"\uFF21\uFF22", u"AB"},
        {u"a\u3000b", u"a\u3000b"},  // the full-width space is no space unit
        {u"a\r\nb", u"a\r b"},       // nor is carriage return
        {u" \t ", u""},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeSpaces(c.text), c.normalized);
    }
}

// The search resumes behind the inserted text, so replacing "a" by "aa" in "aaa" gives six letters
// and ends.
TEST(ReplaceAll, NeverSearchesTheInsertedText)
{
    struct Case {
        std::u16string text;
        std::u16string from;
        std::u16string to;
        std::u16string replaced;
    };
    const Case cases[] = {
        {u"aaa", u"a", u"aa", u"aaaaaa"},
        {u"abcabc", u"bc", u"", u"aa"},
        {u"teh cat teh", u"teh", u"the", u"the cat the"},
        {u"abc", u"x", u"y", u"abc"},
        {u"abc", u"", u"y", u"abc"},  // an empty pattern changes nothing
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        ReplaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.replaced);
    }
}

// U+FF01 to U+FF5E move down by 0xFEE0, so U+FF01 becomes 0x21; the neighbours on both sides stay.
TEST(FoldFullWidthAscii, OnlyTheFullWidthAsciiRange)
{
    std::u16string text = u"\uFF00\uFF01\uFF5E\uFF5F\u3000";
    FoldFullWidthAscii(text);
    EXPECT_EQ(text, u"\uFF00!~\uFF5F\u3000");
}

}  // namespace
