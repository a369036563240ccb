#pragma once

#include <string>
#include <vector>

#include "export/LineSorting.h"
#include "export/PageStructureRecords.h"

struct ParagraphSets {
    std::vector<ParagraphRecord> freeParagraphs;
    std::vector<ParagraphRecord> shapeParagraphs;
};

// Cuts the sorted free lines, then the container lines, into paragraphs of
// neighbouring lines with regular gaps that share a left edge, a right edge or
// the page centre. Container lines join only within one container and cell.
ParagraphSets FormParagraphs(const SortedLines& sorted, double pageCentreX, const PageStructureParams& tuning);

// Decides every paragraph's alignment, the tabs before each line and whether
// each line ends in a line feed or flows on with a space. Free paragraphs are
// centred against the page, container paragraphs against their container.
void AlignParagraphs(const SortedLines& sorted, ParagraphSets& paragraphs, const std::vector<double>& itemCentreX,
                     double pageCentreX, const PageStructureParams& tuning);

// The position of the first tab, line feed or space plus one; the length of a
// text without any.
int FirstWordLength(const std::u16string& text);
