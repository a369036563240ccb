#pragma once

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// A document with every format the editor keeps: Hangul, an astral
// character, a tab, a line break, bold, italic, underline, strike-out, a size,
// a font, a colour, a highlight, centring, right and justified alignment and
// two bullet paragraphs.
inline void FillWithEveryFormat(QTextDocument& document)
{
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf16(u"\uD55C\uAE00 "), bold);
    QTextCharFormat coloured;
    coloured.setForeground(QColor(255, 0, 0));
    coloured.setFontPointSize(19.5);
    cursor.insertText(QString::fromUtf16(u"\U0001F600\tx\u2028y"), coloured);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);

    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat mixed;
    mixed.setFontItalic(true);
    mixed.setFontUnderline(true);
    mixed.setFontStrikeOut(true);
    mixed.setBackground(QColor(255, 255, 0));
    mixed.setFontFamilies({QStringLiteral("Courier New")});
    cursor.insertText(QStringLiteral("a\\b{c}"), mixed);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.setBlockFormat(right);

    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("first bullet"));
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("second bullet"));

    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    cursor.setBlockFormat(justified);
    cursor.insertText(QStringLiteral("justified"));
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}
