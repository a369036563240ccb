/*
 * Converts text between UTF-8 and UTF-16 and maps letter case. Decoding reads a lead byte, gathers
 * its continuation bytes into one code point and appends that as one or two units; encoding first
 * joins surrogate pairs and then splits the code point into bytes. Case mapping works on single
 * units by fixed distances between upper and lower case, so a text keeps its length. No function
 * here keeps state between calls.
 */
#include "engine/core/Utf.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

// Above 0xFFFF the code is split into a surrogate pair of ten bits each: 0x1F600 less 0x10000 is
// 0xF600, which gives 0xD83D and 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t code)
{
    if (code >= 0x10000 && code <= 0x10FFFF) {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else if (code < 0x10000 && (code < 0xD800 || code > 0xDFFF)) {
        out += static_cast<char16_t>(code);
    } else {
        // Reached by surrogate values written as UTF-8 and by four-byte sequences beyond 0x10FFFF,
        // neither of which UTF-16 can hold as a character.
        out += u'\uFFFD';
    }
}

// Writes one to four bytes by the size of the code, six bits in each continuation byte: 0x20AC
// becomes E2 82 AC. It does not check the code, so the caller must have replaced lone surrogates
// already.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A sequence's first byte: how many continuation bytes follow and the code
// point's bits it carries; nothing for a byte no sequence starts with.
struct Utf8Lead {
    int extra;
    char32_t bits;
};

// The high bits tell the length: 0xE2 matches the three-byte pattern and gives two extra bytes and
// the bits 0x2. Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match no pattern.
std::optional<Utf8Lead> LeadOf(std::uint8_t lead)
{
    if (lead < 0x80) {
        return Utf8Lead{0, lead};
    }
    if ((lead & 0xE0) == 0xC0) {
        return Utf8Lead{1, static_cast<char32_t>(lead & 0x1F)};
    }
    if ((lead & 0xF0) == 0xE0) {
        return Utf8Lead{2, static_cast<char32_t>(lead & 0x0F)};
    }
    if ((lead & 0xF8) == 0xF0) {
        return Utf8Lead{3, static_cast<char32_t>(lead & 0x07)};
    }
    return std::nullopt;
}

// The code point of the lead and its continuation bytes (at the start of
// `rest`, which holds them all); nothing when one is no continuation byte.
std::optional<char32_t> WithContinuations(Utf8Lead lead, std::string_view rest)
{
    char32_t code = lead.bits;
    for (int k = 0; k < lead.extra; ++k) {
        const auto next = static_cast<std::uint8_t>(rest[static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each byte adds six low bits: for E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

// Latin Extended-A: upper-case letters directly followed by their lower case.
bool IsUpperOfLatinPair(char16_t unit)
{
    // Upper case is even in some stretches and odd in others, because single letters such as 0x138
    // and 0x149 shift the pairing. 0x130 is left out: the dotless i after it is not its lower
    // case.
    const bool evenRanges = (unit >= 0x100 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177);
    const bool oddRanges = (unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E);
    return (evenRanges && unit % 2 == 0 && unit != 0x130) || (oddRanges && unit % 2 == 1);
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // A byte never yields more than one unit (four bytes make two), so this is enough for the
    // whole result.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<Utf8Lead> lead = LeadOf(static_cast<std::uint8_t>(utf8[i]));
        if (!lead) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        // Must come before the decoding, because WithContinuations reads the bytes the lead
        // promises without checking the length.
        if (i + static_cast<std::size_t>(lead->extra) >= utf8.size()) {
            out += u'\uFFFD';
            break;
        }
        const std::optional<char32_t> code = WithContinuations(*lead, utf8.substr(i + 1));
        if (!code) {
            out += u'\uFFFD';
            // Only the lead is skipped, so the byte that broke the sequence is tried on its own:
            // E2 41 42 gives U+FFFD, A, B.
            ++i;
            continue;
        }
        AppendCodePoint(out, *code);
        i += static_cast<std::size_t>(lead->extra) + 1;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // Reverses the split in AppendCodePoint: 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The extra step of i then passes over the low half.
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // A high half without its low half, or a low half alone, has no code point of its own.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

char16_t ToLowerUnit(char16_t unit)
{
    // In these blocks lower case lies 0x20 higher. The exceptions are no letters: 0xD7 is the
    // multiplication sign and 0x3A2 is unassigned.
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) ||
        (unit >= 0x391 && unit <= 0x3AB && unit != 0x3A2) || (unit >= 0x410 && unit <= 0x42F)) {
        return static_cast<char16_t>(unit + 0x20);
    }
    // This Cyrillic row has its lower case 0x50 higher, so 0x401 becomes 0x451.
    if (unit >= 0x400 && unit <= 0x40F) {
        return static_cast<char16_t>(unit + 0x50);
    }
    if (IsUpperOfLatinPair(unit)) {
        return static_cast<char16_t>(unit + 1);
    }
    return unit;
}

char16_t ToUpperUnit(char16_t unit)
{
    // Mirrors the ranges of ToLowerUnit. 0xF7 is the division sign, and the final sigma 0x3C2
    // stays as it is because 0x20 below it there is no letter.
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) ||
        (unit >= 0x3B1 && unit <= 0x3CB && unit != 0x3C2) || (unit >= 0x430 && unit <= 0x44F)) {
        return static_cast<char16_t>(unit - 0x20);
    }
    if (unit >= 0x450 && unit <= 0x45F) {
        return static_cast<char16_t>(unit - 0x50);
    }
    // Asks whether the unit before is the upper case of a pair: 0x142 becomes 0x141, while 0x131
    // stays because 0x130 counts as no pair.
    if (unit > 0x100 && IsUpperOfLatinPair(static_cast<char16_t>(unit - 1))) {
        return static_cast<char16_t>(unit - 1);
    }
    return unit;
}

std::u16string ToLower(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out) {
        unit = ToLowerUnit(unit);
    }
    return out;
}

// Letters whose upper case would need two units, such as the German sharp s, stay unchanged.
std::u16string ToUpper(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out) {
        unit = ToUpperUnit(unit);
    }
    return out;
}

}  // namespace engine
