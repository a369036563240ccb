/*
 * Stores a conversion area's mode, language and style and turns them into a colour, a readable
 * text or a text form for streams. Set and the constructor accept any numbers, so each table
 * lookup goes through InRange first and answers a bad index with black or an empty string. Read is
 * stricter and fails the stream instead. Description joins the results of the three free text
 * functions, while Effective returns a copy and leaves the stored settings alone.
 */
#include "ink/AreaSettings.h"

#include <array>
#include <string_view>

#include "ink/text/NumberText.h"
#include "res/StringTable.h"

namespace {

constexpr int kTextPart = 32953;
constexpr int kDrawingPart = 32954;
constexpr int kIgnorePart = 32955;
constexpr int kShapesPart = 32956;
constexpr int kFormattedTextPart = 33012;

// Indexed by mode like kModeParts, so both tables must keep the same order; mode 5, for example,
// is 0xff707070 here and the single ignore part there.
constexpr std::array<std::uint32_t, AreaSettings::kModeCount> kModeColours = {
    0xff000000, 0xff0082e6, 0xff00ff00, 0xffff8200, 0xffb00000, 0xff707070, 0xff700080, 0xff00a000, 0xffff0000,
};

// The string-table parts of each mode, joined by " + "; 0 ends a list.
constexpr std::array<std::array<int, 3>, AreaSettings::kModeCount> kModeParts = {{
    {kTextPart, 0, 0},
    {kTextPart, kDrawingPart, 0},
    {kTextPart, kDrawingPart, kShapesPart},
    {kDrawingPart, kShapesPart, 0},
    {kDrawingPart, 0, 0},
    {kIgnorePart, 0, 0},
    {kShapesPart, 0, 0},
    {kTextPart, kShapesPart, 0},
    {kFormattedTextPart, 0, 0},
}};

// The ids are neither contiguous nor ascending, so a language index cannot be turned into an id by
// adding an offset.
constexpr std::array<int, AreaSettings::kLanguageCount> kLanguageNames = {
    32957, 32958, 32959, 32960, 32966, 32967, 32969, 32970, 32971, 32972, 32973,
    32974, 32975, 59404, 59405, 59406, 59407, 59400, 59401, 59402, 59403, 32926,
};

constexpr std::array<int, AreaSettings::kStyleCount> kStyleNames = {33006, 33007, 33008};

bool InRange(std::int32_t value, int count)
{
    // The lower bound matters because callers cast to size_t next, which would turn -1 into a huge
    // index.
    return value >= 0 && value < count;
}

}  // namespace

void AreaSettings::Set(std::int32_t areaMode, std::int32_t areaLanguage, std::int32_t areaStyle)
{
    mode = areaMode;
    language = areaLanguage;
    style = areaStyle;
}

std::uint32_t AreaSettings::Colour() const
{
    return InRange(mode, kModeCount) ? kModeColours[static_cast<std::size_t>(mode)] : 0xff000000;
}

std::u16string ModeDescription(int mode)
{
    if (!InRange(mode, AreaSettings::kModeCount)) {
        return {};
    }
    std::u16string text;
    // Mode 2 fills all three slots and has no closing 0, so there the end of the array stops the
    // loop.
    for (const int part : kModeParts[static_cast<std::size_t>(mode)]) {
        if (part == 0) {
            break;
        }
        if (!text.empty()) {
            text += u" + ";
        }
        text += StringTableText(part);
    }
    return text;
}

std::u16string LanguageName(int languageIndex)
{
    return InRange(languageIndex, AreaSettings::kLanguageCount)
               ? StringTableText(kLanguageNames[static_cast<std::size_t>(languageIndex)])
               : std::u16string();
}

std::u16string StyleName(int style)
{
    return InRange(style, AreaSettings::kStyleCount) ? StringTableText(kStyleNames[static_cast<std::size_t>(style)])
                                                     : std::u16string();
}

std::u16string AreaSettings::Description() const
{
    std::u16string text = ModeDescription(mode);
    const std::u16string textPart = StringTableText(kTextPart);
    // The formatted-text part contains the text part too, so mode 8 shows them.
    const std::size_t found = text.find(textPart);
    if (found != std::u16string::npos) {
        // Inserted directly behind the text part, not at the end: parts A + B with A as the text
        // part become "A (language - style) + B".
        text.insert(found + textPart.size(), u" (" + LanguageName(language) + u" - " + StyleName(style) + u")");
    }
    return text;
}

AreaSettings AreaSettings::Effective(const LanguageInstalledTest& isLanguageInstalled) const
{
    // An empty function counts as not installed; calling it would throw.
    if (isLanguageInstalled && isLanguageInstalled(language)) {
        return *this;
    }
    return AreaSettings(kIgnoreMode, 0, 2);
}

void AreaSettings::Read(std::istream& in)
{
    // Values go into locals first, so a failure at any later step leaves the members as they were.
    std::int32_t readMode = 0;
    std::int32_t readLanguage = 0;
    std::int32_t readStyle = 2;
    in >> readMode >> readLanguage;
    if (!in) {
        return;
    }
    // Only the very next character decides: "3 4\n" keeps style 2 and leaves the line feed unread,
    // "3 4 1" reads style 1. Input that stops right after the language fails, since no line end is
    // found.
    const auto next = in.peek();
    if (next != '\n' && next != '\r') {
        in >> readStyle;
    }
    if (!in) {
        return;
    }
    if (!InRange(readMode, kModeCount) || !InRange(readLanguage, kLanguageCount) || !InRange(readStyle, kStyleCount)) {
        in.setstate(std::ios::failbit);
        return;
    }
    Set(readMode, readLanguage, readStyle);
}

void AreaSettings::Write(std::ostream& out) const
{
    WriteInteger(out, mode);
    out << ' ';
    WriteInteger(out, language);
    // Leaving out 2 relies on Read starting from the same default; changing one without the other
    // would alter settings on reload.
    if (style != 2) {
        out << ' ';
        WriteInteger(out, style);
    }
    out << '\n';
}

bool AreaSettings::Equals(const AreaSettings& other) const
{
    return mode == other.mode && language == other.language && style == other.style;
}
