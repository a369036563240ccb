#pragma once

#include <list>
#include <span>
#include <vector>

#include "export/ItemContainment.h"
#include "export/Paragraphs.h"
#include "export/PageStructureRecords.h"
#include "layout/LayoutStrokes.h"

// Rebuilds one converted page as element groups appended to `groups`: fills
// the tuning defaults into the caller's block, marks underlines in `lines`
// (removing the "line" items taken for underlines from `items`), finds the
// containers of the lines, forms and aligns paragraphs, places free text and
// writes the drawing bands with the text of their shapes and tables.
// slotOfItem and params (the tidied item vectors) are not changed.
void AssemblePageStructure(InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                           const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                           std::vector<TextLineItem>& lines, PageStructureParams& tuning,
                           std::list<ElementGroup>& groups);

// The text stages: lines into containers, paragraphs, alignment, then the
// item stages.
void BuildPageLayout(const InkGroupSet& items, const std::vector<TextLineItem>& lines,
                     const LineContainment& containment, std::span<const StrokeRecordView> strokes,
                     const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                     const ItemExtents& extents, std::list<ElementGroup>& groups, const PageStructureParams& tuning);

// The item stages: drawing bands, placed free paragraphs, containers and, in
// flowing mode, the line grid.
void BuildPageItems(const InkGroupSet& items, ParagraphSets& paragraphs, const SortedLines& sorted,
                    std::list<ElementGroup>& groups, std::span<const StrokeRecordView> strokes,
                    const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params, double snapOffset,
                    double lineSpacing, bool positionedText);
