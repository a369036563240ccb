#pragma once

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

#include "ink/formats/AnotoPrefixCodes.h"

// Byte and bit input for the Anoto pen data. A read past the end of the data
// sets the stream's eof and fail state together; a malformed value sets the
// fail state alone (SetAnotoMalformed), which tells a fault from a file cut short.

// The next byte, or -1 at the end of the data.
int ReadAnotoByte(std::istream& in);
// `count` bytes as one big-endian number (count up to 8); 0 at the end.
std::uint64_t ReadAnotoBigEndian(std::istream& in, int count);
// Up to and including the next zero byte; the text before it.
std::string ReadAnotoString(std::istream& in);
void SkipAnotoString(std::istream& in);
// Skips up to `count` bytes, stopping at the end of the data.
void SkipAnotoBytes(std::istream& in, std::uint64_t count);
// The length of opaque data: groups of 7 bits, most significant first, bit
// 0x80 set on every byte but the last. Saturates instead of wrapping.
std::uint64_t ReadAnotoMultiByteLength(std::istream& in);
void SetAnotoMalformed(std::istream& in);

// Bits most significant first across bytes. Bytes are taken from the stream
// only when a read needs them, so a stroke's reader leaves the stream just
// after the byte that held its last bit, and that byte's remaining bits are
// dropped with the reader.
class AnotoBitReader {
public:
    explicit AnotoBitReader(std::istream& in) : in_(in), buffer_(*in.rdbuf()) {}

    // A plain field of 1 to 32 bits; 0 at the end of the data.
    std::uint32_t ReadField(int width)
    {
        while (count_ < width) {
            if (!TakeByte()) {
                return 0;
            }
        }
        count_ -= width;
        return static_cast<std::uint32_t>((bits_ >> count_) & ((std::uint64_t{1} << width) - 1));
    }

    // One symbol of a prefix code; 0 at the end of the data.
    std::int32_t ReadCode(const AnotoCodeLookup& table)
    {
        for (;;) {
            const AnotoCodeMatch match = table.Match(bits_, count_);
            if (match.length > 0) {
                count_ -= match.length;
                return match.symbol;
            }
            if (count_ >= table.MaxLength()) {
                SetAnotoMalformed(in_);  // a gap in the code; complete tables have none
                return 0;
            }
            if (!TakeByte()) {
                return 0;
            }
        }
    }

private:
    bool TakeByte()
    {
        if (!in_.good()) {
            return false;
        }
        const std::istream::int_type byte = buffer_.sbumpc();
        if (std::istream::traits_type::eq_int_type(byte, std::istream::traits_type::eof())) {
            in_.setstate(std::ios::eofbit | std::ios::failbit);
            return false;
        }
        bits_ = (bits_ << 8) | (static_cast<std::uint64_t>(byte) & 0xff);
        count_ += 8;
        return true;
    }

    std::istream& in_;
    std::streambuf& buffer_;
    std::uint64_t bits_ = 0;  // the low `count_` bits are unread
    int count_ = 0;
};
