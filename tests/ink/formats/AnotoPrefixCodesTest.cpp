/*
 * Tests the prefix-code tables from two sides: as lists of codewords, which must be complete, free
 * of repeated symbols and cover given value ranges, and through the matcher, which must find a
 * codeword at the top of a run of bits. A few codes written out by hand tie bits to symbols, so
 * swapping two of those symbols is caught even though the table stays complete.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "ink/formats/AnotoPrefixCodes.h"

namespace {

const char* TableName(AnotoCodeTable table)
{
    // Indexed by the enumerator's number, so the order must follow AnotoCodeTable. A new table
    // needs its name here too, or the read runs past the array.
    static const char* const names[] = {"D", "E", "S", "T", "X", "Y", "F0", "F1"};
    return names[static_cast<int>(table)];
}

std::set<std::int32_t> Symbols(AnotoCodeTable table)
{
    std::set<std::int32_t> symbols;
    for (const AnotoCodeword& word : AnotoCodewords(table)) {
        symbols.insert(word.symbol);
    }
    return symbols;
}

std::set<std::int32_t> Range(std::int32_t first, std::int32_t last)
{
    std::set<std::int32_t> values;
    for (std::int32_t value = first; value <= last; ++value) {
        values.insert(value);
    }
    return values;
}

// A code written as text, such as "1100", matched with nothing after it.
AnotoCodeMatch Match(AnotoCodeTable table, const std::string& bits)
{
    // The bit count goes along because leading zeros vanish in the number: "0000" and "0" both
    // parse to 0 but are different codes.
    return MatchAnotoCode(table, std::stoull(bits, nullptr, 2), static_cast<int>(bits.size()));
}

TEST(AnotoPrefixCodes, EveryTableIsCompleteWithUniqueSymbolsAndCodesOfAtMost16Bits)
{
    for (AnotoCodeTable table : kAllAnotoCodeTables) {
        const auto& words = AnotoCodewords(table);
        std::uint64_t kraftIn16Bits = 0;  // the Kraft sum times 2^16
        for (const AnotoCodeword& word : words) {
            // Both bounds are asserted before the shift below, whose count would turn negative for
            // a length above 16.
            ASSERT_GE(word.length, 1) << TableName(table);
            ASSERT_LE(word.length, 16) << TableName(table);
            // A code of n bits claims 2^(16-n) of the 65536 patterns of 16 bits. Lengths 1, 2 and
            // 2 give 32768 + 16384 + 16384 = 65536, which leaves no room for a further code.
            kraftIn16Bits += std::uint64_t{1} << (16 - word.length);
        }
        EXPECT_EQ(kraftIn16Bits, std::uint64_t{1} << 16) << TableName(table);
        EXPECT_EQ(Symbols(table).size(), words.size()) << TableName(table);
        // Relies on the list ending with one of its longest codes.
        EXPECT_EQ(AnotoLookup(table).MaxLength(), words.back().length) << TableName(table);
    }
}

TEST(AnotoPrefixCodes, ValueTablesCoverTheirRanges)
{
    EXPECT_EQ(Symbols(AnotoCodeTable::kF0), Range(0, 63));
    EXPECT_EQ(Symbols(AnotoCodeTable::kF1), Range(-64, 63));
    EXPECT_EQ(Symbols(AnotoCodeTable::kT), Range(0, 127));
    EXPECT_EQ(Symbols(AnotoCodeTable::kD), Range(0, 2));
    EXPECT_EQ(Symbols(AnotoCodeTable::kE), (std::set<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(Symbols(AnotoCodeTable::kS), Range(0, 1));
}

TEST(AnotoPrefixCodes, KnownCodesGiveTheirSymbols)
{
    struct Case {
        AnotoCodeTable table;
        const char* bits;
        std::int32_t symbol;
    };
    const Case cases[] = {
        {AnotoCodeTable::kD, "0", 0},           {AnotoCodeTable::kD, "10", 1},
        {AnotoCodeTable::kD, "11", 2},          {AnotoCodeTable::kE, "0", 0},
        {AnotoCodeTable::kE, "10", 1},          {AnotoCodeTable::kE, "11", 3},
        {AnotoCodeTable::kS, "0", 0},           {AnotoCodeTable::kS, "1", 1},
        {AnotoCodeTable::kT, "1100", 0},        {AnotoCodeTable::kT, "0", 1},
        {AnotoCodeTable::kT, "10", 2},          {AnotoCodeTable::kT, "1111111111111111", 127},
        {AnotoCodeTable::kX, "0000", 3},        {AnotoCodeTable::kX, "1111111111", -35},
        {AnotoCodeTable::kY, "00000", 0},       {AnotoCodeTable::kF0, "0", 0},
        {AnotoCodeTable::kF0, "11111111111", 63}, {AnotoCodeTable::kF1, "100", 1},
        {AnotoCodeTable::kF1, "1010", -1},      {AnotoCodeTable::kF1, "1111111111111", -60},
    };
    for (const Case& c : cases) {
        const AnotoCodeMatch match = Match(c.table, c.bits);
        EXPECT_EQ(match.symbol, c.symbol) << TableName(c.table) << " " << c.bits;
        EXPECT_EQ(match.length, static_cast<int>(std::string(c.bits).size())) << TableName(c.table) << " " << c.bits;
    }
}

TEST(AnotoPrefixCodes, EachCodewordIsFoundWhateverFollowsAndNotBeforeItsLastBit)
{
    for (AnotoCodeTable table : kAllAnotoCodeTables) {
        for (const AnotoCodeword& word : AnotoCodewords(table)) {
            for (const std::uint64_t following : {std::uint64_t{0}, std::uint64_t{0xffff}, std::uint64_t{0x5a5a}}) {
                // The code is a right-aligned number, so the shift puts the following bits below
                // it: "10" before 0xffff becomes 0x2ffff, 18 bits long.
                const std::uint64_t bits = (std::uint64_t{word.code} << 16) | following;
                const AnotoCodeMatch match = MatchAnotoCode(table, bits, word.length + 16);
                ASSERT_EQ(match.symbol, word.symbol) << TableName(table) << " code " << word.code;
                ASSERT_EQ(match.length, word.length) << TableName(table) << " code " << word.code;
            }
            if (word.length > 1) {
                // Without its last bit a code must match nothing, reported as length 0; a shorter
                // match would mean that one code begins another. One-bit codes are left out
                // because no bits would remain.
                EXPECT_EQ(MatchAnotoCode(table, word.code >> 1, word.length - 1).length, 0)
                    << TableName(table) << " code " << word.code;
            }
        }
    }
}

}  // namespace
