#pragma once

#include <list>
#include <span>
#include <string_view>
#include <vector>

#include "export/PageStructureRecords.h"
#include "layout/LayoutStrokes.h"

// An item's bounding box as the bands see it; empty (left and top at the
// largest double, right and bottom at minus it) for kinds without geometry.
struct ItemBox {
    double left = 1.7976931348623157e308;
    double right = -1.7976931348623157e308;
    double top = 1.7976931348623157e308;
    double bottom = -1.7976931348623157e308;
};
ItemBox ComputeItemBox(const InkGroup& item, const ShapeParams& params, std::span<const StrokeRecordView> strokes);

// The horizontal bands of the page occupied by drawing items, sorted by top;
// items whose vertical ranges overlap or touch share a band.
std::vector<LayoutBand> BuildDrawingBands(const InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                                          const std::vector<ShapeParams>& params, const std::vector<int>& slotOfItem);

// Places every free paragraph that lies more than 85 per cent clear of the
// drawing bands as a text group of its own ("text_area" when positioned, else
// "text"), records its free range in placedTextBands and removes it from
// freeParagraphs.
void PlaceFreeParagraphs(std::list<ElementGroup>& groups, std::vector<LayoutBand>& placedTextBands,
                         std::vector<ParagraphRecord>& freeParagraphs, const std::vector<TextLineItem>& freeLines,
                         const std::vector<int>& freeLineSource, const std::vector<LayoutBand>& drawingBands,
                         bool positionedText);

// Appends the paragraph's lines to cell [0][0] of the element: tabs, the text,
// then a line feed or a space per line, with the attribute bytes, the segment
// map and the format runs shifted to the cell's positions. "text_area" also
// widens the element's corner box over the lines.
void AppendParagraphText(PageElement& element, const ParagraphRecord& paragraph, const std::vector<TextLineItem>& lines,
                         const std::vector<int>& source, std::string_view kind);

// The most tabs written before one line, so a damaged line cannot make an
// export grow without bound.
constexpr int kMaxIndentTabs = 10000;
