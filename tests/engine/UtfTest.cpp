/*
 * Checks the two UTF converters against tables of input and expected output, one table for each
 * direction. A test converts each input of its table and compares the whole result, so it also
 * fixes how many U+FFFD a broken sequence yields and that the text after it survives. A mismatch
 * prints the name of the case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf.h"

// Text crosses the engine as UTF-8 (Tesseract, word lists) and UTF-16 (the
// C interface); a broken sequence becomes one U+FFFD and never more is lost.

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

TEST(Utf8ToUtf16, DecodesValidSequencesAndReplacesBrokenOnes)
{
    // A sequence broken by another character gives one U+FFFD for each byte already taken: E2 82
    // before x gives two. One cut off by the end of the string gives a single U+FFFD for all its
    // bytes, as F0 9F 98 does.
    const Utf8Case cases[] = {
        {"ascii", "a", u"a"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"a lone continuation byte", "\x80", u"\uFFFD"},
        {"no sequence starts with F8", "\xF8\x88", u"\uFFFD\uFFFD"},
        {"a continuation missing before ascii", "\xC3(", u"\uFFFD("},
        {"the second continuation missing", "\xE2\x82x", u"\uFFFD\uFFFDx"},
        {"cut off at the end", "a\xF0\x9F\x98", u"a\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"past the last code point", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(engine::Utf8ToUtf16(c.utf8), c.expected) << c.name;
    }
}

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string expected;
};

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates)
{
    // EF BF BD is U+FFFD in UTF-8. The letter after an escape is x because a hex escape swallows
    // every hex digit that follows it; a letter from a to f would become part of the number.
    const Utf16Case cases[] = {
        {"two bytes", u"\u00E9", "\xC3\xA9"},
        {"a surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"a lone high surrogate", u"\xD800", "\xEF\xBF\xBD"},
        {"a lone low surrogate", u"\xDC00x", "\xEF\xBF\xBDx"},
        {"a high surrogate before a letter", u"\xD800x", "\xEF\xBF\xBDx"},
    };
    for (const Utf16Case& c : cases) {
        EXPECT_EQ(engine::Utf16ToUtf8(c.utf16), c.expected) << c.name;
    }
}

}  // namespace
