#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

class PageCollection;

// The native document (.tavlo): decimal numbers as text, one line feed per
// line, written and read in binary mode.
//
//   v2.0
//   width height        both > 0
//   paper style         0 to 3
//   page count          > 0
//   per page: its strokes, its areas, its converted content (their text forms)
//   the editor's rich text as an RTF document, to the end of the file
//
// Files of version 1.2 have no rich text; unversioned files begin with the page
// size and their areas are read and dropped.

// The body after the version line, into `collection` (its pages, size and paper
// style; the language index becomes -1). True when every page read and the
// stream stayed good; otherwise the stream is failed and the collection as it was.
bool ReadTavloBody(PageCollection& collection, std::istream& in);
bool ReadTavloBodyUnversioned(PageCollection& collection, std::istream& in);

// A whole native document of any version. For version 2.0 the bytes after the
// body (white space skipped) are put into `richText`; other versions leave it
// empty. True when the body was read and committed.
bool ReadTavloFile(PageCollection& collection, std::istream& in, std::optional<std::string>& richText);

// Version 2.0 without the rich text, which the caller appends. A collection
// without pages is written as one empty page.
void WriteTavloFile(const PageCollection& collection, std::ostream& out);
