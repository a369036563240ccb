#pragma once

#include <span>
#include <vector>

#include "export/PageStructureRecords.h"
#include "layout/LayoutStrokes.h"

// The horizontal middles the paragraphs align against: per group index the
// middle of a closed item's extent (-1.0 for an open item, 0.0 for an index no
// item has), and the middle of everything on the page.
struct ItemExtents {
    std::vector<double> itemCentreX;
    double pageCentreX = 0.0;
};

// Items whose group index has no slot take no part.
ItemExtents ComputeItemExtents(const InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                               const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                               const std::vector<TextLineItem>& lines);

// Per text line, the closed shape or table cell it was written in.
struct LineContainment {
    // Group index of the container, -1 for a free line.
    std::vector<int> lineContainer;
    // The container item; null where there is none (also read for free lines
    // that lost a container, which keep it).
    std::vector<const InkGroup*> lineContainerGroup;
    std::vector<LineCell> lineCell;
};

// Each line goes to the smallest closed item (for a table, the smallest cell)
// holding its centre, the first in list order among equal areas. A shape that
// holds another item's centre keeps no lines.
LineContainment FindContainers(const InkGroupSet& items, const std::vector<int>& slotOfItem,
                               const std::vector<ShapeParams>& params, const std::vector<TextLineItem>& lines);

// The point of a text line that decides its container, in whole numbers.
Point LineCentre(const TextLineItem& line);
