#pragma once

#include <cstdint>
#include <string_view>

// The hexadecimal digits at the start of the text (either case, up to the
// first other character) as a number; more than eight digits keep the low 32
// bits. 0 when the text starts with no digit.
std::uint32_t ParseHexDigits(std::string_view text);
