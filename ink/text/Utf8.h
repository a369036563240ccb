#pragma once

#include <cstdint>
#include <streambuf>
#include <string>
#include <string_view>

// UTF-8 in the 1 to 6 byte form (RFC 2279) between byte strings and 16-bit text.
// Every unit is one character here: a surrogate half is encoded as its own
// 3-byte sequence, and a decoded value above 0xFFFF keeps its low 16 bits (our
// own writers never produce one).

// The value ReadUtf8CodePoint gives when it cannot decode.
inline constexpr std::uint32_t kUtf8Invalid = 0xFFFF;

// The length of the sequence a lead byte starts (1 to 6); 0 for a continuation
// byte (10xxxxxx), 0xFE and 0xFF, which start none.
int Utf8SequenceLength(unsigned char lead);

// The number of continuation bytes a 16-bit unit is written with (0, 1 or 2).
int Utf8ExtraBytes(char16_t unit);

// Appends the shortest sequence for the value; false when the buffer refuses a byte.
bool WriteUtf8CodePoint(std::streambuf& bytes, std::uint32_t value);

// Takes one sequence and returns its value. Gives kUtf8Invalid when no byte is
// left, when the lead byte starts no sequence (only that byte is taken) or when
// the bytes run out inside the sequence. Continuation bytes are taken as they
// come; only their low six bits are used.
std::uint32_t ReadUtf8CodePoint(std::streambuf& bytes);

// Every unit as 1 to 3 bytes.
std::string WideToUtf8(std::u16string_view text);

// Decodes with ReadUtf8CodePoint's rules; what cannot be decoded is dropped.
std::u16string Utf8ToWide(std::string_view bytes);
