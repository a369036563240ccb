/*
 * Builds a QTextDocument from RTF by turning the parser's callbacks into edits through one cursor
 * that stays at the end of the text. A paragraph's runs arrive before its format, so alignment and
 * list membership are set on the block once its text is in. The list of the preceding bullet
 * paragraph is remembered between callbacks, which lets neighbours share it.
 */
#include "app/richtext/RtfDocumentReader.h"

#include <algorithm>

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "app/richtext/RichTextFormats.h"
#include "app/richtext/core/RtfParser.h"

namespace {

constexpr int kMaxHalfPoints = 3276;

QColor ToColour(std::uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff));
}

// Sets only what the run states; a property left unset falls back to the document's defaults, and
// the writer tells the two apart with hasProperty.
QTextCharFormat ToCharFormat(const RtfRunFormat& run)
{
    QTextCharFormat format;
    if (run.bold) {
        format.setFontWeight(QFont::Bold);
    }
    if (run.italic) {
        format.setFontItalic(true);
    }
    if (run.underline) {
        format.setFontUnderline(true);
    }
    if (run.strike) {
        format.setFontStrikeOut(true);
    }
    if (!run.fontName.empty()) {
        format.setFontFamilies({QString::fromStdU16String(run.fontName)});
    }
    // 0 is a real charset, so only a negative value, meaning none was given, leaves the property
    // out.
    if (run.fontCharset >= 0) {
        format.setProperty(kFontCharsetProperty, run.fontCharset);
    }
    // An odd count keeps its half: 21 half-points become 10.5 points.
    if (run.halfPoints > 0) {
        // Word processors stop at 1638 points; a hostile size would only stall the layout.
        format.setFontPointSize(std::min(run.halfPoints, kMaxHalfPoints) / 2.0);
    }
    if (run.colour) {
        format.setForeground(ToColour(*run.colour));
    }
    if (run.highlight) {
        format.setBackground(ToColour(*run.highlight));
    }
    return format;
}

Qt::Alignment ToAlignment(RtfAlignment alignment)
{
    switch (alignment) {
    case RtfAlignment::Centre: return Qt::AlignHCenter;
    case RtfAlignment::Right: return Qt::AlignRight;
    case RtfAlignment::Justify: return Qt::AlignJustify;
    case RtfAlignment::Left: break;
    }
    return Qt::AlignLeft;
}

class DocumentBuilder final : public RtfContentSink {
public:
    explicit DocumentBuilder(QTextDocument& document) : cursor_(&document) {}

    void AddText(std::u16string_view text, const RtfRunFormat& format) override
    {
        cursor_.insertText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                           ToCharFormat(format));
    }

    void EndParagraph(const RtfParagraphFormat& format) override
    {
        // Must come before insertBlock, which moves the cursor on to the next paragraph's block.
        ApplyParagraph(format);
        // A fresh block format, so the next paragraph joins no list on its own.
        cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }

    void EndDocument(const RtfParagraphFormat& format) override { ApplyParagraph(format); }

private:
    void ApplyParagraph(const RtfParagraphFormat& format)
    {
        QTextBlockFormat block;
        block.setAlignment(ToAlignment(format.alignment));
        // Replaces the whole block format, list membership included, so the list can be joined
        // only afterwards.
        cursor_.setBlockFormat(block);
        // A plain paragraph ends the current list; the next bullet paragraph then starts a new
        // one.
        if (!format.bullet) {
            list_ = nullptr;
            return;
        }
        // Consecutive bullet paragraphs form one list.
        if (list_ != nullptr) {
            list_->add(cursor_.block());
        } else {
            list_ = cursor_.createList(QTextListFormat::ListDisc);
        }
    }

    QTextCursor cursor_;
    QTextList* list_ = nullptr;
};

}  // namespace

void ReadRtfDocument(std::string_view rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    // Turning undo off also clears the document's undo history.
    document.setUndoRedoEnabled(false);
    DocumentBuilder builder(document);
    ParseRtf(rtf, builder);
    document.setUndoRedoEnabled(undo);
}
