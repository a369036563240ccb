/*
 * Checks the mapping between Windows-1252 bytes and UTF-16 units, one at a time and for whole
 * strings. Bytes without a character map to 0xFFFF and units without a byte map to -1; the string
 * functions carry on with a substitute instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "ink/text/Windows1252.h"

namespace {

TEST(Windows1252, BytesToUnits)
{
    struct Case {
        unsigned char byte;
        char16_t unit;
    };
    const Case cases[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0xFFFF}, {0x8A, 0x0160},
        {0x8D, 0xFFFF}, {0x8F, 0xFFFF}, {0x90, 0xFFFF}, {0x9D, 0xFFFF}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToWideChar(c.byte), c.unit) << int{c.byte};
    }
}

TEST(Windows1252, UnitsToBytes)
{
    struct Case {
        char16_t unit;
        // An int, so that -1 cannot be mistaken for the valid byte 0xFF.
        int byte;
    };
    const Case cases[] = {
        {0x20AC, 0x80}, {0x0178, 0x9F}, {0x00E9, 0xE9}, {0x0041, 0x41}, {0x00FF, 0xFF},
        {0xFF21, 0x41},  // full-width A
        {0xFF01, 0x21}, {0xFF5E, 0x7E},
        {0xFF5F, -1}, {0x3000, -1}, {0x4E00, -1},
        {0x0081, -1},  // a C1 control the code page does not hold
        {0xFFFF, -1},  // the undefined entries are not a byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideCharToCp1252(c.unit), c.byte) << std::hex << int{c.unit};
    }
}

TEST(Windows1252, EveryDefinedByteRoundTrips)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t unit = Cp1252ToWideChar(static_cast<unsigned char>(byte));
        // Undefined bytes are left out, since 0xFFFF does not map back to them.
        if (unit != 0xFFFF) {
            EXPECT_EQ(WideCharToCp1252(unit), byte) << byte;
        }
    }
}

TEST(Windows1252, Strings)
{
    EXPECT_EQ(AnsiToWide("a\x80\x81"), u"a\u20AC\uFFFF");
    // An unmappable unit becomes 0xFF, which is also the byte of U+00FF. Call IsAnsiRepresentable
    // first if the difference matters. It accepts full-width letters, because they fold to ASCII.
    EXPECT_EQ(WideToAnsi(u"a\u20AC\u4E00"), "a\x80\xFF");
    EXPECT_TRUE(IsAnsiRepresentable(u"caf\u00E9 \u20AC \uFF21"));
    EXPECT_FALSE(IsAnsiRepresentable(u"\u4E00"));
    EXPECT_FALSE(IsAnsiRepresentable(AnsiToWide("\x81")));
}

}  // namespace
