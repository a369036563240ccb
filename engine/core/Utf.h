#pragma once

#include <string>
#include <string_view>

namespace engine {

// Invalid sequences become U+FFFD; neither direction throws.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Simple one-to-one case mapping of the Latin, Greek and Cyrillic letters the
// word lists use; other units are unchanged.
char16_t ToLowerUnit(char16_t unit);
char16_t ToUpperUnit(char16_t unit);
std::u16string ToLower(std::u16string_view text);
std::u16string ToUpper(std::u16string_view text);

}  // namespace engine
