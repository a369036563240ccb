#pragma once

#include <istream>

class PageCollection;

// EPOS ultrasonic pen .eli files: records of a type byte, a length code and a
// payload. Two kinds of position records (two distance readings, or a signed
// position) and pen ups, some of which end a page; everything else is
// skipped. Each pen-down stretch of four or more positions is smoothed
// (EliCurveBuilder). True when the file was read to its end and gave a stroke;
// the collection then holds the pages, 2100 x 2970, paper style 3.
bool ReadEliFile(PageCollection& collection, std::istream& in);
