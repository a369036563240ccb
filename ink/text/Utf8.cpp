/*
 * Converts between 16-bit text, or single values, and sequences of one to six bytes. The writers
 * share EncodeUtf8 and differ only in where its `put` argument sends the bytes. The readers apply
 * the same rules to a memory range and to a stream buffer, taking the length from
 * Utf8SequenceLength and the bits to strip from kLeadMarkers.
 */
#include "ink/text/Utf8.h"

namespace {

// Appends the shortest sequence for the value through `put`, which returns false
// when it refuses a byte.
template <typename PutByte>
bool EncodeUtf8(std::uint32_t value, PutByte put)
{
    // The number of bytes after the lead, while marker holds the lead's high bits that announce
    // that length.
    int extra;
    unsigned char marker;
    if (value <= 0x7F) {
        return put(static_cast<unsigned char>(value));
    }
    if (value <= 0x7FF) {
        extra = 1;
        marker = 0xC0;
    } else if (value <= 0xFFFF) {
        extra = 2;
        marker = 0xE0;
    } else if (value <= 0x1FFFFF) {
        extra = 3;
        marker = 0xF0;
    } else if (value <= 0x3FFFFFF) {
        extra = 4;
        marker = 0xF8;
    } else {
        extra = 5;
        marker = 0xFC;
    }
    // The lead takes the bits above the six-bit groups. For 0x20AC, extra is 2: the lead is 0xE0 |
    // 2 = 0xE2, followed by 0x82 and 0xAC.
    if (!put(static_cast<unsigned char>(marker | (value >> (6 * extra))))) {
        return false;
    }
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6) {
        // A refused byte ends the encoding; the bytes before it have already been handed over.
        if (!put(static_cast<unsigned char>(0x80 | ((value >> shift) & 0x3F)))) {
            return false;
        }
    }
    return true;
}

// Indexed by sequence length. Entry 0 only fills the gap, since a length of 0 is turned away
// before the lookup.
constexpr unsigned char kLeadMarkers[7] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// Decodes one sequence from [next, end) with ReadUtf8CodePoint's rules.
std::uint32_t DecodeUtf8(const unsigned char*& next, const unsigned char* end)
{
    if (next == end) {
        return kUtf8Invalid;
    }
    // Consumed before it is judged, so even an invalid lead moves the caller forward.
    const unsigned char lead = *next++;
    const int length = Utf8SequenceLength(lead);
    if (length == 0) {
        return kUtf8Invalid;
    }
    // Removes the length marker, then each further byte adds six bits: 0xE2 0x82 0xAC gives 2,
    // 0x82 and finally 0x20AC.
    std::uint32_t value = lead - kLeadMarkers[length];
    for (int i = 1; i < length; ++i) {
        if (next == end) {
            return kUtf8Invalid;
        }
        value = (value << 6) | (*next++ & 0x3Fu);
    }
    return value;
}

}  // namespace

int Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF are continuation bytes and cannot begin a sequence.
    if (lead < 0xC0) {
        return 0;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    if (lead < 0xFC) {
        return 5;
    }
    if (lead < 0xFE) {
        return 6;
    }
    return 0;
}

int Utf8ExtraBytes(char16_t unit)
{
    if (unit < 0x80) {
        return 0;
    }
    // A 16-bit unit ends at 0xFFFF, so two extra bytes are the most it needs.
    return unit < 0x800 ? 1 : 2;
}

bool WriteUtf8CodePoint(std::streambuf& bytes, std::uint32_t value)
{
    return EncodeUtf8(value, [&bytes](unsigned char byte) {
        return !std::streambuf::traits_type::eq_int_type(bytes.sputc(static_cast<char>(byte)),
                                                         std::streambuf::traits_type::eof());
    });
}

std::uint32_t ReadUtf8CodePoint(std::streambuf& bytes)
{
    using Traits = std::streambuf::traits_type;
    const Traits::int_type first = bytes.sbumpc();
    if (Traits::eq_int_type(first, Traits::eof())) {
        return kUtf8Invalid;
    }
    const unsigned char lead = static_cast<unsigned char>(Traits::to_char_type(first));
    const int length = Utf8SequenceLength(lead);
    if (length == 0) {
        return kUtf8Invalid;
    }
    std::uint32_t value = lead - kLeadMarkers[length];
    for (int i = 1; i < length; ++i) {
        const Traits::int_type next = bytes.sbumpc();
        // A sequence cut off by the end of input gives the same result as an empty stream; its
        // bytes stay consumed.
        if (Traits::eq_int_type(next, Traits::eof())) {
            return kUtf8Invalid;
        }
        value = (value << 6) | (static_cast<unsigned char>(Traits::to_char_type(next)) & 0x3Fu);
    }
    return value;
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string bytes;
    // Exact for ASCII only; other units take two or three bytes and the string may grow.
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        EncodeUtf8(unit, [&bytes](unsigned char byte) {
            bytes.push_back(static_cast<char>(byte));
            return true;
        });
    }
    return bytes;
}

std::u16string Utf8ToWide(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input, as a sequence uses at least one byte and yields at most one unit.
    text.reserve(bytes.size());
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = next + bytes.size();
    while (next != end) {
        const std::uint32_t value = DecodeUtf8(next, end);
        // Invalid sequences are left out without a replacement character, and decoding goes on
        // after the bytes they consumed.
        if (value != kUtf8Invalid) {
            text.push_back(static_cast<char16_t>(value));
        }
    }
    return text;
}
