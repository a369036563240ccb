#pragma once

#include <istream>

class PageCollection;

// WALTOP Digital Ink Pad .top files: "WALTOP", a 32-byte header with the
// device height and width (thousandths of an inch), then 6-byte records of a
// status byte (pen down in bits 4-2, colour in bits 6-5) and a position. True
// when the file ends at a record boundary; the strokes go to one page of the
// scaled size, paper style 3.
bool ReadTopFile(PageCollection& collection, std::istream& in);
