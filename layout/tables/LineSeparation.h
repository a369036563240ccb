#pragma once

#include <cstdint>
#include <span>

#include "ink/Geometry.h"

// Ink far apart against its own size never fits one line: a cheap test that
// spares table detection the line fit of a frame with every distant piece.

// The extent of some strokes: the box of their points, the summed length of
// their segments and the number of segments.
struct InkExtent {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double length = 0.0;
    std::int64_t segments = 0;
    bool empty = true;

    void Add(std::span<const Point> points);
    void Add(const InkExtent& other);
};

// Whether the line kind surely rejects the ink of a and b taken together when
// its error must stay below maxError: the two lie at least 2.5 times their
// mean box diagonal apart, neither holds less than about an eighth of the
// summed length, maxError is at most 1.5 (table detection's limit), and the
// coordinates are small enough for rounding not to matter. False means only
// "not known".
bool SurelyNotOneLine(const InkExtent& a, const InkExtent& b, double maxError);
