#pragma once

#include <istream>

class PageCollection;

// iRex handwriting notes (.irx, text mode): XML under a `notes` root with the
// screen's dpi and pages of strokes, each a list of (x, y, pressure) triples
// in screen dots scaled by the stroke's pen size. True when a `notes` root
// was seen and the file was read to its end; the collection holds the pages,
// at least 10 x 10 and as large as the largest page, paper style 0.
bool ReadIrxFile(PageCollection& collection, std::istream& in);
