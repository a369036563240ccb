/*
 * Writes a whole note either page by page into a document writer or as one run of UTF-16 text.
 * LayerOf decides which pages have content to write, and both text exports share WritePagesText,
 * differing in the leading U+FEFF.
 */
#include "export/PageCollectionExport.h"

#include <sstream>

#include "export/ContentLayerExport.h"
#include "ink/DocumentWriter.h"
#include "ink/PageCollection.h"
#include "recognition/content/ContentLayer.h"

namespace {

const ContentLayer* LayerOf(const InkPage& page)
{
    return dynamic_cast<const ContentLayer*>(&page.Content());
}

void WritePagesText(const PageCollection& pages, std::basic_ostream<char16_t>& out)
{
    for (const auto& page : pages.Pages()) {
        if (const ContentLayer* layer = LayerOf(*page)) {
            WriteContentLayerText(*layer, out);
        }
    }
}

}  // namespace

void ExportPage(const PageCollection& pages, DocumentWriter& writer, std::size_t index, bool withTables)
{
    const InkPage* page = pages.Page(index);
    if (page == nullptr) {
        return;
    }
    if (const ContentLayer* layer = LayerOf(*page)) {
        ExportContentLayer(*layer, writer, withTables);
    }
    // Stands outside the layer check, so a page without a ContentLayer still gets its break. With
    // three pages, index 2 gives 3 < 3 and no break.
    if (index + 1 < pages.PageCount()) {
        writer.NewPage();
    }
}

void WriteUnicodeText(const PageCollection& pages, std::basic_ostream<char16_t>& out)
{
    out.put(u'\uFEFF');
    WritePagesText(pages, out);
}

std::u16string GetAllText(const PageCollection& pages)
{
    std::basic_ostringstream<char16_t> out;
    WritePagesText(pages, out);
    return out.str();
}
