/*
 * Searches and rewrites text one 16-bit unit at a time, leaving the rules for case and spaces to
 * the letter-case functions. NormalizeSpaces ends by calling FoldFullWidthAscii; the other
 * functions work independently.
 */
#include "ink/text/TextUtilities.h"

#include <algorithm>

#include "ink/text/LetterCase.h"

std::ptrdiff_t FindCaseInsensitive(std::u16string_view pattern, std::u16string_view text, std::ptrdiff_t start)
{
    // With signed lengths, a pattern longer than the text simply fails the loop condition instead
    // of wrapping around.
    const std::ptrdiff_t textLength = static_cast<std::ptrdiff_t>(text.size());
    const std::ptrdiff_t patternLength = static_cast<std::ptrdiff_t>(pattern.size());
    for (std::ptrdiff_t p = std::max<std::ptrdiff_t>(start, 0); p + patternLength <= textLength; ++p) {
        std::ptrdiff_t i = patternLength;
        // Compared from the pattern's last unit to its first.
        while (i > 0 && EqualsIgnoreCase(pattern[static_cast<std::size_t>(i - 1)],
                                         text[static_cast<std::size_t>(p + i - 1)])) {
            --i;
        }
        if (i == 0) {
            return p;
        }
    }
    return -1;
}

std::u16string NormalizeSpaces(std::u16string_view text)
{
    std::u16string normalized;
    normalized.reserve(text.size());
    // A space is written only when another unit follows the gap, so a trailing run vanishes, and a
    // leading one is dropped because the result is still empty: "  a \t b " gives "a b".
    bool gapOpen = false;
    for (const char16_t unit : text) {
        if (IsSpaceChar(unit)) {
            gapOpen = true;
            continue;
        }
        if (gapOpen && !normalized.empty()) {
            normalized.push_back(u' ');
        }
        normalized.push_back(unit);
        gapOpen = false;
    }
    FoldFullWidthAscii(normalized);
    return normalized;
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    // An empty pattern would be found at every position and never let the search advance.
    if (from.empty()) {
        return;
    }
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::u16string::npos) {
        text.replace(position, from.size(), to);
        // Without this step, replacing "a" by "aa" would find its own output again without end.
        position += to.size();
    }
}

void FoldFullWidthAscii(std::u16string& text)
{
    for (char16_t& unit : text) {
        if (unit >= 0xFF01 && unit <= 0xFF5E) {
            // U+FF21 minus 0xFEE0 is U+0041, the letter A.
            unit = static_cast<char16_t>(unit - 0xFEE0);
        }
    }
}
