#pragma once

#include "app/document/ContentOperations.h"

class ContentLayer;

// The program's corrections and selection on its pages' ContentLayers. A
// content of another kind gets the defaults, so a document over other contents
// still works.
class ContentLayerOperations final : public ContentOperations {
public:
    // Null when the content is not a ContentLayer.
    static ContentLayer* LayerOf(PageContent& content);
    static const ContentLayer* LayerOf(const PageContent& content);

    bool HasLayoutShapes(const PageContent& content) const override;
    bool HasTextLines(const PageContent& content) const override;
    double FontSize(const PageContent& content) const override;
    void SetFontSize(PageContent& content, double size) override;
    void ExchangeShapeChoice(PageContent& content, int group, int& candidate) override;
    void ExchangeLineText(PageContent& content, int line, std::u16string& text) override;
    bool ClearSelection(PageContent& content) override;
    bool SelectAllLines(PageContent& content) override;
    bool InvertSelection(PageContent& content) override;
    bool IsSelectionEmpty(const PageContent& content) const override;
};
