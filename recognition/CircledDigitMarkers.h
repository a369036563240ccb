#pragma once

#include <string>

// The engine writes a circled digit as U+F0000 (DB80 DC00), the digit, U+F0001
// (DB80 DC01); each such five-unit sequence for the digits 1 to 9 becomes the
// single circled digit U+2460..U+2468. Every other text stays.
void ReplaceCircledDigitMarkers(std::u16string& text);
