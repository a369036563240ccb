#pragma once

#include <istream>

class PageCollection;

// Ruvodad NoteTaker .pnt files (binary, little-endian): "PCNT", one skipped
// byte, a version byte, the page count, then per page 16 skipped bytes, the
// page size, the stroke count and the strokes (2 skipped bytes, pen width,
// colour, point count, signed 16-bit points). Device units are a quarter of a
// page unit. True when every declared page and stroke was read and some page
// is at least one unit wide and high; the collection then holds the pages,
// the largest page size and paper style 1.
bool ReadPntFile(PageCollection& collection, std::istream& in);
