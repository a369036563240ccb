#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "export/PageStructureRecords.h"
#include "ink/Geometry.h"
#include "shapes/Shape.h"

// Geometry of the drawing items and text lines as the page structure reads
// them. Item vectors are in the tidied layouts: arrows and curl arrows in the
// head form, tables as the two line counts then the line positions.

// Stored shapes may come from a damaged file. An item with a non-finite value
// or a value beyond a kilometre of page units has no extent and contains
// nothing, which keeps every integer conversion and sampling loop in range.
constexpr double kMaxSaneCoordinate = 1e7;
bool IsSaneGeometry(const ShapeParams& params);

// The item's tidied vector, params[slotOfItem[index]]; null when the item has
// no slot.
const ShapeParams* FindItemParams(const InkGroup& item, const std::vector<int>& slotOfItem,
                                  const std::vector<ShapeParams>& params);

// The counts of a table vector when they can be trusted: at least two column
// lines and two row lines, and the vector holds all of them.
struct TableCounts {
    int columnLines = 0;
    int rowLines = 0;
};
std::optional<TableCounts> CheckTableCounts(const ShapeParams& params);

// The closed kinds hold text: rectangle, parallelogram, diamond, triangle,
// circle, ellipse and table.
bool IsClosedKind(std::string_view kind);
// The closed kinds other than table.
bool IsClosedShapeKind(std::string_view kind);
// How many values the kind's vector must hold before it is read; 0 for kinds
// whose vector is not read (drawing, table, others).
std::size_t RequiredValueCount(std::string_view kind);

// The 128 steps around an ellipse, from 0 while t <= 6.283185307 (128 or 129
// samples as the running sum rounds). The counter is capped so the loop ends
// whatever the arithmetic does.
template <typename Visit>
void ForEachEllipseParameter(Visit visit)
{
    constexpr int kMaxSamples = 129;
    double t = 0.0;
    for (int sample = 0; sample < kMaxSamples && t <= 6.283185307; ++sample, t += 0.0490873852109375) {
        visit(t);
    }
}

// The 128 steps of an arc's parameter range, end first raised by whole turns
// until it is not below start. A zero step visits nothing. Both loops are
// capped: a start of 1e20 cannot be reached by adding turns, and a step below
// the last place of t would never advance it.
template <typename Visit>
void ForEachArcParameter(double start, double end, Visit visit)
{
    constexpr int kMaxTurnsAdded = 1024;
    for (int turn = 0; end < start && turn < kMaxTurnsAdded; ++turn) {
        end += 6.283185307;
    }
    const double step = (end - start) * 0.0078125;
    if (step == 0.0) {
        return;
    }
    constexpr int kMaxSamples = 129;
    double t = start;
    for (int sample = 0; sample < kMaxSamples && t <= end; ++sample, t += step) {
        visit(t);
    }
}

// Character boxes of a text line: as many as all four box vectors hold.
std::size_t LineBoxCount(const TextLineItem& line);
// The line's left edge (its first box's left x) and right edge (its last box's
// right x); 0.0 for a line without boxes.
double LineLeft(const TextLineItem& line);
double LineRight(const TextLineItem& line);
double LineWidth(const TextLineItem& line);
// y at x of the guide line with the given offset.
inline double GuideY(const TextLineItem& line, double offset, double x)
{
    return line.slope * x + offset;
}

// Integer-point geometry: differences in 64 bits, products in double.
double PointLineDistance(int px, int py, int x1, int y1, int x2, int y2);
// True when P and Q lie strictly on the same side of the line through 1 and 2.
bool SameSide(int px, int py, int x1, int y1, int x2, int y2, int qx, int qy);

// Whether the closed item holds the point strictly (a circle's edge counts as
// inside). For a table the point must lie strictly inside one cell, which is
// stored in cell; a point on an inner line is in none.
bool ItemContainsPoint(Point point, std::string_view kind, const ShapeParams& params, LineCell& cell);
// The item's area; for a table the area of the given cell. A cell outside the
// table has an infinite area.
double ItemArea(std::string_view kind, int column, int row, const ShapeParams& params);
// The item's centre in whole numbers; none for an item that contains nothing.
std::optional<Point> ItemCentre(std::string_view kind, const ShapeParams& params);
