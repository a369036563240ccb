/*
 * Checks the lookup of interface texts by number and the filling of printf-like patterns. The
 * format cases share one table and one loop, and a failure prints the pattern it came from.
 */
#include <gtest/gtest.h>

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

TEST(UiText, ComesFromTheStringTable)
{
    EXPECT_EQ(UiText(kTextNewEntry), QStringLiteral("새 항목"));
    EXPECT_EQ(UiText(33012), QStringLiteral("서식 있는 텍스트"));
    EXPECT_EQ(UiText(kTextButtonNo), QStringLiteral("아니요"));
    // An id without a text gives an empty string.
    EXPECT_TRUE(UiText(1).isEmpty());
}

// The argument list only refers to its elements, which live as long as the local array of cases,
// so a copy must not outlast that array.
struct FormatCase {
    const char16_t* pattern;
    std::initializer_list<UiTextArgument> arguments;
    const char16_t* expected;
};

TEST(FormatUiText, FillsPlaceholdersInOrder)
{
    // A placeholder without an argument stays in the text, and a surplus argument is dropped.
    const FormatCase cases[] = {
        {u"%s, %d and %1", {u"a", 2, u"c"}, u"a, 2 and c"},
        {u"%d of %d", {-3, 2147483647}, u"-3 of 2147483647"},
        // An argument is inserted as it stands, never read as a pattern.
        {u"\"%s\" %s", {u"%s%d", u"x"}, u"\"%s%d\" x"},
        {u"100%% %s", {u"done"}, u"100% done"},
        {u"%s and %s", {u"one"}, u"one and %s"},
        {u"%x %", {u"unused"}, u"%x %"},
        {u"%", {}, u"%"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatUiText(QString::fromUtf16(c.pattern), c.arguments), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.pattern).toStdString();
    }
}

TEST(CannotOpenFileText, QuotesThePath)
{
    EXPECT_EQ(CannotOpenFileText(QStringLiteral("/a b/c.txt")), QStringLiteral("파일을 열 수 없음 \"/a b/c.txt\"!"));
}

} // namespace
