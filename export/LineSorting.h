#pragma once

#include <vector>

#include "export/ItemContainment.h"
#include "export/PageStructureRecords.h"

// The page's text lines split by containment, each side in the order the
// paragraph stage walks: free lines top to bottom by base offset; container
// lines by container group index, then (in tables) by cell, column by column,
// then by base offset. The vectors of each side stay parallel.
struct SortedLines {
    std::vector<TextLineItem> freeLines;
    std::vector<int> freeLineSource;
    std::vector<TextLineItem> shapeLines;
    std::vector<int> shapeLineSource;
    std::vector<int> shapeLineContainer;
    // (column, row) for lines of a table, (-1, -1) otherwise.
    std::vector<LineCell> shapeLineCell;
};

// Each line is inserted before the first entry whose key is not smaller, so of
// equal keys the later input line comes first.
SortedLines SortLinesIntoContainers(const std::vector<TextLineItem>& lines, const LineContainment& containment);
