/*
 * Answers letter-case questions about single 16-bit units from tables computed at compile time.
 * BuildPairs lists the partners, BuildLookup spreads them into arrays indexed by the unit, and the
 * letter functions read those arrays after a check against kTableEnd. Digit, space and CJK tests
 * are plain comparisons.
 */
#include "ink/text/LetterCase.h"

#include <array>
#include <cstdint>

namespace {

constexpr char16_t kSharpS = 0x00DF;

struct CasePair {
    char16_t upper;
    char16_t lower;
};

// 26 basic Latin, 30 Latin-1, 4 single, 32 Cyrillic and 1 further Cyrillic pair make 93. A count
// too large would leave zero pairs at the end and turn unit 0 into a letter.
constexpr std::size_t kPairCount = 93;

constexpr std::array<CasePair, kPairCount> BuildPairs()
{
    std::array<CasePair, kPairCount> pairs{};
    std::size_t n = 0;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        pairs[n++] = {c, static_cast<char16_t>(c + 0x20)};
    }
    for (char16_t c = 0x00C0; c <= 0x00DE; ++c) {
        if (c != 0x00D7) {  // the multiplication sign is no letter
            pairs[n++] = {c, static_cast<char16_t>(c + 0x20)};
        }
    }
    // These partners do not lie 0x20 apart, so each pair is written out.
    pairs[n++] = {0x0152, 0x0153};
    pairs[n++] = {0x0160, 0x0161};
    pairs[n++] = {0x0178, 0x00FF};
    pairs[n++] = {0x017D, 0x017E};
    for (char16_t c = 0x0410; c <= 0x042F; ++c) {
        pairs[n++] = {c, static_cast<char16_t>(c + 0x20)};
    }
    pairs[n++] = {0x0401, 0x0451};
    return pairs;
}

constexpr std::array<CasePair, kPairCount> kPairs = BuildPairs();

// Every table letter lies below this unit, so one lookup array answers all tests.
constexpr char16_t kTableEnd = 0x0460;

enum : std::uint8_t { kUpper = 1, kLower = 2 };

struct CaseLookup {
    std::array<std::uint8_t, kTableEnd> kind{};
    std::array<char16_t, kTableEnd> upper{};
};

constexpr CaseLookup BuildLookup()
{
    CaseLookup lookup{};
    // Starts as the identity, so units without an upper-case partner convert to themselves.
    for (std::size_t i = 0; i < kTableEnd; ++i) {
        lookup.upper[i] = static_cast<char16_t>(i);
    }
    for (const CasePair& pair : kPairs) {
        lookup.kind[pair.upper] |= kUpper;
        lookup.kind[pair.lower] |= kLower;
        lookup.upper[pair.lower] = pair.upper;
    }
    // Only the kind is set; the upper entry stays U+00DF, so sharp s equals nothing but itself
    // when case is ignored.
    lookup.kind[kSharpS] |= kLower;
    return lookup;
}

constexpr CaseLookup kLookup = BuildLookup();

std::uint8_t KindOf(char16_t unit)
{
    return unit < kTableEnd ? kLookup.kind[unit] : 0;
}

}  // namespace

const LetterCaseTables& GetLetterCaseTables()
{
    // Built once on first use, which C++ makes thread-safe. Appending both halves of a pair
    // together keeps the positions aligned.
    static const LetterCaseTables tables = [] {
        LetterCaseTables built;
        for (const CasePair& pair : kPairs) {
            built.upper.push_back(pair.upper);
            built.lower.push_back(pair.lower);
        }
        return built;
    }();
    return tables;
}

bool IsUpperLetter(char16_t unit)
{
    return (KindOf(unit) & kUpper) != 0;
}

bool IsLowerLetter(char16_t unit)
{
    return (KindOf(unit) & kLower) != 0;
}

bool IsLetter(char16_t unit)
{
    return KindOf(unit) != 0;
}

bool IsDigitChar(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

bool IsLetterOrDigit(char16_t unit)
{
    return IsLetter(unit) || IsDigitChar(unit);
}

char16_t ToUpperLetter(char16_t unit)
{
    return unit < kTableEnd ? kLookup.upper[unit] : unit;
}

bool EqualsIgnoreCase(char16_t a, char16_t b)
{
    return ToUpperLetter(a) == ToUpperLetter(b);
}

bool IsSpaceChar(char16_t unit)
{
    return unit == u'\t' || unit == u'\n' || unit == u' ' || unit == 0x00A0;
}

bool IsCjkCharacter(char16_t unit)
{
    return unit == 0x203B || unit > 0x2E7F;
}
