#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The packing of a pen file's stroke layers: Base64 text of zlib data.

// Standard Base64 ("+", "/", "=" padding). The text must be non-empty, a
// multiple of 4 long and wholly of the alphabet (no blanks, no line ends);
// otherwise false and `bytes` is left empty.
bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes);

// zlib's uncompress into `out`, whose size is the expected inflated size.
// True only when zlib reports success (the data fitted and was whole).
bool InflateBuffer(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& out);

// The largest inflated size that `compressedSize` bytes of zlib data can
// declare honestly: zlib's densest ratio, with room for the stream's header.
std::uint64_t LargestInflatedSize(std::uint64_t compressedSize);
