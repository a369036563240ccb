#pragma once

#include <istream>
#include <string_view>

#include "ink/InkStroke.h"

class PageCollection;

// The SVG drawings of Anoto pen software (.svg, text mode): the first `svg`
// element's width and height (pen units, a third of a page unit), one page
// per `g` group that holds strokes, and one stroke per `path` whose id begins
// with "stroke", its pen from the style. True when an `svg` element was seen
// and the file was read to its end; paper style 0.
bool ReadSvgInkFile(PageCollection& collection, std::istream& in);

// Appends the points of path data made of straight segments ("M x y", then
// "L x y" or "l dx dy"), each coordinate times `scale` and truncated. Reading
// stops at the first triple that does not read; false, for the whole path,
// when a segment is anything but L or l.
bool ParseSvgPathData(InkStroke& stroke, std::string_view data, double scale);
