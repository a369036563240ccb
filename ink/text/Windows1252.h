#pragma once

#include <string>

// Windows-1252, the 8-bit text of older files, of the canvas' 8-bit text forms
// and of the mail body. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to 0xFFFF.

char16_t Cp1252ToWideChar(unsigned char byte);

// Full-width ASCII (U+FF01..U+FF5E) folds to 0x21..0x7E; any other unit gives the
// highest byte whose entry equals it, or -1 when none does.
int WideCharToCp1252(char16_t unit);

std::u16string AnsiToWide(const std::string& bytes);
// A unit without a byte is stored as 0xFF.
std::string WideToAnsi(const std::u16string& text);
bool IsAnsiRepresentable(const std::u16string& text);
