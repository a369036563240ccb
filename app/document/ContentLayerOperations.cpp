/*
 * Forwards the document's questions and corrections to a page's ContentLayer, which LayerOf finds
 * by a dynamic cast. For a content of another kind the queries give the base class's answers and
 * the corrections change nothing. The selection methods go one step further, to the layer's
 * Layout.
 */
#include "app/document/ContentLayerOperations.h"

#include <algorithm>

#include "recognition/content/ContentLayer.h"

// The pointer form of the cast yields null instead of throwing. The result points into the content
// and is not owned, so it must not be kept beyond the content's life.
ContentLayer* ContentLayerOperations::LayerOf(PageContent& content)
{
    return dynamic_cast<ContentLayer*>(&content);
}

const ContentLayer* ContentLayerOperations::LayerOf(const PageContent& content)
{
    return dynamic_cast<const ContentLayer*>(&content);
}

bool ContentLayerOperations::HasLayoutShapes(const PageContent& content) const
{
    const ContentLayer* layer = LayerOf(content);
    // The qualified name calls the base version; without it the method would call itself without
    // end.
    return layer != nullptr ? layer->HasLayoutShapes() : ContentOperations::HasLayoutShapes(content);
}

bool ContentLayerOperations::HasTextLines(const PageContent& content) const
{
    // PageContent answers this itself, so no cast is needed.
    return content.HasTextLines();
}

double ContentLayerOperations::FontSize(const PageContent& content) const
{
    const ContentLayer* layer = LayerOf(content);
    return layer != nullptr ? layer->FontSize() : ContentOperations::FontSize(content);
}

void ContentLayerOperations::SetFontSize(PageContent& content, double size)
{
    if (ContentLayer* layer = LayerOf(content)) {
        layer->SetFontSize(size);
    }
}

void ContentLayerOperations::ExchangeShapeChoice(PageContent& content, int group, int& candidate)
{
    // Without a layer the candidate stays as passed, so the action holding it has nothing to swap
    // back later.
    if (ContentLayer* layer = LayerOf(content)) {
        layer->ExchangeShapeChoice(group, candidate);
    }
}

void ContentLayerOperations::ExchangeLineText(PageContent& content, int line, std::u16string& text)
{
    if (ContentLayer* layer = LayerOf(content)) {
        layer->ExchangeLineText(line, text);
    }
}

bool ContentLayerOperations::ClearSelection(PageContent& content)
{
    ContentLayer* layer = LayerOf(content);
    return layer != nullptr && layer->Layout().ClearSelection();
}

bool ContentLayerOperations::SelectAllLines(PageContent& content)
{
    ContentLayer* layer = LayerOf(content);
    if (layer == nullptr) {
        return false;
    }
    ContentLayout& layout = layer->Layout();
    const auto& lines = layout.Lines();
    // all_of is true for an empty range, so a layout without lines also answers false: nothing
    // would change.
    if (std::all_of(lines.begin(), lines.end(), [](const LayoutTextLine& line) { return line.selected != 0; })) {
        return false;
    }
    // Cleared first, so the inversion selects every line.
    layout.ClearSelection();
    // Flags 1, 0, 1 become 0, 0, 0 and then 1, 1, 1; inverting alone would leave 0, 1, 0.
    layout.InvertSelection();
    return true;
}

bool ContentLayerOperations::InvertSelection(PageContent& content)
{
    if (ContentLayer* layer = LayerOf(content)) {
        layer->Layout().InvertSelection();
    }
    return true;
}

bool ContentLayerOperations::IsSelectionEmpty(const PageContent& content) const
{
    const ContentLayer* layer = LayerOf(content);
    // No layer counts as an empty selection.
    return layer == nullptr || layer->Layout().IsSelectionEmpty();
}
