/*
 * Derives a text run's format from the pen that drew it and passes that format to a document
 * writer.
 */
#include "recognition/CharFormat.h"

#include "ink/DocumentWriter.h"

namespace {

constexpr double kBoldPenSize = 8.0;
constexpr std::uint32_t kRgbMask = 0xffffff;

}  // namespace

CharFormat CharFormat::FromPen(const PenStyle& pen, std::uint32_t highlightColour, bool underlined)
{
    CharFormat format;
    format.colour = pen.colour & kRgbMask;
    // Strictly thicker: a mean size of exactly 8.0 is not bold.
    format.bold = pen.MeanSize() > kBoldPenSize;
    format.highlight = highlightColour;
    format.underline = underlined;
    return format;
}

void CharFormat::ApplyTo(DocumentWriter& writer) const
{
    writer.SetTextColor(static_cast<int>(colour & kRgbMask));
    writer.SetBold(bold);
    writer.SetHighlightColor(static_cast<int>(highlight & kRgbMask));
    writer.SetUnderline(underline);
}
