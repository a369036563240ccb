#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small operations on recognised and stored text (16-bit units).

// The first position p >= start at which the pattern matches the text unit by
// unit under EqualsIgnoreCase; -1 when there is none. An empty pattern is found
// at `start` when start <= text length.
std::ptrdiff_t FindCaseInsensitive(std::u16string_view pattern, std::u16string_view text, std::ptrdiff_t start);

// Leading and trailing runs of IsSpaceChar units removed, every inner run one
// space U+0020, then full-width ASCII folded.
std::u16string NormalizeSpaces(std::u16string_view text);

// Replaces every `from` by `to`, searching on after each inserted text, so the
// inserted text is never searched again. An empty `from` changes nothing.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to);

// U+FF01..U+FF5E become U+0021..U+007E; the full-width space U+3000 stays.
void FoldFullWidthAscii(std::u16string& text);
