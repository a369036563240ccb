/*
 * Converts between UTF-8 bytes and 16-bit units, one whole sequence at a time. The do_ overrides
 * ignore the state argument and forward to In, Out and Length, so a stream runs the same code as a
 * direct call. Nothing of a cut sequence is remembered between calls: it is left unconsumed, and
 * the caller has to offer its bytes again with more behind them.
 */
#include "ink/text/Utf8Codecvt.h"

#include <cstdint>

#include "ink/text/Utf8.h"

namespace {

// Indexed by sequence length; subtracting the entry leaves the value bits of the lead byte. Entry
// 0 is a filler, since In returns before it would use length 0.
constexpr unsigned char kLeadMarkers[7] = {0, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
constexpr unsigned char kOutLeadMarkers[3] = {0x00, 0xC0, 0xE0};

bool IsContinuation(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

}  // namespace

Utf8Codecvt::result Utf8Codecvt::In(const char* from, const char* fromEnd, const char*& fromNext, char16_t* to,
                                    char16_t* toEnd, char16_t*& toNext) const
{
    fromNext = from;
    toNext = to;
    while (fromNext != fromEnd && toNext != toEnd) {
        const unsigned char lead = static_cast<unsigned char>(*fromNext);
        const int length = Utf8SequenceLength(lead);
        if (length == 0) {
            return error;
        }
        std::uint16_t value = static_cast<std::uint16_t>(lead - kLeadMarkers[length]);
        const char* next = fromNext + 1;
        for (int i = 1; i < length; ++i) {
            if (next == fromEnd) {
                // The rest of the sequence comes with the next block of bytes.
                return partial;
            }
            const unsigned char byte = static_cast<unsigned char>(*next);
            if (!IsContinuation(byte)) {
                // The bytes of the broken sequence before this one count as consumed, and no unit
                // is stored for them.
                fromNext = next;
                return error;
            }
            // Each byte adds six bits: E2 82 AC gives 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44
            // = 0x20AC. The cast drops what exceeds 16 bits.
            value = static_cast<std::uint16_t>(value * 64 + (byte - 0x80));
            ++next;
        }
        *toNext++ = static_cast<char16_t>(value);
        fromNext = next;
    }
    return fromNext == fromEnd ? ok : partial;
}

Utf8Codecvt::result Utf8Codecvt::Out(const char16_t* from, const char16_t* fromEnd, const char16_t*& fromNext,
                                     char* to, char* toEnd, char*& toNext) const
{
    fromNext = from;
    toNext = to;
    while (fromNext != fromEnd && toNext != toEnd) {
        const char16_t unit = *fromNext;
        const int extra = Utf8ExtraBytes(unit);
        // Checked before the first byte is stored, so the output never ends in half a sequence.
        if (toEnd - toNext < extra + 1) {
            return partial;
        }
        *toNext++ = static_cast<char>(kOutLeadMarkers[extra] + (unit >> (6 * extra)));
        // For 0x20AC the lead is 0xE0 + 2, then shifts 6 and 0 give 0x82 and 0xAC. With no extra
        // bytes the shift starts at -6 and the loop is skipped.
        for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6) {
            *toNext++ = static_cast<char>(0x80 | ((unit >> shift) & 0x3F));
        }
        ++fromNext;
    }
    return fromNext == fromEnd ? ok : partial;
}

int Utf8Codecvt::Length(const char* from, const char* end, std::size_t maxUnits) const
{
    const char* next = from;
    for (std::size_t units = 0; units < maxUnits && next != end; ++units) {
        int length = Utf8SequenceLength(static_cast<unsigned char>(*next));
        if (length == 0) {
            length = 1;
        }
        // A cut sequence is not counted: 41 E2 82 gives 1.
        if (end - next < length) {
            break;
        }
        next += length;
    }
    return static_cast<int>(next - from);
}

Utf8Codecvt::result Utf8Codecvt::do_in(state_type&, const char* from, const char* fromEnd, const char*& fromNext,
                                       char16_t* to, char16_t* toEnd, char16_t*& toNext) const
{
    return In(from, fromEnd, fromNext, to, toEnd, toNext);
}

Utf8Codecvt::result Utf8Codecvt::do_out(state_type&, const char16_t* from, const char16_t* fromEnd,
                                        const char16_t*& fromNext, char* to, char* toEnd, char*& toNext) const
{
    return Out(from, fromEnd, fromNext, to, toEnd, toNext);
}

Utf8Codecvt::result Utf8Codecvt::do_unshift(state_type&, char* to, char*, char*& toNext) const
{
    toNext = to;
    return noconv;
}

int Utf8Codecvt::do_length(state_type&, const char* from, const char* end, std::size_t maxUnits) const
{
    return Length(from, end, maxUnits);
}
