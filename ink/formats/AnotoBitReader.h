#pragma once

#include <cstdint>
#include <istream>

#include "ink/formats/AnotoPrefixCodes.h"

// Byte and bit input for the Anoto pen data. A read past the end of the data
// sets the stream's eof and fail state together; a malformed value sets the
// fail state alone (SetMalformed), which tells a fault from a file cut short.

// The next byte, or -1 at the end of the data.
int ReadAnotoByte(std::istream& in);
// `count` bytes as one big-endian number (count up to 8); 0 at the end.
std::uint64_t ReadAnotoBigEndian(std::istream& in, int count);
// Skips up to `count` bytes, stopping at the end of the data.
void SkipAnotoBytes(std::istream& in, std::uint64_t count);
// The length of opaque data: groups of 7 bits, most significant first, bit
// 0x80 set on every byte but the last. Saturates instead of wrapping.
std::uint64_t ReadAnotoMultiByteLength(std::istream& in);
void SetMalformed(std::istream& in);

// Bits most significant first across bytes. Bytes are taken from the stream
// only when a read needs them, so Restart leaves the stream just after the
// byte that held the last bit read and drops that byte's remaining bits.
class AnotoBitReader {
public:
    explicit AnotoBitReader(std::istream& in) : in_(in) {}

    // A plain field of 1 to 32 bits; 0 at the end of the data.
    std::uint32_t ReadField(int width);
    // One symbol of a prefix code; 0 at the end of the data or on a bad code.
    std::int32_t ReadCode(AnotoCodeTable table);
    void Restart();

private:
    bool TakeByte();

    std::istream& in_;
    std::uint64_t bits_ = 0;  // the low `count_` bits are unread
    int count_ = 0;
};
