/*
 * Answers geometric questions about items stored as plain number vectors: whether a point is
 * inside, how large the area is and where the centre lies. A kind name selects how a vector is
 * read, and RequiredValueCount, IsSaneGeometry and CheckTableCounts guard the indexing. Corners
 * are turned into whole-number points first, and the inside tests for triangles, four-cornered
 * shapes, ellipses and table cells all come down to SameSide. ItemArea is meant to be asked after
 * ItemContainsPoint, which supplies the cell of a table. No state is kept between calls.
 */
#include "export/ItemGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ink/NumericConversions.h"
#include "shapes/PointArray.h"

namespace {

int Whole(double value)
{
    return SaturatingToInt(value);
}

Point WholePoint(const ShapeParams& params, std::size_t xIndex)
{
    return Point{Whole(params[xIndex]), Whole(params[xIndex + 1])};
}

double Distance(const Point& a, const Point& b)
{
    return PointDistance(a.x, a.y, b.x, b.y);
}

// The leading :: is needed: an unqualified call would find this overload first, which hides the
// eight-integer one outside the namespace.
bool SameSide(const Point& p, const Point& a, const Point& b, const Point& q)
{
    return ::SameSide(p.x, p.y, a.x, a.y, b.x, b.y, q.x, q.y);
}

// Inside means that, for each edge, the point lies on the same side as the opposite corner. This
// works for either winding, and a triangle with its corners on one line contains nothing.
bool InsideTriangle(const Point& p, const std::array<Point, 3>& c)
{
    return SameSide(p, c[0], c[1], c[2]) && SameSide(p, c[1], c[2], c[0]) && SameSide(p, c[2], c[0], c[1]);
}

// The corners must follow one another around the outline, in either direction, since each edge is
// compared with the next corner along. Corners listed crosswise would turn diagonals into edges.
bool InsideFourCorners(const Point& p, const std::array<Point, 4>& c)
{
    return SameSide(p, c[0], c[1], c[2]) && SameSide(p, c[1], c[2], c[3]) && SameSide(p, c[2], c[3], c[0]) &&
           SameSide(p, c[3], c[0], c[1]);
}

std::array<Point, 4> FourCorners(const ShapeParams& params)
{
    return {WholePoint(params, 0), WholePoint(params, 2), WholePoint(params, 4), WholePoint(params, 6)};
}

// The rhombus of the axis ends; the point's test stands in for the ellipse.
std::array<Point, 4> EllipseAxisEnds(const ShapeParams& params)
{
    // Centre and half axes are made whole before the rotation, and the ends again after it. Centre
    // (100, 50), half axes 30 and 10 and angle 0 give (130, 50), (100, 60), (70, 50), (100, 40).
    // The point (120, 57) is inside that ellipse but outside this rhombus, so it does not count as
    // held.
    const double cx = Whole(params[0]);
    const double cy = Whole(params[1]);
    const double a = Whole(params[2]);
    const double b = Whole(params[3]);
    const double c = std::cos(params[4]);
    const double s = std::sin(params[4]);
    return {Point{Whole(cx + a * c), Whole(cy + a * s)}, Point{Whole(cx - b * s), Whole(cy + b * c)},
            Point{Whole(cx - a * c), Whole(cy - a * s)}, Point{Whole(cx + b * s), Whole(cy - b * c)}};
}

std::array<Point, 4> CellCorners(int left, int right, int top, int bottom)
{
    return {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}};
}

// Expects counts that CheckTableCounts has accepted, as it indexes params without further checks.
// Writes cell on success and leaves it untouched otherwise.
bool TableContainsPoint(const Point& point, const ShapeParams& params, const TableCounts& counts, LineCell& cell)
{
    // Row lines follow the two counts and all column lines: with 3 column lines the first row line
    // is params[5].
    const std::size_t rowBase = 2 + static_cast<std::size_t>(counts.columnLines);
    auto columnX = [&](int c) { return Whole(params[2 + static_cast<std::size_t>(c)]); };
    auto rowY = [&](int r) { return Whole(params[rowBase + static_cast<std::size_t>(r)]); };
    const int lastColumn = counts.columnLines - 1;
    const int lastRow = counts.rowLines - 1;
    // Rejects a point outside the outer border before the cells are searched one by one.
    if (!InsideFourCorners(point, CellCorners(columnX(0), columnX(lastColumn), rowY(0), rowY(lastRow)))) {
        return false;
    }
    // There is one cell fewer than lines in each direction. A point on an inner line is strictly
    // inside neither neighbour, so the search can end without a cell.
    for (int c = 0; c + 1 < counts.columnLines; ++c) {
        for (int r = 0; r + 1 < counts.rowLines; ++r) {
            if (InsideFourCorners(point, CellCorners(columnX(c), columnX(c + 1), rowY(r), rowY(r + 1)))) {
                cell = LineCell{c, r};
                return true;
            }
        }
    }
    return false;
}

// An item that may be read as its kind: long enough and sane.
bool IsReadable(std::string_view kind, const ShapeParams& params)
{
    return params.size() >= RequiredValueCount(kind) && IsSaneGeometry(params);
}

}  // namespace

// An empty vector passes, so callers need a length check as well. The limit applies to every
// value, angles and table counts included.
bool IsSaneGeometry(const ShapeParams& params)
{
    return std::all_of(params.begin(), params.end(),
                       [](double value) { return std::isfinite(value) && std::fabs(value) <= kMaxSaneCoordinate; });
}

// Two lookups, both range-checked: an item of index 3 with slotOfItem[3] = 1 reads params[1]. The
// pointer refers into params and is valid as long as that vector is not changed.
const ShapeParams* FindItemParams(const InkGroup& item, const std::vector<int>& slotOfItem,
                                  const std::vector<ShapeParams>& params)
{
    if (item.index < 0 || static_cast<std::size_t>(item.index) >= slotOfItem.size()) {
        return nullptr;
    }
    const int slot = slotOfItem[static_cast<std::size_t>(item.index)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= params.size()) {
        return nullptr;
    }
    return &params[static_cast<std::size_t>(slot)];
}

std::optional<TableCounts> CheckTableCounts(const ShapeParams& params)
{
    if (params.size() < 2 || !std::isfinite(params[0]) || !std::isfinite(params[1])) {
        return std::nullopt;
    }
    const int columnLines = SaturatingToInt(params[0]);
    const int rowLines = SaturatingToInt(params[1]);
    if (columnLines < 2 || rowLines < 2) {
        return std::nullopt;
    }
    // Added in 64 bits, since two large counts would overflow an int and could then pass the size
    // test. Three column lines and two row lines need 2 + 3 + 2 = 7 values; surplus values are
    // accepted.
    const std::uint64_t needed = 2 + static_cast<std::uint64_t>(columnLines) + static_cast<std::uint64_t>(rowLines);
    if (params.size() < needed) {
        return std::nullopt;
    }
    return TableCounts{columnLines, rowLines};
}

bool IsClosedShapeKind(std::string_view kind)
{
    return kind == "rectangle" || kind == "parallelogram" || kind == "diamond" || kind == "triangle" ||
           kind == "circle" || kind == "ellipse";
}

bool IsClosedKind(std::string_view kind)
{
    return IsClosedShapeKind(kind) || kind == "table";
}

// A 0 puts no demand on the length, so a caller must not index the vector on the strength of this
// count alone.
std::size_t RequiredValueCount(std::string_view kind)
{
    if (kind == "line") {
        return 4;
    }
    if (kind == "triangle") {
        return 6;
    }
    if (kind == "rectangle" || kind == "parallelogram" || kind == "diamond") {
        return 8;
    }
    if (kind == "circle") {
        return 3;
    }
    if (kind == "ellipse") {
        return 5;
    }
    if (kind == "arc") {
        return 7;
    }
    if (kind == "arrow") {
        return 10;
    }
    if (kind == "curlarrow") {
        return 13;
    }
    return 0;
}

// Taking the shortest vector keeps an index below this count valid in all four, even when their
// lengths differ.
std::size_t LineBoxCount(const TextLineItem& line)
{
    return std::min({line.boxLeft.size(), line.boxRight.size(), line.boxFirstChar.size(), line.boxLastChar.size()});
}

double LineLeft(const TextLineItem& line)
{
    return LineBoxCount(line) == 0 ? 0.0 : line.boxLeft[0];
}

double LineRight(const TextLineItem& line)
{
    const std::size_t boxes = LineBoxCount(line);
    return boxes == 0 ? 0.0 : line.boxRight[boxes - 1];
}

double LineWidth(const TextLineItem& line)
{
    return LineRight(line) - LineLeft(line);
}

// The cross product is the parallelogram's area, and dividing by its base leaves the height: (3,
// 4) against the line from (0, 0) to (10, 0) gives 40 / 10 = 4. Points 1 and 2 must differ, or the
// division is 0 / 0.
double PointLineDistance(int px, int py, int x1, int y1, int x2, int y2)
{
    const double cross = CrossProduct(std::int64_t{px} - x1, std::int64_t{py} - y1, std::int64_t{x2} - x1,
                                      std::int64_t{y2} - y1);
    return std::fabs(cross) / PointDistance(x1, y1, x2, y2);
}

bool SameSide(int px, int py, int x1, int y1, int x2, int y2, int qx, int qy)
{
    // Widened before subtracting, because the difference of two ints can exceed 32 bits.
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const double sideP = CrossProduct(std::int64_t{px} - x1, std::int64_t{py} - y1, dx, dy);
    const double sideQ = CrossProduct(std::int64_t{qx} - x1, std::int64_t{qy} - y1, dx, dy);
    // The signs agree when the product is positive. A point on the line makes it 0, which is why
    // edges count as outside.
    return sideP * sideQ > 0.0;
}

bool ItemContainsPoint(Point point, std::string_view kind, const ShapeParams& params, LineCell& cell)
{
    if (kind == "table") {
        const std::optional<TableCounts> counts = CheckTableCounts(params);
        return counts && IsSaneGeometry(params) && TableContainsPoint(point, params, *counts, cell);
    }
    if (!IsClosedShapeKind(kind) || !IsReadable(kind, params)) {
        return false;
    }
    if (kind == "circle") {
        const Point centre = WholePoint(params, 0);
        // The centre is made whole but the radius is used as stored.
        return Distance(point, centre) <= params[2];
    }
    if (kind == "triangle") {
        return InsideTriangle(point, {WholePoint(params, 0), WholePoint(params, 2), WholePoint(params, 4)});
    }
    if (kind == "ellipse") {
        return InsideFourCorners(point, EllipseAxisEnds(params));
    }
    return InsideFourCorners(point, FourCorners(params));
}

double ItemArea(std::string_view kind, int column, int row, const ShapeParams& params)
{
    constexpr double kPi = 3.141592653589793;
    constexpr double kNoArea = std::numeric_limits<double>::infinity();
    if (kind == "table") {
        const std::optional<TableCounts> counts = CheckTableCounts(params);
        // Cell c lies between lines c and c + 1, so 3 column lines allow columns 0 and 1. The -1
        // of kNoCell is refused here too.
        if (!counts || column < 0 || row < 0 || column + 1 >= counts->columnLines || row + 1 >= counts->rowLines) {
            return kNoArea;
        }
        const std::size_t c = 2 + static_cast<std::size_t>(column);
        const std::size_t r = 2 + static_cast<std::size_t>(counts->columnLines) + static_cast<std::size_t>(row);
        const double width = std::fabs(static_cast<double>(std::int64_t{Whole(params[c + 1])} - Whole(params[c])));
        const double height = std::fabs(static_cast<double>(Whole(params[r + 1] - params[r])));
        return width * height;
    }
    if (!IsClosedShapeKind(kind) || !IsReadable(kind, params)) {
        return kNoArea;
    }
    if (kind == "ellipse") {
        return kPi * params[2] * params[3];
    }
    if (kind == "circle") {
        return kPi * params[2] * params[2];
    }
    if (kind == "triangle") {
        const Point c1 = WholePoint(params, 0);
        const Point c2 = WholePoint(params, 2);
        const Point c3 = WholePoint(params, 4);
        // Height of corner 1 over the side from 2 to 3, times that side, halved: (0, 0), (10, 0),
        // (0, 6) give 30.
        return PointLineDistance(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y) * Distance(c2, c3) * 0.5;
    }
    const std::array<Point, 4> c = FourCorners(params);
    if (kind == "rectangle") {
        return Distance(c[0], c[1]) * Distance(c[1], c[2]);
    }
    // Half the product of the diagonals, which join corners 0 and 2 and corners 1 and 3.
    if (kind == "diamond") {
        return Distance(c[0], c[2]) * Distance(c[1], c[3]) * 0.5;
    }
    // Parallelogram: side 0-3 times the distance of corner 1 from it. Corners (0, 0), (10, 0),
    // (13, 4), (3, 4) give 5 * 8 = 40.
    return Distance(c[0], c[3]) * PointLineDistance(c[1].x, c[1].y, c[0].x, c[0].y, c[3].x, c[3].y);
}

std::optional<Point> ItemCentre(std::string_view kind, const ShapeParams& params)
{
    if (kind == "table") {
        const std::optional<TableCounts> counts = CheckTableCounts(params);
        if (!counts || !IsSaneGeometry(params)) {
            return std::nullopt;
        }
        const std::size_t rowBase = 2 + static_cast<std::size_t>(counts->columnLines);
        // The mean of four corners, where each outer line supplies two, rounded down as for
        // four-cornered shapes: lines at 10 and 15 give 50 >> 2 = 12.
        auto middle = [](double first, double last) {
            return static_cast<int>((2 * std::int64_t{Whole(first)} + 2 * std::int64_t{Whole(last)}) >> 2);
        };
        return Point{middle(params[2], params[rowBase - 1]),
                     middle(params[rowBase], params[rowBase + static_cast<std::size_t>(counts->rowLines) - 1])};
    }
    if (!IsClosedShapeKind(kind) || !IsReadable(kind, params)) {
        return std::nullopt;
    }
    if (kind == "circle" || kind == "ellipse") {
        return WholePoint(params, 0);
    }
    if (kind == "triangle") {
        const std::int64_t sumX = std::int64_t{Whole(params[0])} + Whole(params[2]) + Whole(params[4]);
        const std::int64_t sumY = std::int64_t{Whole(params[1])} + Whole(params[3]) + Whole(params[5]);
        return Point{Whole(static_cast<double>(sumX) * 0.3333333333333333),
                     Whole(static_cast<double>(sumY) * 0.3333333333333333)};
    }
    // Corner x values 0, 10, 13 and 3 add up to 26 and give 6; a sum of -26 gives -7.
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    for (const Point& corner : FourCorners(params)) {
        sumX += corner.x;
        sumY += corner.y;
    }
    // The mean rounded toward minus infinity.
    return Point{static_cast<int>(sumX >> 2), static_cast<int>(sumY >> 2)};
}
