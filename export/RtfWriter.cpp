/*
 * Builds the RTF text in memory and sends it out in one go at destruction. Setters only store
 * converted state, which the paragraph and text calls read as they append markup, so a setter must
 * run before the text or shape it should affect. Appended markup goes through Output(), so between
 * BeginShapeText and EndShapeText it collects as pending shape text instead of joining the body.
 * Colours are registered on first use while the body grows, and the destructor then writes the
 * head, the colour table and the body in that order.
 */
#include "export/RtfWriter.h"

#include "export/RtfUnits.h"
#include "ink/text/NumberText.h"

RtfWriter::RtfWriter(std::ostream& destination) : destination(destination) {}

RtfWriter::~RtfWriter()
{
    // A destructor must not throw: a failed allocation or a stream that throws
    // on failure becomes the destination's fail state.
    try {
        WriteDocument();
    } catch (...) {
        // setstate itself throws when the stream's exception mask includes badbit, hence the inner
        // try.
        try {
            destination.setstate(std::ios::badbit);
        } catch (...) {
        }
    }
}

void RtfWriter::WriteDocument()
{
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\viewkind1\\uc1\\lang1024";
    if (paperWidth != kDefaultPaperWidth) {
        head += "\\paperw";
        AppendInteger(head, paperWidth);
    }
    if (paperHeight != kDefaultPaperHeight) {
        head += "\\paperh";
        AppendInteger(head, paperHeight);
    }
    head += "\n{\\fonttbl{\\f0\\fswiss Arial;}}\n";
    if (!colors.empty()) {
        head += "{\\colortbl";
        for (const std::int32_t colour : colors) {
            // The semicolon comes before each entry, which leaves entry 0 empty, the automatic
            // colour, and puts colors[0] at index 1 as ColorIndex numbers it.
            head += ";\\red";
            // Red sits in the low byte: 0x0000FF gives red 255, green 0, blue 0.
            AppendInteger(head, colour & 0xff);
            head += "\\green";
            AppendInteger(head, (colour >> 8) & 0xff);
            head += "\\blue";
            AppendInteger(head, colour >> 16);
        }
        head += ";}\n";
    }
    // Shape text that no shape took is left out.
    destination.write(head.data(), static_cast<std::streamsize>(head.size()));
    destination.write(body.data(), static_cast<std::streamsize>(body.size()));
    // 11 is the byte count of the unescaped literal (5 + 4 + 1 + 1) and must change with it.
    destination.write("\\pard\\par}\n", 11);
    destination.flush();
}

void RtfWriter::PutInteger(std::int64_t value)
{
    AppendInteger(Output(), value);
}

void RtfWriter::PutProperty(std::string_view name, std::int64_t value)
{
    Put("{\\sp{\\sn ");
    Put(name);
    Put("}{\\sv ");
    PutInteger(value);
    Put("}}");
}

void RtfWriter::PutAlignment(int alignment)
{
    static constexpr std::string_view kWords[] = {"\\qc", "\\ql", "\\qr", "\\qj"};
    // Callers pass 0-3; any other code keeps the reader's default alignment.
    if (alignment >= 0 && alignment < 4) {
        Put(kWords[alignment]);
    }
}

// Returns a 1-based table index and adds the colour when the search finds none, so equal colours
// share one entry.
int RtfWriter::ColorIndex(std::int32_t swappedColour)
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i] == swappedColour) {
            return static_cast<int>(i + 1);
        }
    }
    colors.push_back(swappedColour);
    return static_cast<int>(colors.size());
}

void RtfWriter::SetPageSize(double width, double height)
{
    paperWidth = Twips(width);
    paperHeight = Twips(height);
}

void RtfWriter::NewPage()
{
    Put("\\pard\\par\\page\\pard\\par");
}

void RtfWriter::SetLineColor(int rgb)
{
    lineColor = SwappedColour(rgb);
}

void RtfWriter::SetLineWidth(double width)
{
    lineWidth = Emu(width);
}

void RtfWriter::SetTextColor(int rgb)
{
    textColor = SwappedColour(rgb);
}

void RtfWriter::SetFontSize(double height)
{
    // A height of 42.4 page units is 240.4 twips, so 24 half points, or 12 pt.
    fontSize = HalfPoints(height);
}

void RtfWriter::SetUnderline(bool on)
{
    underline = on;
}

void RtfWriter::SetBold(bool on)
{
    bold = on;
}

void RtfWriter::SetHighlightColor(int rgb)
{
    highlightColor = SwappedColour(rgb);
}

void RtfWriter::BeginParagraph(int alignment)
{
    Put("\\pard");
    // AddTableCell sets inTable and EndTableCell clears it, so a paragraph begun in between is
    // marked as cell content.
    if (inTable) {
        Put("\\intbl");
    }
    PutAlignment(alignment);
}

void RtfWriter::WriteText(const std::u16string& text)
{
    if (text.empty()) {
        return;
    }
    Put("{\\f0\\fs");
    PutInteger(fontSize);
    if (textColor != 0) {
        Put("\\cf");
        PutInteger(ColorIndex(textColor));
    }
    if (underline) {
        Put("\\ul");
    }
    if (bold) {
        Put("\\b");
    }
    // White means no highlight; it is unchanged by the red-blue swap, so setting 0xffffff turns
    // highlighting off.
    if (highlightColor != kNoHighlight) {
        Put("\\highlight");
        PutInteger(ColorIndex(highlightColor));
    }
    Put(' ');
    std::string& out = Output();
    for (const char16_t unit : text) {
        if (unit == u'\n') {
            out += "\\par\n";
        } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out.push_back('\\');
            out.push_back(static_cast<char>(unit));
        } else if (unit == u'\t' || unit == u'\r' || (unit >= 0x20 && unit < 0x7f)) {
            out.push_back(static_cast<char>(unit));
        } else if (unit >= 0x80) {
            // The unsigned code unit; a surrogate pair is two escapes.
            out += "\\u";
            AppendInteger(out, unit);
            // The question mark is the single fallback character announced by uc1 in the head;
            // readers that know the escape skip it.
            out.push_back('?');
        }
        // Other control units (NUL among them) are dropped: readers cut the
        // document short at a raw NUL.
    }
    if (underline) {
        Put("\\ul0");
    }
    Put('}');
}

void RtfWriter::EndParagraph() {}

void RtfWriter::BeginPositionedParagraph(double x, double y)
{
    Put("\\pard\\phpg\\posx");
    PutInteger(Twips(x));
    Put("\\pvpg\\posy");
    PutInteger(Twips(y));
}

void RtfWriter::EndPositionedParagraph() {}

void RtfWriter::BeginShapeText(int alignment)
{
    // The mode goes on before the first Put, or the paragraph reset would land in the body.
    shapeTextMode = true;
    Put("\\pard");
    PutAlignment(alignment);
}

void RtfWriter::EndShapeText()
{
    // Shapes write through Output() too, so the mode must be off before the shape that takes the
    // text is written.
    shapeTextMode = false;
}
