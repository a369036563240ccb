/*
 * Pins down the letter tables and the character tests and search built around them. Case pairs
 * exist for a limited set of Latin and Cyrillic letters; Greek is left out, so its characters
 * count neither as letters nor as equal across case. The tests work on single UTF-16 units.
 */
#include <gtest/gtest.h>

#include <string>

#include "ink/text/LetterCase.h"
#include "ink/text/TextUtilities.h"

namespace {

TEST(LetterCase, TablesHoldPartnersAtTheSamePositions)
{
    const LetterCaseTables& tables = GetLetterCaseTables();
    // The sizes are asserted first because the loop uses one index for both tables.
    ASSERT_EQ(tables.upper.size(), 93u);
    ASSERT_EQ(tables.lower.size(), 93u);
    for (std::size_t i = 0; i < tables.upper.size(); ++i) {
        EXPECT_EQ(ToUpperLetter(tables.lower[i]), tables.upper[i]) << i;
        EXPECT_TRUE(IsUpperLetter(tables.upper[i])) << i;
        EXPECT_TRUE(IsLowerLetter(tables.lower[i])) << i;
    }
}

TEST(LetterCase, ClassesAndUpperCase)
{
    struct Case {
        char16_t unit;
        bool upper;
        bool lower;
        char16_t upperCase;
    };
    // ÿ maps from 0x00FF to 0x0178, so a fixed offset between the cases would not do. ß is a
    // lower-case letter that maps to itself, which means IsLowerLetter must accept more than the
    // letters with a partner.
    const Case cases[] = {
        {u'a', false, true, u'A'},
        {u'Z', true, false, u'Z'},
        {0x00E9, false, true, 0x00C9},  // é
        {0x0451, false, true, 0x0401},  // ё
        {0x00FF, false, true, 0x0178},  // ÿ
        {0x0161, false, true, 0x0160},  // š
        {0x044F, false, true, 0x042F},  // я
        {0x00DF, false, true, 0x00DF},  // ß has no upper-case partner
        {0x03B1, false, false, 0x03B1}, // Greek α is no letter here
        {0x00D7, false, false, 0x00D7}, // multiplication sign
        {0x00F7, false, false, 0x00F7}, // division sign
        {u'5', false, false, u'5'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUpperLetter(c.unit), c.upper) << std::hex << int{c.unit};
        EXPECT_EQ(IsLowerLetter(c.unit), c.lower) << std::hex << int{c.unit};
        EXPECT_EQ(IsLetter(c.unit), c.upper || c.lower) << std::hex << int{c.unit};
        EXPECT_EQ(ToUpperLetter(c.unit), c.upperCase) << std::hex << int{c.unit};
    }
    EXPECT_TRUE(IsLetterOrDigit(u'5'));
    EXPECT_FALSE(IsDigitChar(0xFF15));  // full-width 5
    EXPECT_TRUE(EqualsIgnoreCase(0x00E9, 0x00C9));
    EXPECT_FALSE(EqualsIgnoreCase(0x03B1, 0x0391));
}

TEST(CharacterClasses, SpaceAndCjk)
{
    struct Case {
        char16_t unit;
        bool space;
        bool cjk;
    };
    // The ideographic space 0x3000 counts as CJK and not as space, and a carriage return is
    // neither. 0x2E7F and 0x2E80 mark both sides of a range start, while 0x203B lies below it and
    // still counts.
    const Case cases[] = {
        {u'\t', true, false}, {u'\n', true, false}, {u' ', true, false}, {0x00A0, true, false},
        {u'\r', false, false}, {0x3000, false, true}, {0xAC00, false, true}, {0x203B, false, true},
        {0x2E7F, false, false}, {0x2E80, false, true}, {0xFF21, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSpaceChar(c.unit), c.space) << std::hex << int{c.unit};
        EXPECT_EQ(IsCjkCharacter(c.unit), c.cjk) << std::hex << int{c.unit};
    }
}

TEST(FindCaseInsensitive, Positions)
{
    struct Case {
        std::u16string pattern;
        std::u16string text;
        std::ptrdiff_t start;
        std::ptrdiff_t found;
    };
    // From start 2 the match at 1 in "xABab" is passed over and 3 is found. An empty pattern
    // matches at the start itself, up to and including the text's length, and a negative start
    // acts as 0. ß does not match SS, as units are compared one to one.
    const Case cases[] = {
        {u"\u00E9lan", u"Un \u00C9LAN", 0, 3},
        {u"stra\u00DFe", u"STRASSE", 0, -1},
        {u"ab", u"xABab", 2, 3},
        {u"ab", u"xABab", 4, -1},
        {u"\u0451\u043B\u043A\u0430", u"\u0401\u041B\u041A\u0410", 0, 0},
        {u"\u03B1", u"\u0391", 0, -1},  // Greek has no case pairs here
        {u"", u"abc", 3, 3},
        {u"", u"abc", 4, -1},
        {u"abcd", u"abc", 0, -1},
        {u"a", u"a", -5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCaseInsensitive(c.pattern, c.text, c.start), c.found);
    }
}

}  // namespace
