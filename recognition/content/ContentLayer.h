#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "ink/Geometry.h"
#include "ink/PageContent.h"
#include "recognition/content/ContentLayout.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"

class Canvas;

// The converted content of one ink page: the font size the recognition
// estimated (page units), the shape groups and the text lines in the order the
// recognition added them, and the typeset display layout derived from them.
// Every change made through this class discards the layout, so the layout never
// points at items that changed. The export of a layer lives in export/
// (ExportContentLayer, WriteContentLayerText), which sits above this subsystem.
class ContentLayer final : public PageContent {
public:
    static constexpr double kDefaultFontSize = 70.0;

    // Makes ContentLayers for the pages of the program's documents.
    static PageContentFactory Factory();

    ContentLayer() = default;
    ContentLayer(const ContentLayer&) = delete;
    ContentLayer& operator=(const ContentLayer&) = delete;

    void Swap(ContentLayer& other) noexcept;

    double FontSize() const { return fontSize_; }
    void SetFontSize(double size);

    // Swaps the caller's item into a new last item; the caller's is left empty.
    void AddShapeGroup(ContentShapeGroup& group);
    void AddTextLine(ContentTextLine& line);

    const std::vector<ContentShapeGroup>& ShapeGroups() const { return groups_; }
    const std::vector<ContentTextLine>& TextLines() const { return lines_; }

    // The display layout, for the correction view's selection and copy.
    ContentLayout& Layout() { return layout_; }
    const ContentLayout& Layout() const { return layout_; }

    bool HasShapeGroups() const override { return !groups_.empty(); }
    bool HasTextLines() const override { return !lines_.empty(); }
    // Some group's chosen shape is a table.
    bool HasTableGroup() const override;
    // Asked of the stored groups, so the answer holds before the page was ever
    // laid out (a page whose shapes were never viewed is not empty).
    bool HasLayoutShapes() const { return HasShapeGroups(); }

    // The group nearest the point in the built layout, below the squared
    // distance; -1 when none (or no layout was built). On a hit, `chosen` gets
    // the group's chosen index and `labels` is replaced by its candidate labels.
    int HitTestShapeGroup(Point point, double limit, std::vector<std::string>& labels, int& chosen) const;
    // As above for the text lines; on a hit, `text` gets the line's text.
    int HitTestTextLine(Point point, double limit, std::u16string& text) const;

    // Each exchanges with the argument, so the same call undoes it. An index
    // outside the items changes nothing.
    void ExchangeShapeChoice(int groupIndex, int& choice);
    void ExchangeLineText(int lineIndex, std::u16string& text);

    void DrawOverInk(Canvas& canvas) const;
    // Builds the layout first when it is empty.
    void DrawTypeset(Canvas& canvas, const DiagramBeautifier& beautify = StandardDiagramBeautifier());

    // Text form: the font size, the group count, each group, the line count and
    // each line, each on its own line. Items are read one by one; a bad count or
    // item fails the stream and keeps the content. A good read discards the layout.
    void Read(std::istream& in) override;
    void Write(std::ostream& out) const override;

private:
    void DiscardLayout() noexcept;

    double fontSize_ = kDefaultFontSize;
    std::vector<ContentShapeGroup> groups_;
    std::vector<ContentTextLine> lines_;
    ContentLayout layout_;
};
