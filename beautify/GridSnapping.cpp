/*
 * Snaps the values of one item to a grid in place, with a rule for each kind. Plain coordinates
 * are rounded one by one, slanted quadrilaterals are moved whole so that rounding cannot bend
 * them, and arcs, arrows and curl arrows have their ends snapped and are rebuilt around those.
 * SnapItemToGrid checks the step and the vector's length before it chooses a helper, and the
 * helpers rely on that when they index slots. Other kinds and shorter vectors stay unchanged.
 */
#include "beautify/GridSnapping.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "beautify/AngleSnapping.h"
#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"
#include "beautify/ConnectorEnds.h"

namespace {

// Two coordinates closer than this count as equal.
constexpr double kSameCoordinate = 0.01;

Point GridPoint(double x, double y, double grid)
{
    return {Trunc(RoundToStep(x, grid)), Trunc(RoundToStep(y, grid))};
}

void RoundValues(std::vector<double>& v, std::size_t from, std::size_t to, double grid)
{
    for (std::size_t i = from; i < to; ++i) {
        v[i] = RoundToStep(v[i], grid);
    }
}

void SnapTable(std::vector<double>& v, double grid)
{
    const std::int64_t columns = Trunc(v[0]);
    const std::int64_t rows = Trunc(v[1]);
    const std::int64_t lines = columns + rows;
    // Counts that do not match the vector name no line positions.
    if (columns < 0 || rows < 0 || lines <= 0 || lines > static_cast<std::int64_t>(v.size()) - 2) {
        return;
    }
    // Counts of 3 columns and 2 rows round slots 2 to 6; anything after the line positions is
    // untouched.
    RoundValues(v, 2, 2 + static_cast<std::size_t>(lines), grid);
}

void SnapEllipse(std::vector<double>& v, double grid)
{
    const double cx = v[0];
    const double cy = v[1];
    const double a = v[2];
    const double b = v[3];
    const double c = std::cos(v[4]);
    const double s = std::sin(v[4]);
    // The four axis ends are snapped and the ellipse is read back from them, with its angle kept.
    // At grid 10, centre (52, 48), a = 24, b = 11 and angle 0, the ends become (80, 50), (50, 60),
    // (30, 50) and (50, 40), which gives a = 25, b = 10 and centre (52.5, 50). The centre need not
    // lie on the grid.
    const Point q1 = GridPoint(cx + a * c, cy + a * s, grid);
    const Point q2 = GridPoint(cx - b * s, cy + b * c, grid);
    const Point q3 = GridPoint(cx - a * c, cy - a * s, grid);
    const Point q4 = GridPoint(cx + b * s, cy - b * c, grid);
    v[2] = Distance(q1, q3) * 0.5;
    v[3] = Distance(q2, q4) * 0.5;
    v[0] = static_cast<double>(std::int64_t{q1.x} + q2.x + q3.x + q4.x) * 0.25;
    v[1] = static_cast<double>(std::int64_t{q1.y} + q2.y + q3.y + q4.y) * 0.25;
}

void SnapArc(std::vector<double>& v, double grid)
{
    const ArcValues arc = ArcValues::From(v);
    const Point2d start = arc.PointAt(arc.start);
    const Point2d end = arc.PointAt(arc.end);
    const Point s = GridPoint(start.x, start.y, grid);
    const Point e = GridPoint(end.x, end.y, grid);
    RefitArcToPoints(s.x, s.y, e.x, e.y, &v, arc, std::sin(arc.angle), std::cos(arc.angle));
}

void SnapCurlArrow(std::vector<double>& v, double grid)
{
    const ArcValues arc = ArcValues::From(v);
    const Point2d start = arc.PointAt(arc.start);
    const Point2d end = arc.PointAt(arc.end);
    const Point s = GridPoint(start.x, start.y, grid);
    const Point e = GridPoint(end.x, end.y, grid);
    const Point tip = WholePointAt(v, 7);
    const Point snappedTip = GridPoint(tip.x, tip.y, grid);
    // The arc end nearer the tip is sent to the tip's grid point instead of its own, so that head
    // and arc aim at the same place.
    if (Distance(tip, s) <= Distance(tip, e)) {
        MoveCurlArrowEnds(snappedTip.x, snappedTip.y, e.x, e.y, &v, arc);
    } else {
        MoveCurlArrowEnds(s.x, s.y, snappedTip.x, snappedTip.y, &v, arc);
    }
}

void SnapArrow(std::vector<double>& v, double grid)
{
    const bool closed = v[10] != 0.0;
    const Point tail = GridPoint(v[0], v[1], grid);
    const Point tip = GridPoint(v[4], v[5], grid);
    // Length and closed are read before assign clears the vector. The assign also sets its size to
    // exactly kArrowValueCount, so the flag has to be written again at the end.
    const double length = Distance(WholePointAt(v, 4), WholePointAt(v, 6));
    TidyArrowHead head;
    if (!ConstructArrowHead(tail, tip, length, closed, &head)) {
        return;
    }
    v.assign(kArrowValueCount, 0.0);
    StorePoint(v, 0, tail);
    StorePoint(v, 2, head.base);
    StorePoint(v, 4, tip);
    StorePoint(v, 6, head.wing1);
    StorePoint(v, 8, head.wing2);
    v[10] = closed ? 1.0 : 0.0;
}

// Moves the first `corners` corners by the smallest grid offset among them (a
// later corner wins only when strictly smaller).
void MoveByCornerOffset(std::vector<double>& v, std::size_t corners, double grid)
{
    double bestSize = 0.0;
    double bestX = 0.0;
    double bestY = 0.0;
    // At grid 10 the corners (12, 19) and (33, 41) have offsets (-2, 1) and (-3, -1) with sizes 5
    // and 10, so both move by (-2, 1). One offset for all corners keeps the sides and angles; only
    // the winning corner is sure to reach the grid.
    for (std::size_t i = 0; i < corners; ++i) {
        const double x = v[2 * i];
        const double y = v[2 * i + 1];
        const double ox = RoundToStep(x, grid) - x;
        const double oy = RoundToStep(y, grid) - y;
        const double size = ox * ox + oy * oy;
        if (i == 0 || size < bestSize) {
            bestSize = size;
            bestX = ox;
            bestY = oy;
        }
    }
    for (std::size_t i = 0; i < corners; ++i) {
        v[2 * i] += bestX;
        v[2 * i + 1] += bestY;
    }
}

void SnapTriangle(std::vector<double>& v, double grid)
{
    MoveByCornerOffset(v, 3, grid);
    // A level side gets both ends' x on the grid, a plumb side both ends' y.
    bool selected[6] = {};
    constexpr std::size_t kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    // The sides are all tested before any value is rounded, as rounding one corner could change
    // the result for the next side. At grid 10, (10, 10), (43, 10) and (24, 38) have one level
    // side, so 43 becomes 40 and the third corner stays.
    for (const auto& pair : kPairs) {
        const std::size_t p = 2 * pair[0];
        const std::size_t q = 2 * pair[1];
        if (std::fabs(v[p] - v[q]) < kSameCoordinate) {
            selected[p + 1] = true;
            selected[q + 1] = true;
        }
        if (std::fabs(v[p + 1] - v[q + 1]) < kSameCoordinate) {
            selected[p] = true;
            selected[q] = true;
        }
    }
    for (std::size_t i = 0; i < 6; ++i) {
        if (selected[i]) {
            v[i] = RoundToStep(v[i], grid);
        }
    }
}

// Rounded value by value when the two corners are level or plumb, else moved whole.
void SnapQuad(std::vector<double>& v, std::size_t other, double grid)
{
    // The rectangle compares corner 0 with corner 1, the diamond with corner 2. A tilted shape
    // fails both tests, and rounding its corners separately could skew it.
    if (std::fabs(v[0] - v[2 * other]) < kSameCoordinate || std::fabs(v[1] - v[2 * other + 1]) < kSameCoordinate) {
        RoundValues(v, 0, 8, grid);
    } else {
        MoveByCornerOffset(v, 4, grid);
    }
}

}  // namespace

void SnapItemToGrid(std::string_view kind, std::vector<double>* params, double gridStep)
{
    // The negated comparison turns away a NaN step as well as zero and negative ones.
    if (!(gridStep > 0.0) || !std::isfinite(gridStep)) {
        return;
    }
    std::vector<double>& v = *params;
    const std::size_t n = v.size();
    if (kind == "line" && n >= 4) {
        RoundValues(v, 0, 4, gridStep);
    } else if (kind == "circle" && n >= 3) {
        RoundValues(v, 0, 3, gridStep);
    } else if (kind == "table" && n >= 2) {
        SnapTable(v, gridStep);
    } else if (kind == "ellipse" && n >= 5) {
        SnapEllipse(v, gridStep);
    } else if (kind == "arc" && n >= kArcValueCount) {
        SnapArc(v, gridStep);
    } else if (kind == "curlarrow" && n >= kCurlArrowValueCount) {
        SnapCurlArrow(v, gridStep);
    } else if (kind == "arrow" && n >= kArrowValueCount) {
        SnapArrow(v, gridStep);
    } else if (kind == "triangle" && n >= 6) {
        SnapTriangle(v, gridStep);
    } else if (kind == "parallelogram" && n >= 8) {
        MoveByCornerOffset(v, 4, gridStep);
    } else if (kind == "rectangle" && n >= 8) {
        SnapQuad(v, 1, gridStep);
    } else if (kind == "diamond" && n >= 8) {
        SnapQuad(v, 2, gridStep);
    }
}
