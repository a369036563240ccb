#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

class PageCollection;

// The .ink and .fpd exchange formats: the strokes of the first page without
// pens (lines end with a line feed; CR LF on disk: text mode).
//
//   .ink: the stroke count, then per stroke its point count and one "x y" line
//         per point
//   .fpd: "width height", the .ink body, then the two lines "0" and "0", which
//         readers ignore

// The .ink body into one page of the given size, paper style 1 (square grid),
// language index -1, every stroke with the default pen. True when it read and
// replaced the collection; otherwise the stream is failed and the collection as
// it was.
bool ReadInkExchangeFile(PageCollection& collection, std::istream& in, std::int32_t width,
                         std::int32_t height);
// An .ink file as a document: the body, then the page size of its points' extent
// plus 32 (2100 x 2970 without points).
bool ReadInkFileSizedToPoints(PageCollection& collection, std::istream& in);
// The size line (not range-tested), then the .ink body with that size.
bool ReadFpdFile(PageCollection& collection, std::istream& in);

void WriteInkExchangeFile(const PageCollection& collection, std::ostream& out);
void WriteFpdFile(const PageCollection& collection, std::ostream& out);
