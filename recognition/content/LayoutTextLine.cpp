/*
 * Keeps the drawing position and measured box of a typeset line, draws it and answers hit tests.
 * Draw and Measure set the same alignment before using the position. The hit tests and the
 * selection background read the stored box, which moving the line does not update, so Measure has
 * to follow a move.
 */
#include "recognition/content/LayoutTextLine.h"

#include <algorithm>

#include "ink/Canvas.h"
#include "recognition/content/ContentTextLine.h"

namespace {

constexpr std::uint32_t kSelectionBox = 0xff000000u;

}  // namespace

LayoutTextLine::LayoutTextLine(const ContentTextLine& textLine)
    : line(&textLine), x(textLine.leftX), y(textLine.CentreY())
{
}

void LayoutTextLine::SetCentredPosition(double px, double py)
{
    x = px;
    y = py;
    centred = 1;
}

void LayoutTextLine::SetPosition(double px, double py)
{
    x = px;
    y = py;
    centred = 0;
}

void LayoutTextLine::Draw(Canvas& canvas) const
{
    canvas.SetTextLineAlign(1);
    // The flag is passed on as the alignment value itself, so both setters and this call have to
    // agree on 0 and 1.
    canvas.SetTextAlign(centred);
    if (selected != 0) {
        canvas.SetFillColor(kSelectionBox);
        canvas.FillRectangle(static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
                             static_cast<float>(box.bottom));
        line->DrawSelectedAt(canvas, {x, y}, underlined != 0);
    } else {
        line->DrawAt(canvas, {x, y}, underlined != 0);
    }
}

Box2d LayoutTextLine::Measure(Canvas& canvas)
{
    canvas.SetTextLineAlign(1);
    canvas.SetTextAlign(centred);
    box = line->MeasureAt(canvas, {x, y}, underlined != 0);
    return box;
}

double LayoutTextLine::SquaredDistanceTo(double px, double py) const
{
    // The maximum is the gap to the box on this axis, 0 within its range: for a box from 10 to 30,
    // px = 34 gives max(-24, 4, 0) = 4.
    const double dx = std::max({box.left - px, px - box.right, 0.0});
    const double dy = std::max({box.top - py, py - box.bottom, 0.0});
    return dx * dx + dy * dy;
}

bool LayoutTextLine::Contains(double px, double py) const
{
    return box.left <= px && px <= box.right && box.top <= py && py <= box.bottom;
}

bool LayoutTextLine::HitsDragRectangle(Point2d anchor, Point2d corner) const
{
    if (Contains(anchor.x, anchor.y)) {
        return false;
    }
    // A drag may run in any direction, so its corners are ordered before the overlap test, which
    // counts touching edges.
    const double left = std::min(anchor.x, corner.x);
    const double right = std::max(anchor.x, corner.x);
    const double top = std::min(anchor.y, corner.y);
    const double bottom = std::max(anchor.y, corner.y);
    return box.left <= right && box.right >= left && box.top <= bottom && box.bottom >= top;
}
