#pragma once

#include <istream>

class PageCollection;

// The PostScript-like text of the IBM Crosspad (.ps, text mode): "x y moveto"
// starts a stroke continued by "x y word" triples, "x y NP" one continued by
// (dx, dy) pairs biased by 5, and "showpage" starts a page. Everything else is
// skipped. True when some stroke was read; the collection then holds the
// pages (no empty page after the last "showpage"), 2160 x 2790, paper style 1.
bool ReadPsInkFile(PageCollection& collection, std::istream& in);
