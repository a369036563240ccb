/*
 * Turns the items and text lines of one page into element groups by running the stages of the page
 * structure in a fixed order. The first function prepares the inputs, the second turns lines into
 * aligned paragraphs, and the third places these beside the drawing bands. Each stage reads what
 * the one before it produced, so the calls cannot be reordered. Paragraphs refer to lines by index
 * into the sorted lines, which therefore travel with them to the end.
 */
#include "export/PageStructure.h"

#include "export/Containers.h"
#include "export/LineSorting.h"
#include "export/TextItemOutput.h"
#include "export/TextItems.h"
#include "export/UnderlineDetection.h"

void AssemblePageStructure(InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                           const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                           std::vector<TextLineItem>& lines, PageStructureParams& tuning,
                           std::list<ElementGroup>& groups)
{
    // Comes first because the underline limits passed next may still hold the -1.0 marker.
    FillTuningDefaults(tuning);
    // Runs before extents and containers are computed, so that both work on the items left once
    // the underlines are taken out.
    MarkUnderlines(items, lines, tuning.underlineMaxSlope, tuning.underlineMaxDistance);
    const ItemExtents extents = ComputeItemExtents(items, strokes, slotOfItem, params, lines);
    const LineContainment containment = FindContainers(items, slotOfItem, params, lines);
    // The page's groups are built apart, so that the placed bands stay in step
    // with them whatever the list held before.
    std::list<ElementGroup> pageGroups;
    BuildPageLayout(items, lines, containment, strokes, slotOfItem, params, extents, pageGroups, tuning);
    // Splicing moves the list nodes without copying; groups already in the caller's list stay in
    // front.
    groups.splice(groups.end(), pageGroups);
}

void BuildPageLayout(const InkGroupSet& items, const std::vector<TextLineItem>& lines,
                     const LineContainment& containment, std::span<const StrokeRecordView> strokes,
                     const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                     const ItemExtents& extents, std::list<ElementGroup>& groups, const PageStructureParams& tuning)
{
    const bool positionedText = tuning.positionedText != 0.0;
    const SortedLines sorted = SortLinesIntoContainers(lines, containment);
    ParagraphSets paragraphs = FormParagraphs(sorted, extents.pageCentreX, tuning);
    // Forming leaves breakAfter and indent empty; this call sizes and fills them for the stages
    // that write text.
    AlignParagraphs(sorted, paragraphs, extents.itemCentreX, extents.pageCentreX, tuning);
    BuildPageItems(items, paragraphs, sorted, groups, strokes, slotOfItem, params, tuning.snapOffset,
                   tuning.lineSpacing, positionedText);
}

void BuildPageItems(const InkGroupSet& items, ParagraphSets& paragraphs, const SortedLines& sorted,
                    std::list<ElementGroup>& groups, std::span<const StrokeRecordView> strokes,
                    const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params, double snapOffset,
                    double lineSpacing, bool positionedText)
{
    // Bands can hold pointers to free paragraphs and positions in the item list, so
    // paragraphs.freeParagraphs must not be resized while they live.
    const std::vector<LayoutBand> drawingBands = BuildDrawingBands(items, strokes, params, slotOfItem);
    std::vector<LayoutBand> placedTextBands;
    PlaceFreeParagraphs(groups, placedTextBands, paragraphs.freeParagraphs, sorted.freeLines, sorted.freeLineSource,
                        drawingBands, positionedText);
    BuildContainers(groups, strokes, slotOfItem, params, placedTextBands,
                    PageParagraphs{paragraphs.freeParagraphs, paragraphs.shapeParagraphs, sorted}, drawingBands,
                    lineSpacing, positionedText);
    // Positioned blocks keep the place they were given; only flowing text is moved to the grid.
    if (!positionedText) {
        SnapTextItemsToLineGrid(groups, lineSpacing, snapOffset);
    }
}
