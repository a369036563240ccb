/*
 * Translates between what a user picks for a conversion and the numbers behind it. Page scopes and
 * typed lists become sorted 1-based page numbers, with an empty result for a faulty list.
 * Recognition modes are split into a main choice with three content flags and put together again,
 * so that modes 0 to 8 survive the round trip.
 */
#include "app/conversion/ConversionChoices.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// White space, then at least one digit; the value saturates at INT_MAX.
bool ReadNumber(std::u16string_view text, std::size_t& at, int& number)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    if (at >= text.size() || !IsDigit(text[at]))
        return false;
    long long value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Capping after each digit keeps the next step within long long, however many digits
        // follow.
        value = std::min<long long>(value * 10 + (text[at] - u'0'), INT_MAX);
        ++at;
    }
    number = static_cast<int>(value);
    return true;
}

}  // namespace

std::vector<int> ParsePageList(std::u16string_view text, int pageCount)
{
    std::vector<int> pages;
    std::size_t at = 0;
    for (;;) {
        int first = 0;
        if (!ReadNumber(text, at, first) || first <= 0)
            return {};
        int last = first;
        if (at < text.size() && text[at] == u'-') {
            ++at;
            if (!ReadNumber(text, at, last) || last < first)
                return {};
        }
        // With 5 pages, "3-9;4" adds 3, 4, 5 and then 4; sorting and removing duplicates below
        // leaves 3, 4, 5.
        for (int page = first; page <= std::min(last, pageCount); ++page)
            pages.push_back(page);
        // A trailing ";" does not end here: the loop goes round once more, finds no number and
        // returns the empty list.
        if (at == text.size())
            break;
        if (text[at] != u';')
            return {};
        ++at;
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

std::vector<int> PagesOfScope(PageScope scope, std::u16string_view listText, int currentPage, int pageCount)
{
    std::vector<int> pages;
    switch (scope) {
    case PageScope::Current:
        pages.push_back(currentPage + 1);
        break;
    case PageScope::All:
        for (int page = 1; page <= pageCount; ++page)
            pages.push_back(page);
        break;
    case PageScope::List:
        pages = ParsePageList(listText, pageCount);
        break;
    }
    return pages;
}

// A mode outside 0 to 8 comes out as graphics and text with no kind set, which ModeOf turns into
// 5.
ModeChoice ModeChoiceOf(int mode)
{
    ModeChoice choice;
    choice.choice = mode == 8 ? ModeChoice::kFormattedText
                    : mode == 5 ? ModeChoice::kIgnore
                                : ModeChoice::kGraphicsAndText;
    choice.text = mode == 0 || mode == 1 || mode == 2 || mode == 7;
    choice.shapes = mode == 2 || mode == 3 || mode == 6 || mode == 7;
    choice.drawings = mode == 1 || mode == 2 || mode == 3 || mode == 4;
    return choice;
}

int ModeOf(const ModeChoice& choice)
{
    if (choice.choice == ModeChoice::kFormattedText)
        return 8;
    if (choice.choice != ModeChoice::kGraphicsAndText)
        return 5;
    // Indexed by text, shapes and drawings as bits 0, 1 and 2.
    static constexpr int kModes[8] = {5, 0, 6, 7, 4, 1, 3, 2};
    return kModes[(choice.text ? 1 : 0) | (choice.shapes ? 2 : 0) | (choice.drawings ? 4 : 0)];
}

bool LanguageHasStyles(int language)
{
    return language < 11 || language > 14;
}
