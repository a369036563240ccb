#pragma once

#include <istream>

#include "ink/AreaSettings.h"

class PageCollection;

// Logitech pen files (.pen, text mode): an XML document of pages with their
// paper size, orientation, mail subject and recipient and the note's language.
// Version "1.0" files hold the strokes as plain X and Y coordinate lists;
// every other version holds each page's strokes as one Base64 text of a zlib
// compressed inner XML document. True when a Doc element was seen and every
// coordinate list and layer read; the collection then holds the pages, the largest page size (turned by
// the document's orientation) and the language index when the test says that
// language is installed (else -1).
bool ReadPenFile(PageCollection& collection, std::istream& in, const LanguageInstalledTest& isLanguageInstalled);
