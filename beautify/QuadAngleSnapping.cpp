#include <cmath>
#include <cstdint>

#include "beautify/AngleSnapping.h"
#include "beautify/BeautifyNumbers.h"

// Quadrilaterals are rebuilt from their best side (or diagonal) so that the
// result is a true rectangle, parallelogram or rhombus.

namespace {

struct Quad {
    Point corner[4];

    static Quad From(const std::vector<double>& v)
    {
        return {{WholePointAt(v, 0), WholePointAt(v, 2), WholePointAt(v, 4), WholePointAt(v, 6)}};
    }
    void StoreInto(std::vector<double>& v) const
    {
        v.assign(8, 0.0);
        for (std::size_t i = 0; i < 4; ++i) {
            StorePoint(v, 2 * i, corner[i]);
        }
    }
    // Set when the outline runs so that B lies clockwise of D around A.
    bool Mirrored() const
    {
        const Point& a = corner[0];
        const Point& b = corner[1];
        const Point& d = corner[3];
        return CrossProduct(std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y, std::int64_t{d.x} - a.x,
                            std::int64_t{d.y} - a.y) < 0.0;
    }
};

// The corners a side is tested from: AB, BC, CD, and DA from A to D.
constexpr int kTestedFrom[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};

struct SideChoice {
    int side = -1;
    double delta = 0.0;
};

// The side within tolerance whose turn is smallest; an equal later side does not win.
SideChoice ChooseSide(const Quad& quad, const int (&pairs)[4][2], int count, double step, double tolerance)
{
    SideChoice choice;
    double best = 2.0;
    for (int i = 0; i < count; ++i) {
        const Point& p = quad.corner[pairs[i][0]];
        const Point& q = quad.corner[pairs[i][1]];
        double delta = 0.0;
        if (LineAngleWithinTolerance(p.x, p.y, q.x, q.y, &delta, step, tolerance) && std::fabs(delta) < best) {
            best = std::fabs(delta);
            choice = {i, delta};
        }
    }
    return choice;
}

Point Offset(const Point& p, double vx, double vy)
{
    return {Trunc(p.x + vx), Trunc(p.y + vy)};
}

}  // namespace

void SnapRectangleAngles(std::vector<double>& v, double step, double tolerance)
{
    const Quad start = Quad::From(v);
    Quad result = start;
    const SideChoice choice = ChooseSide(start, kTestedFrom, 4, step, tolerance);
    int side = choice.side;
    if (side >= 0) {
        const Point& p = start.corner[kTestedFrom[side][0]];
        const Point& q = start.corner[kTestedFrom[side][1]];
        SnapLineAngle(p.x, p.y, q.x, q.y, &result.corner[kTestedFrom[side][0]], &result.corner[kTestedFrom[side][1]],
                      step, tolerance);
    } else {
        // None within tolerance: the longest side stays and the rest is squared to it.
        double longest = 0.0;
        for (int i = 0; i < 4; ++i) {
            const Point& p = start.corner[i];
            const Point& q = start.corner[(i + 1) % 4];
            const double squared = SquaredLength(std::int64_t{q.x} - p.x, std::int64_t{q.y} - p.y);
            if (squared > longest) {
                longest = squared;
                side = i;
            }
        }
        if (side < 0) {
            return;  // all four corners coincide
        }
    }
    // P and Q in outline order; the corner after Q and the one before P are rebuilt.
    const int pi = side;
    const int qi = (side + 1) % 4;
    const Point& newP = result.corner[pi];
    const Point& newQ = result.corner[qi];
    const double base = Distance(newP, newQ);
    if (base == 0.0) {
        return;
    }
    const double height = side % 2 == 0
                              ? (Distance(start.corner[1], start.corner[2]) + Distance(start.corner[3], start.corner[0])) / 2.0
                              : (Distance(start.corner[0], start.corner[1]) + Distance(start.corner[2], start.corner[3])) / 2.0;
    double vx = static_cast<double>(std::int64_t{newP.y} - newQ.y) / base * height;
    double vy = static_cast<double>(std::int64_t{newQ.x} - newP.x) / base * height;
    if (start.Mirrored()) {
        vx = -vx;
        vy = -vy;
    }
    const Point afterQ = Offset(newQ, vx, vy);
    const Point beforeP = Offset(newP, vx, vy);
    result.corner[(qi + 1) % 4] = afterQ;
    result.corner[(pi + 3) % 4] = beforeP;
    result.StoreInto(v);
}

void SnapParallelogramAngles(std::vector<double>& v, double step, double tolerance)
{
    const Quad start = Quad::From(v);
    const SideChoice choice = ChooseSide(start, kTestedFrom, 4, step, tolerance);
    if (choice.side < 0) {
        return;
    }
    // Snapped in outline order, DA from D to A.
    const int pi = choice.side;
    const int qi = (pi + 1) % 4;
    const int ri = (pi + 2) % 4;
    const int si = (pi + 3) % 4;
    const Point& p = start.corner[pi];
    const Point& q = start.corner[qi];
    Quad result = start;
    SnapLineAngle(p.x, p.y, q.x, q.y, &result.corner[pi], &result.corner[qi], step, tolerance);
    const Point m{FloorHalf(p.x, q.x), FloorHalf(p.y, q.y)};
    const Point r = RotateAbout(m, start.corner[ri].x, start.corner[ri].y, choice.delta);
    const Point& newP = result.corner[pi];
    const Point& newQ = result.corner[qi];
    result.corner[ri] = r;
    result.corner[si] = {SaturatingToInt(std::int64_t{r.x} + newP.x - newQ.x),
                         SaturatingToInt(std::int64_t{r.y} + newP.y - newQ.y)};
    result.StoreInto(v);
}

void SnapDiamondAngles(std::vector<double>& v, double step, double tolerance)
{
    const Quad start = Quad::From(v);
    constexpr int kDiagonals[4][2] = {{0, 2}, {1, 3}, {0, 0}, {0, 0}};
    const SideChoice choice = ChooseSide(start, kDiagonals, 2, step, tolerance);
    const double lengthAC = Distance(start.corner[0], start.corner[2]);
    const double lengthBD = Distance(start.corner[1], start.corner[3]);
    Quad result = start;
    int diagonal = choice.side;
    if (diagonal >= 0) {
        const int from = kDiagonals[diagonal][0];
        const int to = kDiagonals[diagonal][1];
        SnapLineAngle(start.corner[from].x, start.corner[from].y, start.corner[to].x, start.corner[to].y,
                      &result.corner[from], &result.corner[to], step, tolerance);
    } else {
        diagonal = lengthAC > lengthBD ? 0 : 1;
    }
    // The other diagonal is rebuilt perpendicular through the base's midpoint,
    // with its own starting length.
    const bool baseIsAC = diagonal == 0;
    const double baseLength = baseIsAC ? lengthAC : lengthBD;
    const double otherLength = baseIsAC ? lengthBD : lengthAC;
    if (baseLength == 0.0) {
        return;
    }
    const Point& e1 = result.corner[baseIsAC ? 0 : 1];
    const Point& e2 = result.corner[baseIsAC ? 2 : 3];
    const Point m{FloorHalf(e1.x, e2.x), FloorHalf(e1.y, e2.y)};
    // From A' for the AC base, from D' for the BD base.
    const Point& from = baseIsAC ? e1 : e2;
    const Point x{Trunc(m.x + static_cast<double>(std::int64_t{m.y} - from.y) / baseLength * otherLength),
                  Trunc(m.y + static_cast<double>(std::int64_t{from.x} - m.x) / baseLength * otherLength)};
    const Point mirrored{SaturatingToInt(2 * std::int64_t{m.x} - x.x), SaturatingToInt(2 * std::int64_t{m.y} - x.y)};
    const bool flag = start.Mirrored();
    if (baseIsAC) {
        result.corner[1] = flag ? mirrored : x;
        result.corner[3] = flag ? x : mirrored;
    } else {
        result.corner[0] = flag ? mirrored : x;
        result.corner[2] = flag ? x : mirrored;
    }
    result.StoreInto(v);
}
