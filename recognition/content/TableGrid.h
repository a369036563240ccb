#pragma once

#include <cstdint>
#include <vector>

#include "ink/Geometry.h"

class Canvas;
class LayoutShapeEntry;
class TableShape;
struct LayoutDrawingGroup;
struct LayoutTextLine;

// The text-line boxes placed in one table cell, borrowed from the layout.
struct TableGridCell {
    std::vector<LayoutTextLine*> lines;
    // 1 when a shape or a nested drawing lies over the cell's core.
    std::uint8_t holdsShape = 0;

    // Centres the lines on the point, stacked when there are several; nothing
    // for a cell under a shape.
    void PlaceLines(Point2d centre, double unit);
    // The union of the lines' measured boxes at their current places.
    Box2d MeasureLines(Canvas& canvas);
};

// A recognised table of the display layout with the text lines of its cells.
// Acts on the layout's copy of the table shape; the stored candidate stays as
// recognised. Cells are numbered row by row, as the table numbers them.
class TableGrid {
public:
    // One empty cell per cell of the entry's table copy (none when the copy is
    // not a table).
    explicit TableGrid(LayoutShapeEntry& mainEntry);

    // True when every text line of the group found a cell; the group's shapes
    // and nested drawings flag the cells under them.
    bool Fill(const LayoutDrawingGroup& group);
    // The last cell holding more than 60 % of the line's ink points takes it.
    bool AddLine(LayoutTextLine& line);
    // Flags every cell whose core (90 % of its size about its centre) meets the box.
    void FlagCellsUnder(const Box2d& box);

    void PlaceInCells(double unit);
    // Widens columns and rows to their measured text and places the lines again;
    // a table with any cell under a shape keeps its geometry.
    void FitToText(Canvas& canvas, double unit);

    LayoutShapeEntry& MainEntry() const { return *main_; }
    const TableShape* Table() const { return table_; }
    const std::vector<TableGridCell>& Cells() const { return cells_; }

private:
    LayoutShapeEntry* main_;
    TableShape* table_;
    std::vector<TableGridCell> cells_;
};
