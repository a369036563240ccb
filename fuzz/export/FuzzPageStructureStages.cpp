/*
 * Runs the layout stages one at a time on a decoded page and checks the shape of what they hand
 * on. Containment steers the sorting, the sorted lines are formed into paragraphs, and alignment
 * then updates those paragraphs in place, so the calls must keep this order.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "PageFuzzInput.h"
#include "export/ItemContainment.h"
#include "export/LineSorting.h"
#include "export/Paragraphs.h"
#include "export/UnderlineDetection.h"

namespace {

// Aborts instead of using assert, so the checks also hold in builds that define NDEBUG.
void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void CheckParagraphs(const std::vector<ParagraphRecord>& paragraphs, std::size_t lineCount)
{
    // Both the number of lines seen and the next index expected: paragraphs {0, 1} and {2} pass,
    // while {0, 2} stops at 2 because 1 is due.
    std::size_t covered = 0;
    for (const ParagraphRecord& paragraph : paragraphs) {
        Check(!paragraph.lines.empty());
        Check(paragraph.breakAfter.size() == paragraph.lines.size());
        Check(paragraph.indent.size() == paragraph.lines.size());
        for (const int line : paragraph.lines) {
            Check(line >= 0 && static_cast<std::size_t>(line) == covered);
            ++covered;
        }
    }
    // Catches lines missing at the end, which the loop can't notice.
    Check(covered == lineCount);
}

}  // namespace

// Lines and items as wild as a damaged file makes them, through underlines,
// extents, containment, sorting and paragraphs. Every line must end up in
// exactly one paragraph, in order, and the vectors must stay parallel.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PageFuzzInput input(data, size);
    PageStructureParams tuning;
    // Taken before the page is decoded; reading it later would change what every stored input
    // means.
    tuning.reflowLines = input.Byte() & 1;
    FillTuningDefaults(tuning);
    PageFuzzContent page(input);

    MarkUnderlines(page.items, page.lines, tuning.underlineMaxSlope, tuning.underlineMaxDistance);
    for (const TextLineItem& line : page.lines) {
        // The input picks text and attribute lengths separately, so they match only if
        // MarkUnderlines has evened them out.
        Check(line.attributes.size() == line.text.size());
    }
    const ItemExtents extents = ComputeItemExtents(page.items, page.strokes, page.slotOfItem, page.params, page.lines);
    const LineContainment containment = FindContainers(page.items, page.slotOfItem, page.params, page.lines);
    Check(containment.lineContainer.size() == page.lines.size());
    const SortedLines sorted = SortLinesIntoContainers(page.lines, containment);
    Check(sorted.freeLines.size() == sorted.freeLineSource.size());
    Check(sorted.shapeLines.size() == sorted.shapeLineSource.size());
    Check(sorted.shapeLines.size() == sorted.shapeLineContainer.size());
    Check(sorted.shapeLines.size() == sorted.shapeLineCell.size());
    Check(sorted.freeLines.size() + sorted.shapeLines.size() == page.lines.size());
    ParagraphSets paragraphs = FormParagraphs(sorted, extents.pageCentreX, tuning);
    AlignParagraphs(sorted, paragraphs, extents.itemCentreX, extents.pageCentreX, tuning);
    // Paragraphs number their lines within their own sorted list, so the free and the shape set
    // each count from 0.
    CheckParagraphs(paragraphs.freeParagraphs, sorted.freeLines.size());
    CheckParagraphs(paragraphs.shapeParagraphs, sorted.shapeLines.size());
    return 0;
}
