#pragma once

#include <istream>

class PageCollection;

// ACECAD DigiMemo .dhw files: a 32-byte signature, a header with the device
// size (thousandths of an inch), then records until the end of the file: a
// pen-down byte with its colour in bits 2-1, 7-bit coded points, a pen-up byte
// and one last point. True when the file ends at a record boundary; every
// stroke goes to one page of the scaled device size, paper style 3.
bool ReadDhwFile(PageCollection& collection, std::istream& in);
