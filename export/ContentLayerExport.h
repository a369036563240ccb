#pragma once

#include <ostream>

class ContentLayer;
class DocumentWriter;

// The exports of a converted page. They build an ExportLayout, which belongs to
// this subsystem, above the content layer's own.

// The writer's font size, then the page's layout; tables only when asked.
void ExportContentLayer(const ContentLayer& layer, DocumentWriter& writer, bool withTables);
// The page's text in reading order; nothing for a page without text lines
// (its shapes carry no text).
void WriteContentLayerText(const ContentLayer& layer, std::basic_ostream<char16_t>& out);
