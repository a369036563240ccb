#pragma once

#include <string>
#include <string_view>

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "app/richtext/RtfDocumentReader.h"

// A document described as text, one paragraph a line, each run in brackets
// with the formats it has: "[b]" bold, "[i]" italic, "[u]" underline, "[s]"
// strike-out, "[pt]" its size, "[#rrggbb]" colour, "[bg#rrggbb]" highlight,
// "[font]" its font; a paragraph starts with its alignment (l, c, r, j) and
// "*" for a bullet. Line separators show as "|", tabs as ">".
inline std::string DescribeDocument(const QTextDocument& document)
{
    std::string out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        out += alignment == Qt::AlignHCenter ? "c" : alignment == Qt::AlignRight ? "r"
               : alignment == Qt::AlignJustify ? "j" : "l";
        if (block.textList() != nullptr) {
            out += "*";
        }
        out += ":";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            std::string flags;
            if (format.fontWeight() >= QFont::Bold) flags += "b";
            if (format.fontItalic()) flags += "i";
            if (format.fontUnderline()) flags += "u";
            if (format.fontStrikeOut()) flags += "s";
            if (format.hasProperty(QTextFormat::FontPointSize)) {
                flags += QString::number(format.fontPointSize()).toStdString() + "pt";
            }
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                flags += format.foreground().color().name().toStdString();
            }
            if (format.hasProperty(QTextFormat::BackgroundBrush)) {
                flags += "bg" + format.background().color().name().toStdString();
            }
            QString text = fragment.text();
            text.replace(QChar(0x2028), QLatin1Char('|'));
            text.replace(QLatin1Char('\t'), QLatin1Char('>'));
            out += "[" + flags + "]" + text.toStdString();
        }
        out += "\n";
    }
    return out;
}

inline std::string ReadAndDescribe(std::string_view rtf)
{
    QTextDocument document;
    ReadRtfDocument(rtf, document);
    return DescribeDocument(document);
}

inline std::u16string DocumentText(std::string_view rtf)
{
    QTextDocument document;
    ReadRtfDocument(rtf, document);
    return document.toRawText().toStdU16String();
}
