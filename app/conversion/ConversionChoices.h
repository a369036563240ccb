#pragma once

#include <string_view>
#include <vector>

#include "ink/AreaSettings.h"

// The pages a conversion covers: the current page, all pages, or a list.
enum class PageScope { Current = 0, All = 1, List = 2 };

// Reads a page list such as "1;5-8;14" into the 1-based pages it names that
// the document has, ascending and without duplicates. Items are separated by
// ";", white space may stand only before a number, and any fault (an empty
// item, a trailing ";", a number of 0, a range running backwards, another
// character) makes the whole list empty. Numbers saturate and ranges are cut
// to the page count first, so no list costs more than one step per page.
std::vector<int> ParsePageList(std::u16string_view text, int pageCount);

// The pages of the scope; currentPage is 0-based.
std::vector<int> PagesOfScope(PageScope scope, std::u16string_view listText, int currentPage, int pageCount);

// How the dialogs show a mode: formatted text, graphics and text with its
// content kinds, or ignore.
struct ModeChoice {
    static constexpr int kFormattedText = 0;
    static constexpr int kGraphicsAndText = 1;
    static constexpr int kIgnore = 2;

    int choice = kFormattedText;
    bool text = true;
    bool shapes = true;
    bool drawings = true;
};

ModeChoice ModeChoiceOf(int mode);
// The mode of the choice; graphics and text with no kind checked ignores.
int ModeOf(const ModeChoice& choice);

// Whether the writing style can be chosen for the language (not for Japanese,
// Chinese or Korean).
bool LanguageHasStyles(int language);
