#pragma once

#include <istream>
#include <ostream>

class PageCollection;

// The .npd exchange format: every page of a note with its pens, no areas and no
// converted content. Lines end with a line feed (CR LF on disk: text mode).
//
//   width height        both > 0
//   paper style         0 to 3
//   page count          > 0
//   per page: its strokes in the stroke-list text form

// True when the whole note read and replaced the collection's pages, size and
// paper style (language index -1); otherwise the stream is failed and the
// collection as it was.
bool ReadNpdFile(PageCollection& collection, std::istream& in);
// A collection without pages is written as one empty page.
void WriteNpdFile(const PageCollection& collection, std::ostream& out);
