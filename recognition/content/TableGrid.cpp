/*
 * Distributes a drawing group's text lines over the cells of a table and lays them out cell by
 * cell. Fill assigns lines by their recognised ink and flags the cells under shapes, PlaceInCells
 * moves the lines to the cell centres, and FitToText measures them, resizes the grid and places
 * them again. Everything but the cell list is borrowed, so the entry and the lines have to outlive
 * the grid.
 */
#include "recognition/content/TableGrid.h"

#include <algorithm>
#include <cstddef>

#include "ink/StrokeList.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "recognition/content/LayoutDrawingGroup.h"
#include "recognition/content/LayoutShapeEntry.h"
#include "recognition/content/LayoutTextLine.h"
#include "recognition/content/TextLinePlacement.h"
#include "shapes/kinds/TableShape.h"

namespace {

// A cell's core: its box shrunk about the centre to this share of its size.
constexpr double kCoreShare = 0.9;

bool InBox(const Point& point, const Box2d& box)
{
    return box.left <= point.x && point.x <= box.right && box.top <= point.y && point.y <= box.bottom;
}

}  // namespace

void TableGridCell::PlaceLines(Point2d centre, double unit)
{
    if (holdsShape != 0 || lines.empty()) {
        return;
    }
    if (lines.size() == 1) {
        lines[0]->SetCentredPosition(centre.x, centre.y);
        return;
    }
    TextLinePlacementRange range(lines);
    range.SortByCentreY();
    // Sorting reorders the cell's own list. Lines too irregular for an even spacing keep their
    // positions.
    range.CentreInCell(centre, unit / 3.0);
}

// Measuring also renews each line's stored box, which its hit tests read.
Box2d TableGridCell::MeasureLines(Canvas& canvas)
{
    Box2d all;
    for (LayoutTextLine* line : lines) {
        const Box2d box = line->Measure(canvas);
        all.left = std::min(all.left, box.left);
        all.top = std::min(all.top, box.top);
        all.right = std::max(all.right, box.right);
        all.bottom = std::max(all.bottom, box.bottom);
    }
    return all;
}

TableGrid::TableGrid(LayoutShapeEntry& mainEntry)
    : main_(&mainEntry), table_(dynamic_cast<TableShape*>(mainEntry.GetShape()))
{
    if (table_ != nullptr) {
        cells_.resize(static_cast<std::size_t>(table_->CellCount()));
    }
}

// Stops at the first line that finds no cell. The lines added before it stay in their cells and no
// cell is flagged, so after false the grid is only partly filled.
bool TableGrid::Fill(const LayoutDrawingGroup& group)
{
    // The reverse walk decides the order within a cell, which the later stable sort keeps for
    // lines with equal centre y.
    for (auto line = group.lines.rbegin(); line != group.lines.rend(); ++line) {
        if (!AddLine(**line)) {
            return false;
        }
    }
    for (const LayoutShapeEntry* entry : group.entries) {
        FlagCellsUnder(entry->Group().Strokes().BoundingBox());
    }
    for (auto nested = group.groups.rbegin(); nested != group.groups.rend(); ++nested) {
        FlagCellsUnder((*nested)->main->Group().Strokes().BoundingBox());
    }
    return true;
}

bool TableGrid::AddLine(LayoutTextLine& line)
{
    for (std::size_t n = cells_.size(); n-- > 0;) {
        const std::optional<Box2d> cell = table_->CellBox(static_cast<int>(n));
        if (!cell) {
            continue;
        }
        std::int64_t points = 0;
        std::int64_t inside = 0;
        for (const InkStroke& stroke : line.line->strokes.strokes) {
            for (const Point& point : stroke.Points()) {
                ++points;
                if (InBox(point, *cell)) {
                    ++inside;
                }
            }
        }
        // Strict integer test: 6 of 10 points gives 600 < 600 and fails, 7 passes. A line without
        // points gives 0 < 0, finds no cell and so makes Fill return false.
        if (points * 60 < inside * 100) {
            cells_[n].lines.push_back(&line);
            return true;
        }
    }
    return false;
}

void TableGrid::FlagCellsUnder(const Box2d& box)
{
    for (std::size_t n = 0; n < cells_.size(); ++n) {
        const std::optional<Box2d> cell = table_->CellBox(static_cast<int>(n));
        if (!cell) {
            continue;
        }
        // The core reaches 45 % of the size to each side of the centre: a cell from 0 to 100 has
        // its core from 5 to 95, so a box that ends at 4 does not flag it.
        const double left = ((cell->left + cell->right) - kCoreShare * (cell->right - cell->left)) / 2.0;
        const double right = ((cell->left + cell->right) + kCoreShare * (cell->right - cell->left)) / 2.0;
        const double top = ((cell->top + cell->bottom) - kCoreShare * (cell->bottom - cell->top)) / 2.0;
        const double bottom = ((cell->top + cell->bottom) + kCoreShare * (cell->bottom - cell->top)) / 2.0;
        if (left <= box.right && right >= box.left && top <= box.bottom && bottom >= box.top) {
            cells_[n].holdsShape = 1;
        }
    }
}

void TableGrid::PlaceInCells(double unit)
{
    for (std::size_t n = cells_.size(); n-- > 0;) {
        // The centres come from the table's current geometry, so lines have to be placed again
        // after the grid changes.
        if (const std::optional<Point2d> centre = table_->CellCenter(static_cast<int>(n))) {
            cells_[n].PlaceLines(*centre, unit);
        }
    }
}

void TableGrid::FitToText(Canvas& canvas, double unit)
{
    if (table_ == nullptr || cells_.empty()) {
        return;
    }
    // Every cell is checked before anything is measured, so a flagged cell leaves the table and
    // its lines untouched.
    for (const TableGridCell& cell : cells_) {
        if (cell.holdsShape != 0) {
            return;
        }
    }
    // A column lies between two neighbouring grid lines, hence one fewer than the Xs; rows follow
    // from the Ys in the same way.
    const std::size_t columns = table_->Xs().size() - 1;
    std::vector<double> widths(columns, 0.0);
    std::vector<double> heights(table_->Ys().size() - 1, 0.0);
    for (std::size_t n = cells_.size(); n-- > 0;) {
        TableGridCell& cell = cells_[n];
        if (cell.lines.empty()) {
            continue;
        }
        const Box2d box = cell.MeasureLines(canvas);
        // Row-by-row numbering: with 3 columns, cell 7 is in column 7 % 3 = 1 and row 7 / 3 = 2.
        // Each column and row keeps the largest size found in it, or 0 without text.
        double& width = widths[n % columns];
        double& height = heights[n / columns];
        width = std::max(width, box.right - box.left);
        height = std::max(height, box.bottom - box.top);
    }
    table_->SetGrid(widths, heights);
    // The new grid moves the cell centres. The boxes measured above belong to the positions before
    // this step.
    PlaceInCells(unit);
}
