#pragma once

#include <cstdint>

#include "ink/Geometry.h"

class Canvas;
struct ContentTextLine;

// Where the typeset view draws one recognised text line. The line is borrowed
// from the content layer; the box is the one last measured.
struct LayoutTextLine {
    const ContentTextLine* line;
    std::uint8_t underlined = 0;
    // The drawing position: the text starts at x, or is centred on it.
    double x;
    double y;
    std::uint8_t centred = 0;
    Box2d box;
    std::uint8_t selected = 0;

    // At the line's left x and its centre y, drawn from there.
    explicit LayoutTextLine(const ContentTextLine& textLine);

    void SetCentredPosition(double px, double py);
    void SetPosition(double px, double py);

    // Vertically centred on y; a selected line in inverted colour on a black box.
    void Draw(Canvas& canvas) const;
    // Measures the text at the position and keeps the box.
    Box2d Measure(Canvas& canvas);

    // Squared distance from the point to the box; 0 inside it.
    double SquaredDistanceTo(double px, double py) const;
    // Edges included.
    bool Contains(double px, double py) const;
    // A drag that starts outside the box and whose rectangle overlaps it.
    bool HitsDragRectangle(Point2d anchor, Point2d corner) const;
    // Orders selected lines for copying: by top, then by left.
    double ReadingKey() const { return box.top * 16.0 + box.left; }
};
