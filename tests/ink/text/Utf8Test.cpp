/*
 * Covers UTF-8 conversion on three levels: whole strings, single code points on a stream buffer,
 * and a codecvt facet that reports how far it got. The levels treat bad input differently. The
 * string decoder drops what it cannot decode and goes on, while the facet stops with an error and
 * leaves its position for the caller.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ink/text/Utf8.h"
#include "ink/text/Utf8Codecvt.h"

namespace {

// Takes unsigned char because values such as 0xC3 would be a narrowing error in a list of signed
// char.
std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Each 16-bit unit is encoded by itself, so U+1F600 becomes its two surrogates with three bytes
// each, six in all, and not the usual four-byte form. A lone surrogate is encoded the same way.
TEST(Utf8Encode, EveryUnitBecomesOneToThreeBytes)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"A", "A"},
        {u"\u00E9", Bytes({0xC3, 0xA9})},
        {u"\u07FF", Bytes({0xDF, 0xBF})},
        {u"\u0800", Bytes({0xE0, 0xA0, 0x80})},
        {u"\uFEFF", Bytes({0xEF, 0xBB, 0xBF})},
        {std::u16string(1, char16_t{0xD83D}), Bytes({0xED, 0xA0, 0xBD})},
        {u"\U0001F600", Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideToUtf8(c.text), c.bytes);
    }
}

// The values sit at the edges of each length: 0x1FFFFF is the last that fits four bytes, 0x200000
// the first that needs five, and 0x4000000 the first that needs six. Each is written and then read
// back.
TEST(Utf8Encode, CodePointsUpToSixBytes)
{
    struct Case {
        std::uint32_t value;
        std::string bytes;
    };
    const Case cases[] = {
        {0x7F, Bytes({0x7F})},
        {0x10000, Bytes({0xF0, 0x90, 0x80, 0x80})},
        {0x1FFFFF, Bytes({0xF7, 0xBF, 0xBF, 0xBF})},
        {0x200000, Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
        {0x4000000, Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
    };
    for (const Case& c : cases) {
        std::stringbuf out;
        EXPECT_TRUE(WriteUtf8CodePoint(out, c.value)) << c.value;
        EXPECT_EQ(out.str(), c.bytes) << c.value;
        std::stringbuf in(c.bytes);
        EXPECT_EQ(ReadUtf8CodePoint(in), c.value) << c.value;
    }
}

// Two results follow from the bit arithmetic. F0 9F 98 80 decodes to 0x1F600, of which the low 16
// bits, 0xF600, are kept. C3 28 gives 3 shifted left by six plus 0x28, which is 0xE8.
TEST(Utf8Decode, DropsWhatCannotBeDecoded)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"byte-order mark", Bytes({0xEF, 0xBB, 0xBF}), u"\uFEFF"},
        {"stray continuation byte", Bytes({0x41, 0xC3, 0xA9, 0x80, 0x42}), u"A\u00E9B"},
        {"cut sequence", Bytes({0x41, 0xE2, 0x82}), u"A"},
        {"lone high surrogate", Bytes({0xED, 0xA0, 0xBD}), std::u16string(1, char16_t{0xD83D})},
        {"bytes FE and FF", Bytes({0xFE, 0x41, 0xFF}), u"A"},
        {"four bytes keep the low 16 bits", Bytes({0xF0, 0x9F, 0x98, 0x80}), u"\uF600"},
        {"encoded U+FFFF adds nothing", Bytes({0x41, 0xEF, 0xBF, 0xBF}), u"A"},
        // Continuation bytes are taken as they come, only their low six bits used.
        {"unchecked continuation", Bytes({0xC3, 0x28}), u"\u00E8"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.bytes), c.text) << c.name;
    }
}

TEST(Utf8Decode, ReadCodePointTakesOnlyABadLeadByte)
{
    std::stringbuf in(Bytes({0x80, 0x41}));
    EXPECT_EQ(ReadUtf8CodePoint(in), kUtf8Invalid);
    EXPECT_EQ(ReadUtf8CodePoint(in), 0x41u);
    // The end of the input gives the same value as a bad lead byte, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(ReadUtf8CodePoint(in), kUtf8Invalid);
}

// What one facet call reports: its result, how many bytes it moved past, and the units it wrote.
struct InResult {
    std::codecvt_base::result result;
    std::ptrdiff_t bytesTaken;
    std::u16string units;
};

// Offers the facet a limited output of the given number of units, then cuts the string back to
// what was written by way of toNext.
InResult ConvertIn(const std::string& bytes, std::size_t room = 16)
{
    const Utf8Codecvt facet;
    std::u16string units(room, u'\0');
    const char* fromNext = nullptr;
    char16_t* toNext = nullptr;
    const auto result =
        facet.In(bytes.data(), bytes.data() + bytes.size(), fromNext, units.data(), units.data() + room, toNext);
    units.resize(static_cast<std::size_t>(toNext - units.data()));
    return {result, fromNext - bytes.data(), units};
}

// The position matters as much as the result. A bad continuation byte leaves it after the lead
// byte, and a bad lead byte leaves it on that byte. A cut sequence is only partial, and the
// position stays before its lead so that the caller can come back with more bytes. FD BF BF BF BF
// BE decodes to 0x7FFFFFFE, which keeps 0xFFFE.
TEST(Utf8CodecvtIn, ResultsAndPositions)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t room;
        std::codecvt_base::result result;
        std::ptrdiff_t bytesTaken;
        std::u16string units;
    };
    const Case cases[] = {
        {"ok", Bytes({0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}), 16, std::codecvt_base::ok, 6, u"a\u00E9\u20AC"},
        {"bad continuation", Bytes({0xC3, 0x28}), 16, std::codecvt_base::error, 1, u""},
        {"bad lead after a unit", Bytes({0x61, 0x80}), 16, std::codecvt_base::error, 1, u"a"},
        {"lead FF", Bytes({0xFF}), 16, std::codecvt_base::error, 0, u""},
        {"cut at the end", Bytes({0x61, 0xE2, 0x82}), 16, std::codecvt_base::partial, 1, u"a"},
        {"output full", Bytes({0x61, 0x62, 0x63}), 2, std::codecvt_base::partial, 2, u"ab"},
        {"six bytes keep 16 bits", Bytes({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBE}), 16, std::codecvt_base::ok, 6,
         u"\uFFFE"},
    };
    for (const Case& c : cases) {
        const InResult got = ConvertIn(c.bytes, c.room);
        EXPECT_EQ(got.result, c.result) << c.name;
        EXPECT_EQ(got.bytesTaken, c.bytesTaken) << c.name;
        EXPECT_EQ(got.units, c.units) << c.name;
    }
}

TEST(Utf8CodecvtOut, StopsBeforeASequenceThatDoesNotFit)
{
    const Utf8Codecvt facet;
    const std::u16string units = u"a\u20AC";
    char bytes[3] = {};
    const char16_t* fromNext = nullptr;
    char* toNext = nullptr;
    // The letter takes one byte of three, and the euro sign needs three where two are left. None
    // of its bytes may be written, so both positions stay just behind the letter.
    EXPECT_EQ(facet.Out(units.data(), units.data() + 2, fromNext, bytes, bytes + 3, toNext),
              std::codecvt_base::partial);
    EXPECT_EQ(fromNext, units.data() + 1);
    EXPECT_EQ(toNext, bytes + 1);

    char enough[8] = {};
    EXPECT_EQ(facet.Out(units.data(), units.data() + 2, fromNext, enough, enough + 8, toNext), std::codecvt_base::ok);
    EXPECT_EQ(std::string(enough, toNext), Bytes({0x61, 0xE2, 0x82, 0xAC}));
}

// Length gives the bytes that belong to at most maxUnits units. Unlike In, it steps over an
// invalid lead byte as one unit instead of stopping; a cut sequence at the end is not counted.
TEST(Utf8CodecvtLength, CountsCompleteSequencesAndAlwaysAdvances)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t maxUnits;
        int length;
    };
    const Case cases[] = {
        {"two of three", Bytes({0x61, 0xC3, 0xA9, 0x62}), 2, 3},
        {"all", Bytes({0x61, 0xC3, 0xA9, 0x62}), 9, 4},
        {"cut sequence left out", Bytes({0x61, 0xE2, 0x82}), 9, 1},
        {"invalid leads count one byte each", Bytes({0x80, 0xFF, 0xFE, 0x61}), 9, 4},
        {"zero units", Bytes({0x61}), 0, 0},
    };
    const Utf8Codecvt facet;
    for (const Case& c : cases) {
        EXPECT_EQ(facet.Length(c.bytes.data(), c.bytes.data() + c.bytes.size(), c.maxUnits), c.length) << c.name;
    }
}

TEST(Utf8Codecvt, AnswersTheStandardQuestions)
{
    const Utf8Codecvt facet;
    // By the codecvt contract, 0 means a variable number of bytes for each character, with no
    // shift state.
    EXPECT_EQ(facet.encoding(), 0);
    EXPECT_EQ(facet.max_length(), 6);
    EXPECT_FALSE(facet.always_noconv());
}

}  // namespace
