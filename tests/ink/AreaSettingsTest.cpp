/*
 * Checks how AreaSettings turns into text and back, what it falls back to when a language is
 * missing, and the colours and Korean texts it yields. The text tests pass values through Write
 * and Read, with ReadSettings as the shared way in; it reports stream failure apart from the
 * result, so a case can demand a failed stream and an untouched value together. The other tests
 * compare computed values with literal ones, and no state passes between tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "ink/AreaSettings.h"
#include "ink/text/NumberText.h"
#include "support/CommaDecimalLocale.h"

namespace {

// The default start value has style 1, so text without a style must actively set style 2; a field
// left alone would show as 1.
AreaSettings ReadSettings(const std::string& text, bool* ok, AreaSettings start = AreaSettings(7, 7, 1))
{
    std::istringstream in(text);
    ImbueClassic(in);
    start.Read(in);
    *ok = !in.fail();
    return start;
}

TEST(AreaSettingsText, StyleIsWrittenOnlyWhenNotNatural)
{
    struct Case {
        AreaSettings settings;
        std::string text;
    };
    const Case cases[] = {
        {AreaSettings(), "0 0\n"},
        {AreaSettings(8, 14, 0), "8 14 0\n"},
        {AreaSettings(2, 21, 2), "2 21\n"},
        {AreaSettings(5, 3, 1), "5 3 1\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        c.settings.Write(out);
        EXPECT_EQ(out.str(), c.text);
        bool ok = false;
        // The line "2 21" must come back with style 2, so leaving the style out loses nothing.
        EXPECT_EQ(ReadSettings(c.text, &ok), c.settings) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
}

TEST(AreaSettingsText, ReadCases)
{
    const AreaSettings unchanged(7, 7, 1);
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        AreaSettings expected;
    };
    // The character after the language decides: LF or CR means style 2, while a space means that a
    // style number follows. Looking for that number also crosses line ends, so "2 3 \n1\n" gives
    // style 1. Text that stops right after the language fails, because the line end is part of the
    // format.
    const Case cases[] = {
        {"two numbers then LF", "2 3\n", true, AreaSettings(2, 3, 2)},
        {"two numbers then CR LF", "2 3\r\n", true, AreaSettings(2, 3, 2)},
        {"style given", "2 3 0\n", true, AreaSettings(2, 3, 0)},
        {"a trailing space takes the style from the next line", "2 3 \n1\n", true, AreaSettings(2, 3, 1)},
        {"mode 9", "9 0\n", false, unchanged},
        {"mode -1", "-1 0\n", false, unchanged},
        {"language 22", "0 22\n", false, unchanged},
        {"style 3", "0 0 3\n", false, unchanged},
        {"style -1", "0 0 -1\n", false, unchanged},
        {"not a number", "a 0\n", false, unchanged},
        {"mode beyond int32", "4294967296 0\n", false, unchanged},
        {"ends after the language", "0 0", false, unchanged},
        {"trailing space at the end", "0 0 ", false, unchanged},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(ReadSettings(c.text, &ok, unchanged), c.expected) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
    }
}

TEST(AreaSettingsText, WritingIgnoresTheProcessLocale)
{
    // Must come before the stream, because a stream takes the global locale when it is
    // constructed.
    const ScopedCommaDecimalLocale commaDecimal;
    std::ostringstream out;
    AreaSettings(8, 14, 0).Write(out);
    EXPECT_EQ(out.str(), "8 14 0\n");
}

TEST(AreaSettingsEffective, AnUninstalledLanguageIsIgnoredButTheSettingsStay)
{
    const std::set<int> installed = {0, 3};
    const LanguageInstalledTest isInstalled = [&](int index) { return installed.count(index) > 0; };
    struct Case {
        AreaSettings stored;
        AreaSettings effective;
    };
    // A missing language gives mode 5, language 0, style 2: 14 is not in {0, 3}, so (8, 14, 0)
    // becomes (5, 0, 2). Language 3 is installed, so its settings pass through unchanged.
    const Case cases[] = {
        {AreaSettings(2, 3, 1), AreaSettings(2, 3, 1)},
        {AreaSettings(8, 14, 0), AreaSettings(5, 0, 2)},
        {AreaSettings(4, 21, 2), AreaSettings(5, 0, 2)},
        {AreaSettings(), AreaSettings()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored.Effective(isInstalled), c.effective);
    }
    // A settings line of a language that is not installed reads as it was written.
    bool ok = false;
    const AreaSettings read = ReadSettings("8 14 0\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read, AreaSettings(8, 14, 0));
    // Without a test function even language 0 counts as missing.
    EXPECT_EQ(AreaSettings(2, 0, 2).Effective(nullptr), AreaSettings(5, 0, 2));
}

TEST(AreaSettingsColour, EachModeHasItsColour)
{
    const std::uint32_t expected[] = {0xff000000, 0xff0082e6, 0xff00ff00, 0xffff8200, 0xffb00000,
                                      0xff707070, 0xff700080, 0xff00a000, 0xffff0000};
    for (int mode = 0; mode < 9; ++mode) {
        EXPECT_EQ(AreaSettings(mode, 0, 2).Colour(), expected[mode]) << mode;
    }
}

TEST(AreaSettingsTexts, DescriptionsAreTheExactKoreanTexts)
{
    struct Case {
        AreaSettings settings;
        std::u16string description;
    };
    // Modes 3 to 6 leave language and style out, so (3, 5, 1) names neither. Mode 9 is out of
    // range and gives an empty text.
    const Case cases[] = {
        {AreaSettings(0, 0, 2), u"텍스트 (영어 - 영국 - 자연스런 필체)"},
        {AreaSettings(1, 10, 0), u"텍스트 (영어 - 미국 - 대문자) + 자유형 그림"},
        {AreaSettings(2, 0, 2), u"텍스트 (영어 - 영국 - 자연스런 필체) + 자유형 그림 + 도형"},
        {AreaSettings(3, 5, 1), u"자유형 그림 + 도형"},
        {AreaSettings(4, 5, 1), u"자유형 그림"},
        {AreaSettings(5, 14, 1), u"무시"},
        {AreaSettings(6, 0, 2), u"도형"},
        {AreaSettings(7, 21, 1), u"텍스트 (포르투칼어 - 브라질 - 활자체) + 도형"},
        {AreaSettings(8, 13, 2), u"서식 있는 텍스트 (중국어 - 번체 - 자연스런 필체)"},
        {AreaSettings(9, 0, 2), u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.settings.Description(), c.description) << c.settings.mode;
    }
}

TEST(AreaSettingsTexts, NamesAreEmptyOutsideTheirRanges)
{
    EXPECT_EQ(LanguageName(6), u"포르투칼어");
    EXPECT_EQ(LanguageName(17), u"그리스어");
    EXPECT_EQ(StyleName(1), u"활자체");
    for (const int bad : {-1, 22, 1 << 30}) {
        EXPECT_EQ(LanguageName(bad), u"") << bad;
    }
    for (const int bad : {-1, 3}) {
        EXPECT_EQ(StyleName(bad), u"") << bad;
        // The products are -9 and 27, both outside modes 0 to 8.
        EXPECT_EQ(ModeDescription(bad * 9), u"") << bad;
    }
}

}  // namespace
