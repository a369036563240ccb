#pragma once

#include <list>
#include <span>
#include <vector>

#include "export/LineSorting.h"
#include "export/PageStructureRecords.h"
#include "layout/LayoutStrokes.h"

// Per group index, the container paragraphs written inside that item, in
// paragraph order (by cell, then top to bottom).
using ParagraphBuckets = std::vector<std::vector<const ParagraphRecord*>>;
void GroupParagraphsByContainer(ParagraphBuckets& buckets, const std::vector<ParagraphRecord>& shapeParagraphs);

// Writes a container's paragraphs into the element's cells: columns x rows
// cells for a table, one cell for any other container (columns and rows -1).
// In a table the paragraphs of one cell are separated by line feeds for their
// gap and the cell's last character goes; elsewhere only a final line feed
// goes. The first paragraph of a cell decides its alignment. A paragraph with
// no cell, or one outside the grid, lands in cell [0][0] so no text is lost.
void FillContainerCells(const std::vector<TextLineItem>& shapeLines, const std::vector<int>& shapeLineSource,
                        const std::vector<const ParagraphRecord*>& bucket, double lineSpacing, PageElement& cells,
                        int columns, int rows);

// The inputs of the container stage that come from the paragraph stages.
struct PageParagraphs {
    const std::vector<ParagraphRecord>& freeParagraphs;
    const std::vector<ParagraphRecord>& shapeParagraphs;
    const SortedLines& lines;
};

// Gathers the unplaced free paragraphs into the drawing bands, writes each band
// as a group of its drawing items (containers holding their text) followed by
// its paragraphs, and inserts the groups by top among the placed text groups,
// keeping placedTextBands in step with groups. In flowing mode the gaps between
// consecutive groups are filled with blank lines.
void BuildContainers(std::list<ElementGroup>& groups, std::span<const StrokeRecordView> strokes,
                     const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                     std::vector<LayoutBand>& placedTextBands, const PageParagraphs& paragraphs,
                     std::vector<LayoutBand> drawingBands, double lineSpacing, bool positionedText);
