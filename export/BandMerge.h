#pragma once

#include <vector>

#include "export/PageStructureRecords.h"

// Attaches each free paragraph still unplaced to the band of the page it
// belongs to: it widens a band it overlaps, joins the bands it spans, or opens
// a text band of its own. The bands stay sorted by top and point into
// freeParagraphs, which must outlive them.
void MergeParagraphsIntoBands(const std::vector<ParagraphRecord>& freeParagraphs, std::vector<LayoutBand>& bands);
