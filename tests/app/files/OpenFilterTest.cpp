/*
 * Checks the filter text of the open dialog, a chain of label and pattern pairs split by bars, and
 * its conversion into Qt's list of name filters. BuildOpenFilter makes the text from a
 * bar-separated list of descriptions and the extensions; ToQtNameFilters takes such a text apart
 * again, so the later tests feed the output of the one into the other.
 */
#include <gtest/gtest.h>

#include "app/files/OpenFilter.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

// The extensions the document opens, in the program's order.
const QStringList kImportable = {
    QStringLiteral("tavlo"), QStringLiteral("pen"), QStringLiteral("pnt"), QStringLiteral("dhw"),
    QStringLiteral("dnd"),   QStringLiteral("dnt"), QStringLiteral("top"), QStringLiteral("irx"),
    QStringLiteral("eli"),   QStringLiteral("nik"), QStringLiteral("pgd"), QStringLiteral("pgc"),
    QStringLiteral("svg"),   QStringLiteral("ps"),  QStringLiteral("npd"), QStringLiteral("ink"),
    QStringLiteral("fpd"),   QStringLiteral("unp")};

TEST(BuildOpenFilter, AllImportableExtensions)
{
    // The first entry joins all extensions, with "; " in the label but a bare ";" in the pattern.
    // One entry per described type follows, and the entry for all files comes last. The npd, ink,
    // fpd and unp types have no entry of their own and appear only in the joined one.
    EXPECT_EQ(
        BuildOpenFilter(UiText(kTextOpenFilterDescriptions), kImportable),
        QStringLiteral("Tavlo 파일 (*.tavlo; *.pen; *.pnt; *.dhw; *.dnd; *.dnt; *.top; *.irx; *.eli; *.nik; *.pgd; "
                       "*.pgc; *.svg; *.ps; *.npd; *.ink; *.fpd; *.unp)|"
                       "*.tavlo;*.pen;*.pnt;*.dhw;*.dnd;*.dnt;*.top;*.irx;*.eli;*.nik;*.pgd;*.pgc;*.svg;*.ps;*.npd;"
                       "*.ink;*.fpd;*.unp|"
                       "Quillora Tavlo 파일 (*.tavlo)|*.tavlo|Logitech PEN 파일 (*.pen)|*.pen|"
                       "Ruvodad NoteTaker 파일 (*.pnt)|*.pnt|ACECAD DigiMemo 파일 (*.dhw)|*.dhw|"
                       "ACECAD e-Book 파일 (*.dnd)|*.dnd|DNT 파일 (*.dnt)|*.dnt|Digital Ink Pad 파일 (*.top)|*.top|"
                       "iRex Notes 파일 (*.irx)|*.irx|EPOS ELI 파일 (*.eli)|*.eli|EPOS NIK 파일 (*.nik)|*.nik|"
                       "Nokia PGD 파일 (*.pgd)|*.pgd|Anoto PGC 파일 (*.pgc)|*.pgc|Anoto SVG 파일 (*.svg)|*.svg|"
                       "IBM Crosspad 파일 (*.ps)|*.ps|모든 파일 (*.*)|*.*||"));
}

TEST(BuildOpenFilter, FewOrNoExtensions)
{
    const QString descriptions = UiText(kTextOpenFilterDescriptions);
    EXPECT_EQ(BuildOpenFilter(descriptions, {QStringLiteral("pen")}),
              QStringLiteral("Tavlo 파일 (*.pen)|*.pen|Logitech PEN 파일 (*.pen)|*.pen|모든 파일 (*.*)|*.*||"));
    // Without extensions the joined entry is dropped too, not left with empty brackets.
    EXPECT_EQ(BuildOpenFilter(descriptions, {}), QStringLiteral("모든 파일 (*.*)|*.*||"));
    // A type without a description still counts in the joined entry.
    EXPECT_EQ(BuildOpenFilter(descriptions, {QStringLiteral("unp")}),
              QStringLiteral("Tavlo 파일 (*.unp)|*.unp|모든 파일 (*.*)|*.*||"));
    // Too few descriptions: no entry of a type whose description is the last one.
    EXPECT_EQ(BuildOpenFilter(QStringLiteral("All|Native|Every"), {QStringLiteral("tavlo"), QStringLiteral("pen")}),
              QStringLiteral("All (*.tavlo; *.pen)|*.tavlo;*.pen|Native (*.tavlo)|*.tavlo|Every (*.*)|*.*||"));
    // Empty descriptions give an empty text, even with all the extensions present.
    EXPECT_EQ(BuildOpenFilter(QStringLiteral("||"), kImportable), QString());
}

TEST(ToQtNameFilters, OneFilterPerEntryWithItsPatterns)
{
    const QString descriptions = UiText(kTextOpenFilterDescriptions);
    // Qt wants the patterns in the brackets split by blanks, so "(*.tavlo; *.pen)" in the label
    // becomes "(*.tavlo *.pen)".
    EXPECT_EQ(ToQtNameFilters(BuildOpenFilter(descriptions, {QStringLiteral("tavlo"), QStringLiteral("pen")})),
              QStringList({QStringLiteral("Tavlo 파일 (*.tavlo *.pen)"), QStringLiteral("Quillora Tavlo 파일 (*.tavlo)"),
                           QStringLiteral("Logitech PEN 파일 (*.pen)"), QStringLiteral("모든 파일 (*.*)")}));
    EXPECT_EQ(ToQtNameFilters(QStringLiteral("RTF (*.rtf)|*.rtf||")), QStringList({QStringLiteral("RTF (*.rtf)")}));
    // A label without brackets gets its patterns added, the blank after the semicolon is not kept
    // as part of a pattern, and one closing bar is enough.
    EXPECT_EQ(ToQtNameFilters(QStringLiteral("Plain|*.txt; *.text|")),
              QStringList({QStringLiteral("Plain (*.txt *.text)")}));
    // An empty text gives an empty list, not a list with one empty filter.
    EXPECT_TRUE(ToQtNameFilters(QString()).isEmpty());
}

} // namespace
