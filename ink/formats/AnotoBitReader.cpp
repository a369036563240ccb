/*
 * Reads bytes, big-endian numbers, zero-terminated strings and 7-bit lengths from a stream.
 * Failures are reported through the stream's state, so a returned 0 or empty text means something
 * only after the state has been checked.
 */
#include "ink/formats/AnotoBitReader.h"

#include <limits>
#include <streambuf>

namespace {

void SetEnded(std::istream& in) { in.setstate(std::ios::eofbit | std::ios::failbit); }

}  // namespace

int ReadAnotoByte(std::istream& in)
{
    if (!in.good()) {
        return -1;
    }
    // Reading the buffer directly leaves the stream's state alone, so the end has to be recorded
    // by hand.
    const std::istream::int_type byte = in.rdbuf()->sbumpc();
    if (std::istream::traits_type::eq_int_type(byte, std::istream::traits_type::eof())) {
        SetEnded(in);
        return -1;
    }
    // The mask keeps bytes from 0x80 up positive, apart from the -1 for the end.
    return static_cast<int>(std::istream::traits_type::to_char_type(byte)) & 0xff;
}

std::uint64_t ReadAnotoBigEndian(std::istream& in, int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int byte = ReadAnotoByte(in);
        if (byte < 0) {
            return 0;
        }
        value = (value << 8) | static_cast<std::uint64_t>(byte);
    }
    return value;
}

std::string ReadAnotoString(std::istream& in)
{
    std::string text;
    if (in.good()) {
        std::getline(in, text, '\0');
        // Text without its closing zero sets only eofbit in getline; SetEnded adds the failure.
        if (in.eof()) {
            SetEnded(in);
        }
    }
    return text;
}

void SkipAnotoString(std::istream& in)
{
    if (in.good()) {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\0');
        if (in.eof()) {
            SetEnded(in);
        }
    }
}

void SkipAnotoBytes(std::istream& in, std::uint64_t count)
{
    if (!in.good() || count == 0) {
        return;
    }
    // ignore treats the largest streamsize as "no limit", hence one less.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max() - 1);
    in.ignore(static_cast<std::streamsize>(count < kLargest ? count : kLargest));
    if (in.eof()) {
        SetEnded(in);
    }
}

std::uint64_t ReadAnotoMultiByteLength(std::istream& in)
{
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t length = 0;
    for (;;) {
        const int byte = ReadAnotoByte(in);
        if (byte < 0) {
            return 0;
        }
        // The bytes 0x81 0x05 give (1 << 7) | 5 = 133. Once saturated, the value stays at the
        // maximum while the remaining bytes are still consumed.
        length = length > (kLargest >> 7) ? kLargest : (length << 7) | static_cast<std::uint64_t>(byte & 0x7f);
        if ((byte & 0x80) == 0) {
            return length;
        }
    }
}

void SetAnotoMalformed(std::istream& in) { in.setstate(std::ios::failbit); }
