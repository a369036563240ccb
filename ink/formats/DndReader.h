#pragma once

#include <istream>

class PageCollection;

// ACECAD e-Book .dnd files: a 32-byte signature and the value 1, the page
// count, then per page its paper size and orientation, a header and its
// records (strokes with their own colour, width and pen kind; two kinds of
// records that are skipped). Pages turned on their side (orientation 2) are
// rotated upright. True when every declared page and record was read; the
// collection then holds the pages, the largest page size and paper style 3.
bool ReadDndFile(PageCollection& collection, std::istream& in);
