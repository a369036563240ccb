/*
 * Builds fixed-width integers from stream bytes and provides the skip, signature and end checks
 * that record readers put between them.
 */
#include "ink/formats/BinaryFields.h"

#include <limits>

#include "ink/FileUtilities.h"

std::uint32_t ReadUInt32LE(std::istream& in)
{
    // Separate statements fix the read order, which the operands of a single expression would not.
    const std::uint32_t low = ReadUInt16LE(in);
    const std::uint32_t high = ReadUInt16LE(in);
    return low | (high << 16);
}

std::int16_t ReadInt16LE(std::istream& in) { return static_cast<std::int16_t>(ReadUInt16LE(in)); }

std::uint16_t ReadUInt16BE(std::istream& in)
{
    const int high = in.get();
    const int low = in.get();
    return static_cast<std::uint16_t>(((high & 0xFF) << 8) | (low & 0xFF));
}

std::int16_t ReadInt16BE(std::istream& in) { return static_cast<std::int16_t>(ReadUInt16BE(in)); }

void SkipBytes(std::istream& in, std::uint64_t count)
{
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max());
    while (count > 0 && in.good()) {
        const std::uint64_t step = count < kLargest ? count : kLargest;
        in.ignore(static_cast<std::streamsize>(step));
        // ignore sets only eofbit when it runs short, so failbit is added here.
        if (static_cast<std::uint64_t>(in.gcount()) < step) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
        }
        count -= step;
    }
}

bool ReadSignature(std::istream& in, std::string_view expected)
{
    bool same = true;
    for (const char ch : expected) {
        // get returns 0 to 255, so a possibly negative char must be converted before comparing. A
        // mismatch doesn't stop the loop, which keeps consuming.
        if (in.get() != static_cast<unsigned char>(ch)) {
            same = false;
        }
        if (!in.good()) {
            return false;
        }
    }
    return same;
}

bool AtCleanEnd(std::istream& in)
{
    // Finding the end sets eofbit, so a second call returns false.
    return in.good() && in.peek() == std::char_traits<char>::eof();
}
