/*
 * Builds the text of a list label from a style number and a position. One switch picks the style:
 * bullets and arrows are fixed strings, while most numbered styles combine a helper for the
 * counting part with one that adds the punctuation. The counting helpers return empty text for an
 * index they cannot show, and the punctuation helpers pass that emptiness on, so a bare bracket or
 * full stop is never returned as a label.
 */
#include "recognition/ListLabel.h"

#include <array>
#include <string_view>

namespace {

constexpr int kLargestNumberIndex = 98;  // labels go up to 99
constexpr int kLargestLetterIndex = 25;
constexpr int kLargestCircledIndex = 8;

// The full stops are part of the entries, so Roman adds nothing; the array length sets its upper
// limit, index 11 being xii.
constexpr std::array<std::u16string_view, 12> kLowerRoman = {u"i.",  u"ii.",  u"iii.", u"iv.", u"v.",  u"vi.",
                                                              u"vii.", u"viii.", u"ix.", u"x.",  u"xi.", u"xii."};
constexpr std::array<std::u16string_view, 12> kUpperRoman = {u"I.",  u"II.",  u"III.", u"IV.", u"V.",  u"VI.",
                                                              u"VII.", u"VIII.", u"IX.", u"X.",  u"XI.", u"XII."};

std::u16string Number(int index)
{
    if (index < 0 || index > kLargestNumberIndex) {
        return {};
    }
    std::u16string text;
    // Index 0 shows as 1 and index 9 as 10. The limit of 98 keeps n within two digits, which is
    // all the code below writes.
    const int n = index + 1;
    if (n >= 10) {
        text.push_back(static_cast<char16_t>(u'0' + n / 10));
    }
    text.push_back(static_cast<char16_t>(u'0' + n % 10));
    return text;
}

std::u16string Letter(char16_t first, int index)
{
    if (index < 0 || index > kLargestLetterIndex) {
        return {};
    }
    // The letters are consecutive in UTF-16, so u'a' with index 2 gives c and with index 25 gives
    // z.
    return std::u16string(1, static_cast<char16_t>(first + index));
}

// The numbered part followed by the punctuation; empty when the index is out of range.
std::u16string Followed(const std::u16string& numbered, std::u16string_view after)
{
    return numbered.empty() ? std::u16string() : numbered + std::u16string(after);
}

std::u16string Enclosed(const std::u16string& numbered)
{
    return numbered.empty() ? std::u16string() : u"(" + numbered + u")";
}

std::u16string Roman(const std::array<std::u16string_view, 12>& labels, int index)
{
    if (index < 0 || index >= static_cast<int>(labels.size())) {
        return {};
    }
    return std::u16string(labels[static_cast<std::size_t>(index)]);
}

}  // namespace

std::u16string ListLabel(int style, int index)
{
    switch (style) {
    case 1: return u"-";
    case 2: return u"+";
    case 3: return u"*";
    case 4: return u">";
    case 5: return u"\u2022";
    case 6: return u"\u2192";
    case 7: return u"\u21D2";
    case 8: return u"\u2713";
    case 9: return u"\u21B3";
    case 10:
        if (index < 0 || index > kLargestCircledIndex) {
            return {};
        }
        // The circled digits are consecutive too: index 0 is U+2460, circled 1, and index 8 is
        // U+2468, circled 9.
        return std::u16string(1, static_cast<char16_t>(u'\u2460' + index));
    case 11: return Followed(Number(index), u"-");
    case 12: return Followed(Number(index), u".");
    case 13: return Followed(Number(index), u")");
    case 14: return Followed(Letter(u'a', index), u"-");
    case 15: return Followed(Letter(u'a', index), u".");
    case 16: return Followed(Letter(u'a', index), u")");
    case 17: return Followed(Letter(u'A', index), u"-");
    case 18: return Followed(Letter(u'A', index), u".");
    case 19: return Followed(Letter(u'A', index), u")");
    case 20: return Roman(kLowerRoman, index);
    case 21: return Roman(kUpperRoman, index);
    case 22: return Enclosed(Letter(u'a', index));
    case 23: return Followed(Letter(u'a', index), u".)");
    case 24: return Followed(Letter(u'A', index), u".)");
    case 25: return Enclosed(Number(index));
    case 26: return Followed(Number(index), u".)");
    default: return {};  // 0 and styles out of range
    }
}
