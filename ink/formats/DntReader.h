#pragma once

#include <istream>

class PageCollection;

// .dnt files: a header ("UEDY", version, resolution in dots per inch, device
// size, orientation, offset of the stroke data), then 8-byte records to the end
// of the file: points (whose type gives the stroke's colour), pen ups that
// close a stroke, and others that are skipped. True when the file ends at a
// record boundary; the strokes go to one page of the scaled size, paper style
// 3, turned upright by the orientation.
bool ReadDntFile(PageCollection& collection, std::istream& in);
