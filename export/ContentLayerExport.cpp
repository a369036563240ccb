/*
 * Builds an ExportLayout afresh on each call from the layer's shape groups, text lines and font
 * size, with flowing text off, and lets it write to a document writer or a text stream.
 */
#include "export/ContentLayerExport.h"

#include "export/ExportLayout.h"
#include "ink/DocumentWriter.h"
#include "recognition/content/ContentLayer.h"

void ExportContentLayer(const ContentLayer& layer, DocumentWriter& writer, bool withTables)
{
    writer.SetFontSize(layer.FontSize());
    const ExportLayout layout(layer.ShapeGroups(), layer.TextLines(), layer.FontSize(), false);
    layout.WriteTo(writer, withTables);
}

void WriteContentLayerText(const ContentLayer& layer, std::basic_ostream<char16_t>& out)
{
    if (!layer.HasTextLines()) {
        return;
    }
    const ExportLayout layout(layer.ShapeGroups(), layer.TextLines(), layer.FontSize(), false);
    layout.WritePlainText(out);
}
