/*
 * Hands a pen's colour, size and cap to a canvas or document writer, and reads and writes its text
 * form. Read checks all four values before it replaces the pen.
 */
#include "ink/PenStyle.h"

#include "ink/Canvas.h"
#include "ink/DocumentWriter.h"
#include "ink/text/NumberText.h"

void PenStyle::ApplyToCanvas(Canvas& canvas) const
{
    canvas.SetPenColor(colour);
    canvas.SetPenSize(width, height);
    canvas.SetPenCap(capFlag);
}

void PenStyle::ApplyEnlargedToCanvas(Canvas& canvas) const
{
    canvas.SetPenColor(colour);
    canvas.SetPenSize(width + 5.0f, height + 5.0f);
    canvas.SetPenCap(capFlag);
}

void PenStyle::ApplyToWriter(DocumentWriter& writer) const
{
    // The mask drops the alpha byte: the default 0xff0000b0 becomes 0x0000b0.
    writer.SetLineColor(static_cast<int>(colour & 0x00ffffffu));
    // The writer takes a single width, so a 3 by 5 tip gives 4.
    writer.SetLineWidth(MeanSize());
}

bool PenStyle::Equals(const PenStyle& other) const
{
    return colour == other.colour && width == other.width && height == other.height && capFlag == other.capFlag;
}

void PenStyle::Read(std::istream& in)
{
    std::uint32_t readColour = 0;
    float readWidth = 0.0f;
    float readHeight = 0.0f;
    std::int32_t readCapFlag = 0;
    in >> readColour >> readWidth >> readHeight >> readCapFlag;
    // End of input counts as failure too, so the cap flag needs a character after it, such as
    // Write's line feed. The size comparisons also refuse NaN.
    const bool valid = in.rdstate() == std::ios::goodbit && readWidth > 0.0f && readHeight > 0.0f &&
                       (readCapFlag == 0 || readCapFlag == 1);
    if (!valid) {
        in.setstate(std::ios::failbit);
        return;
    }
    *this = PenStyle(readColour, readWidth, readHeight, readCapFlag);
}

void PenStyle::Write(std::ostream& out) const
{
    WriteUnsigned(out, colour);
    out.put(' ');
    WriteGeneral6(out, width);
    out.put(' ');
    WriteGeneral6(out, height);
    out.put(' ');
    WriteInteger(out, capFlag);
    out.put('\n');
}
