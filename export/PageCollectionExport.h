#pragma once

#include <cstddef>
#include <ostream>
#include <string>

class DocumentWriter;
class PageCollection;

// The exports of a whole note. A page whose content is not a ContentLayer (a
// collection made without the program's factory) counts as empty.

// The page's converted content, then a page break unless it is the last page.
// An index outside the collection writes nothing.
void ExportPage(const PageCollection& pages, DocumentWriter& writer, std::size_t index, bool withTables);
// U+FEFF, then the text of every page in order; on a UTF-8 file stream the
// file starts with the byte-order mark.
void WriteUnicodeText(const PageCollection& pages, std::basic_ostream<char16_t>& out);
// The text of every page in order, without U+FEFF (the text of a mail).
std::u16string GetAllText(const PageCollection& pages);
