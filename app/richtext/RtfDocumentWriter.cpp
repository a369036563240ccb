/*
 * Turns a QTextDocument into one RTF string. The body is written first, block by block and run by
 * run, and each run enters its font and colours into shared tables and refers to them by number.
 * Only then are the header tables complete, so Write puts them together last and appends the
 * finished body behind them. The body and the tables grow with each use, so a Writer serves for a
 * single call of Write.
 */
#include "app/richtext/RtfDocumentWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include "app/richtext/RichTextFormats.h"

namespace {

void AppendNumber(std::string& out, std::int64_t value)
{
    // to_chars never depends on the process locale.
    char digits[24];
    // An int64 takes at most 20 characters with its sign, so the buffer cannot run short and the
    // error code needs no check.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Text as 7-bit RTF; `inText` also turns tabs and line separators into words.
void AppendEscaped(std::string& out, const QString& text, bool inText)
{
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // These three are RTF syntax and stand for themselves only behind a backslash.
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0x20 && unit < 0x7f) {
            out.push_back(static_cast<char>(unit));
        } else if (inText && unit == u'\t') {
            // The space ends the control word and is not text; without it a following letter would
            // become part of the word.
            out += "\\tab ";
        } else if (inText && unit == u'\u2028') {
            out += "\\line ";
        } else if (unit == u'\uFFFC' || unit < 0x20) {
            // Embedded objects and control characters have no text to keep.
        } else {
            // Signed, as word processors read it; a surrogate pair is two escapes.
            out += "\\u";
            AppendNumber(out, static_cast<std::int16_t>(unit));
            out.push_back('?');
        }
    }
}

// A run names one font in RTF, so the first family of the list stands for all of them. An empty
// list or name falls through to the single-family property and then to the fallback.
QString FamilyOf(const QTextCharFormat& format, const QString& fallback)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.front().isEmpty()) {
            return families.front();
        }
    }
    const QString family = format.stringProperty(QTextFormat::FontFamily);
    if (!family.isEmpty()) {
        return family;
    }
    return fallback;
}

std::uint32_t Rgb(const QColor& colour)
{
    // Colours held in another model, such as HSV, are converted before their components are read;
    // alpha is dropped.
    const QColor rgb = colour.toRgb();
    return (static_cast<std::uint32_t>(rgb.red()) << 16) | (static_cast<std::uint32_t>(rgb.green()) << 8) |
           static_cast<std::uint32_t>(rgb.blue());
}

// A brush can be set and still paint nothing, so having the property is not enough to write a
// colour.
bool HasBrush(const QTextCharFormat& format, int property)
{
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

class Writer {
public:
    explicit Writer(const QTextDocument& document)
        : document_(document), defaultFamily_(document.defaultFont().family())
    {
        defaultPoints_ = document.defaultFont().pointSizeF();
        // Qt reports a size of -1 for a font set in pixels; such a document is written with 12
        // points.
        if (defaultPoints_ <= 0) {
            defaultPoints_ = 12;
        }
        // Font 0 is the document's default font.
        fonts_.emplace_back(defaultFamily_, 0);
    }

    std::string Write();

private:
    void WriteBlock(const QTextBlock& block);
    void WriteRun(const QString& text, const QTextCharFormat& format);
    int FontIndex(const QString& family, int charset);
    int ColourIndex(std::uint32_t rgb);

    const QTextDocument& document_;
    QString defaultFamily_;
    double defaultPoints_ = 12;
    // The position is the number written after \f, so entries are never reordered or removed. One
    // family with two charsets takes two entries.
    std::vector<std::pair<QString, int>> fonts_;
    std::vector<std::uint32_t> colours_;
    std::string body_;
};

int Writer::FontIndex(const QString& family, int charset)
{
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].first == family && fonts_[i].second == charset) {
            return static_cast<int>(i);
        }
    }
    fonts_.emplace_back(family, charset);
    return static_cast<int>(fonts_.size() - 1);
}

// Numbers start at 1 because the written table opens with an empty entry 0, the automatic colour.
// The first colour is stored at position 0 and returned as 1; meeting it again returns 1 once
// more.
int Writer::ColourIndex(std::uint32_t rgb)
{
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        if (colours_[i] == rgb) {
            return static_cast<int>(i + 1);
        }
    }
    colours_.push_back(rgb);
    return static_cast<int>(colours_.size());
}

void Writer::WriteRun(const QString& text, const QTextCharFormat& format)
{
    // The same charset as font 0, so a run without a font or charset of its own shares that entry.
    int charset = 0;
    if (format.hasProperty(kFontCharsetProperty)) {
        charset = format.intProperty(kFontCharsetProperty);
    }
    body_ += "{\\f";
    AppendNumber(body_, FontIndex(FamilyOf(format, defaultFamily_), charset));
    const double points = format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
                              ? format.fontPointSize()
                              : defaultPoints_;
    body_ += "\\fs";
    // \fs counts half-points: 10.5 points become 21. The cap gives at most 32766, which still fits
    // a signed 16-bit number.
    AppendNumber(body_, std::lround(std::min(points, 16383.0) * 2));
    if (format.fontWeight() >= QFont::Bold) {
        body_ += "\\b";
    }
    if (format.fontItalic()) {
        body_ += "\\i";
    }
    if (format.fontUnderline()) {
        body_ += "\\ul";
    }
    if (format.fontStrikeOut()) {
        body_ += "\\strike";
    }
    if (HasBrush(format, QTextFormat::ForegroundBrush)) {
        body_ += "\\cf";
        AppendNumber(body_, ColourIndex(Rgb(format.foreground().color())));
    }
    if (HasBrush(format, QTextFormat::BackgroundBrush)) {
        body_ += "\\highlight";
        AppendNumber(body_, ColourIndex(Rgb(format.background().color())));
    }
    // Ends the last control word. Without it the text "5" after \fs24 would be read as \fs245.
    body_ += ' ';
    AppendEscaped(body_, text, true);
    body_ += '}';
}

void Writer::WriteBlock(const QTextBlock& block)
{
    // \par alone keeps the paragraph format, so without this reset a bullet or alignment would
    // carry over from the paragraph before.
    body_ += "\\pard";
    const QTextList* list = block.textList();
    if (list != nullptr) {
        // The bullet as older readers show it, then the numbering that makes it one.
        body_ += "{\\pntext\\f";
        AppendNumber(body_, FontIndex(defaultFamily_, 0));
        // Our parser skips the \pntext group and takes the bullet from \pnlvlblt, so the bullet
        // character does not turn into text.
        body_ += "\\u8226?\\tab}{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\u8226?}}\\fi-360\\li720";
    }
    // The mask removes vertical alignment flags, which would otherwise match no case and end up as
    // left.
    switch (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter: body_ += "\\qc"; break;
    case Qt::AlignRight: body_ += "\\qr"; break;
    case Qt::AlignJustify: body_ += "\\qj"; break;
    default: body_ += "\\ql"; break;
    }
    body_ += '\n';
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        if (piece.isValid() && !piece.text().isEmpty()) {
            WriteRun(piece.text(), piece.charFormat());
        }
    }
}

std::string Writer::Write()
{
    bool first = true;
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        if (!first) {
            body_ += "\\par\n";
        }
        first = false;
        WriteBlock(block);
    }

    // Built only after all blocks are written, since they fill the tables. \deff0 points at the
    // document's default font in entry 0.
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        out += "{\\f";
        AppendNumber(out, static_cast<std::int64_t>(i));
        out += "\\fnil\\fcharset";
        AppendNumber(out, fonts_[i].second);
        out += ' ';
        QString name = fonts_[i].first;
        // A semicolon ends a font table entry, so one inside the name would cut it short.
        name.remove(QLatin1Char(';'));
        AppendEscaped(out, name, false);
        out += ";}";
    }
    out += "}\n";
    if (!colours_.empty()) {
        // The semicolon right after the word is the empty entry 0 that ColourIndex counts on.
        out += "{\\colortbl ;";
        for (const std::uint32_t rgb : colours_) {
            out += "\\red";
            AppendNumber(out, (rgb >> 16) & 0xff);
            out += "\\green";
            AppendNumber(out, (rgb >> 8) & 0xff);
            out += "\\blue";
            AppendNumber(out, rgb & 0xff);
            out += ';';
        }
        out += "}\n";
    }
    out += "\\viewkind4\n";
    out += body_;
    out += "}\n";
    return out;
}

}  // namespace

std::string WriteRtfDocument(const QTextDocument& document)
{
    return Writer(document).Write();
}
