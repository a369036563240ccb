#pragma once

#include <string>

// The list labels a line can start with, by style 0..26: 0 no label, 1..9
// bullets and arrows, 10..26 numbered (circled digits, numbers, letters,
// roman numerals, each with its punctuation).
constexpr int kListStyleCount = 27;
constexpr int kFirstNumberedListStyle = 10;

// The label of the style at the (0-based) index; empty when the style or the
// index is out of range. Unnumbered styles ignore the index.
std::u16string ListLabel(int style, int index);
