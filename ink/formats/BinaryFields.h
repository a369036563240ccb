#pragma once

#include <cstdint>
#include <istream>
#include <string_view>

// Little helpers for the binary device formats. Each reads its bytes one by
// one from the (buffered) stream; at the end of the stream the value is
// meaningless and the stream's state says so, so callers test the state once
// per structure rather than per field.

// 0 to 255, or -1 at the end of the stream.
inline int ReadByte(std::istream& in)
{
    const int value = in.get();
    return value == std::char_traits<char>::eof() ? -1 : value;
}

std::uint32_t ReadUInt32LE(std::istream& in);
std::int16_t ReadInt16LE(std::istream& in);
std::uint16_t ReadUInt16BE(std::istream& in);
std::int16_t ReadInt16BE(std::istream& in);

// Reads and drops `count` bytes; a stream that ends first gets its end state.
void SkipBytes(std::istream& in, std::uint64_t count);

// True when the next bytes equal `expected` (they are consumed either way).
bool ReadSignature(std::istream& in, std::string_view expected);

// True when the stream is good and holds no further byte: a clean end at a
// record boundary.
bool AtCleanEnd(std::istream& in);
