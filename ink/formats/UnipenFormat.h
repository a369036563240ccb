#pragma once

#include <istream>
#include <ostream>

class PageCollection;

// UNIPEN text (.unp), as far as ink exchange needs it:
//
//   .COORD   X Y
//   .PAGE n              before each page's strokes, only for more than one page
//   .PEN_DOWN
//   x y                  one line per point
//   .PEN_UP
//
// Reading goes line by line to the end: a dot line holding ".PEN_DOWN" starts a
// stroke, every other dot line lifts the pen, and while the pen is down a line
// starting with two integers adds a point (anything after them is ignored; other
// lines are skipped). Every stroke goes into one page, so ".PAGE" only ends a
// stroke. Strokes without points are dropped.

// True when at least one stroke was read: the collection then becomes that one
// page, sized to its points' extent plus 32, paper style 0, language index -1.
// A file without a stroke commits nothing.
bool ReadUnipenFile(PageCollection& collection, std::istream& in);
void WriteUnipenFile(const PageCollection& collection, std::ostream& out);
