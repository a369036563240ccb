/*
 * Sends documents through WriteRtfDocument and ReadRtfDocument and checks what survives. One test
 * compares contents and formats, one demands stable bytes over repeated cycles, one pins the exact
 * output for a small document, and one starts from RTF with a legacy charset.
 */
#include <gtest/gtest.h>

#include <string>

#include <QTextDocument>

#include "app/richtext/RtfDocumentWriter.h"
#include "editor/EditorTestDocument.h"
#include "richtext/RichTextDescription.h"

namespace {

TEST(RtfRoundTrip, KeepsTextAndEveryFormat)
{
    QTextDocument original;
    FillWithEveryFormat(original);
    const std::string rtf = WriteRtfDocument(original);

    QTextDocument read;
    ReadRtfDocument(rtf, read);
    EXPECT_EQ(read.toRawText(), original.toRawText());
    // The description contains neither font names nor the identity of lists, so both are checked
    // separately below.
    EXPECT_EQ(DescribeDocument(read),
              "c:[b12pt]\xED\x95\x9C\xEA\xB8\x80 [19.5pt#ff0000]\xF0\x9F\x98\x80>x|y\n"
              "r:[ius12ptbg#ffff00]a\\b{c}\n"
              "l*:[12pt]first bullet\n"
              "l*:[12pt]second bullet\n"
              "j:[12pt]justified\n"
              "l:\n");
    const QTextBlock mixed = read.begin().next();
    EXPECT_EQ(mixed.begin().fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Courier New")});
    EXPECT_EQ(mixed.next().textList(), mixed.next().next().textList());
}

TEST(RtfRoundTrip, ThreeCyclesGiveIdenticalBytes)
{
    QTextDocument original;
    FillWithEveryFormat(original);
    std::string bytes = WriteRtfDocument(original);
    for (int cycle = 0; cycle < 3; ++cycle) {
        QTextDocument read;
        // The default font reaches the output, as \f0 and as the size of runs without one, so both
        // documents need the same default for equal bytes.
        read.setDefaultFont(original.defaultFont());
        ReadRtfDocument(bytes, read);
        const std::string again = WriteRtfDocument(read);
        EXPECT_EQ(again, bytes) << "cycle " << cycle;
        bytes = again;
    }
}

TEST(RtfRoundTrip, WritesTheDocumentForm)
{
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies({QString::fromUtf16(u"\uAD74\uB9BC")});
    format.setForeground(QColor(0, 0, 255));
    cursor.insertText(QString::fromUtf16(u"\u00E9\uAC00"), format);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("b"));
    // Units above 32767 are written as signed numbers: U+AC00 is 44032, and 44032 - 65536 =
    // -21504. Colour 0 is the empty entry before the first semicolon, so blue is \cf1. insertBlock
    // keeps the character format, hence the same font and colour on "b", and the last paragraph
    // ends without \par.
    EXPECT_EQ(WriteRtfDocument(document),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
              "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 \\u-21132?\\u-17988?;}}\n"
              "{\\colortbl ;\\red0\\green0\\blue255;}\n"
              "\\viewkind4\n"
              "\\pard\\ql\n{\\f1\\fs24\\cf1 \\u233?\\u-21504?}\\par\n"
              "\\pard\\ql\n{\\f1\\fs24\\cf1 b}}\n");
}

TEST(RtfRoundTrip, LegacyCharsetsAreWrittenBack)
{
    QTextDocument read;
    ReadRtfDocument("{\\rtf1{\\fonttbl{\\f0\\fcharset129 Gulim;}}\\'c7\\'d1}", read);
    const std::string rtf = WriteRtfDocument(read);
    EXPECT_NE(rtf.find("\\fcharset129 Gulim;"), std::string::npos) << rtf;
    // The text itself goes out as Unicode, -10916 being U+D55C, while the font entry keeps the
    // charset it was read with.
    EXPECT_NE(rtf.find("\\u-10916?"), std::string::npos) << rtf;
}

}  // namespace
