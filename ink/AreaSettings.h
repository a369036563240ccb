#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

// Whether the recognition resources of a language index are installed. The ink
// model does not know where they live; the caller passes the test (the
// recognition's IsLanguageInstalled, or a fake in tests).
using LanguageInstalledTest = std::function<bool(int languageIndex)>;

// How a conversion area is converted: what to look for (mode), in which
// recognition language and for which handwriting style. Also the type of the
// global settings that apply outside every area.
struct AreaSettings {
    static constexpr int kModeCount = 9;      // 0 text ... 5 ignore ... 8 formatted text
    static constexpr int kLanguageCount = 22;
    static constexpr int kStyleCount = 3;     // 0 uppercase, 1 print, 2 natural
    static constexpr int kIgnoreMode = 5;
    static constexpr int kFormattedTextMode = 8;

    std::int32_t mode = 0;
    std::int32_t language = 0;
    std::int32_t style = 2;

    AreaSettings() = default;
    AreaSettings(std::int32_t areaMode, std::int32_t areaLanguage, std::int32_t areaStyle)
        : mode(areaMode), language(areaLanguage), style(areaStyle)
    {
    }

    void Set(std::int32_t areaMode, std::int32_t areaLanguage, std::int32_t areaStyle);

    // The ARGB frame and ink colour of the mode; opaque black for a mode outside 0..8.
    std::uint32_t Colour() const;
    // The mode's text; for modes that look for text, the language and style follow
    // the first "text" part in parentheses.
    std::u16string Description() const;

    // The settings the conversion uses: these, or (5, 0, 2) when the language is
    // not installed here, so such strokes are left unconverted. The stored settings
    // stay as the user made them, so saving on a machine without the language
    // keeps them.
    AreaSettings Effective(const LanguageInstalledTest& isLanguageInstalled) const;

    // Text form: "mode language" and " style" only when the style is not 2, then a
    // line feed. Reading takes the style unless a line end follows the language
    // (white space, line ends included, is skipped before it). A value out of
    // range sets the fail state and leaves the settings unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    bool Equals(const AreaSettings& other) const;
    bool Differs(const AreaSettings& other) const { return !Equals(other); }

    friend bool operator==(const AreaSettings& a, const AreaSettings& b) { return a.Equals(b); }
};

// The texts of the area settings, from the string table. Empty for values
// outside the ranges.
std::u16string ModeDescription(int mode);
std::u16string LanguageName(int languageIndex);
std::u16string StyleName(int style);
