/*
 * Draws, stores and hit-tests one rectangle of the page together with its settings. Reading
 * collects the edges and the settings in locals and assigns both at the end, so no half-read area
 * can appear.
 */
#include "ink/PageArea.h"

#include <utility>

#include "ink/Canvas.h"
#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"

void PageArea::ExchangeSettings(AreaSettings& other)
{
    std::swap(settings, other);
}

bool PageArea::ContainsStroke(const InkStroke& stroke) const
{
    return rect.ContainsRect(stroke.path.BoundingBox());
}

void PageArea::Draw(Canvas& canvas) const
{
    const std::uint32_t colour = settings.Colour();
    canvas.SetPenColor(colour);
    canvas.DrawRectangle(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                         static_cast<float>(rect.bottom));
    canvas.SetFillColor(colour);
    canvas.DrawText(settings.Description(), static_cast<float>(rect.left), static_cast<float>(rect.top));
}

void PageArea::Read(std::istream& in)
{
    IntRect readRect;
    in >> readRect.left >> readRect.top >> readRect.right >> readRect.bottom;
    // A bad edge ends the read before the settings' reader touches the stream.
    if (!in) {
        return;
    }
    AreaSettings readSettings;
    readSettings.Read(in);
    // good() is stricter than the test above: it also refuses a stream that has reached its end.
    if (!in.good()) {
        return;
    }
    rect = readRect;
    settings = readSettings;
}

void PageArea::Write(std::ostream& out) const
{
    for (const std::int32_t edge : {rect.left, rect.top, rect.right, rect.bottom}) {
        WriteInteger(out, edge);
        out << ' ';
    }
    settings.Write(out);
}
