/*
 * Turns shapes that lie almost on a multiple of the angle step exactly onto it, in the item's own
 * value vector. SnapShapeAngles picks the rule by kind and checks the vector's length first,
 * because the rules index into it unchecked. Lines, arrow shafts and triangle sides share one
 * path: direction, then the turn from SnapDelta, then a rotation about the segment's midpoint in
 * SnapLineAngle. Arrows also have their head rebuilt around the shaft, and triangles carry their
 * third corner along. Angles are in radians, and the tolerance is a fraction of the step.
 */
#include "beautify/AngleSnapping.h"

#include <cmath>
#include <cstdint>

#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"

namespace {

// The segment's direction in (-pi/2, pi/2]; a vertical segment gets the stored
// quarter turn, signed by which end comes first.
double SegmentDirection(int x1, int y1, int x2, int y2)
{
    // Handled apart because the slope would divide by zero. Two coinciding ends also come here and
    // get the negative quarter turn.
    if (x1 == x2) {
        return y1 < y2 ? kQuarterTurn : -kQuarterTurn;
    }
    return std::atan(static_cast<double>(std::int64_t{y2} - y1) / static_cast<double>(std::int64_t{x2} - x1));
}

// Multiples are counted from minus a quarter turn; the shift makes a segment's direction
// non-negative, so that RoundToStep really finds the nearest one. In degrees, with step 15: -50
// shifts to 40, 40 / 15 = 2.67 rounds to 3 steps, 45 shifts back to -45, and the turn is +5.
double SnapDelta(double theta, double step)
{
    return RoundToStep(theta + kQuarterTurn, step) - kQuarterTurn - theta;
}

void SnapEllipseAngle(std::vector<double>& v, double step, double tolerance)
{
    const double angle = v[4];
    const double snapped = RoundToStep(angle + kQuarterTurn, step) - kQuarterTurn;
    // The comparison is strict, so an angle exactly at the tolerance stays. Only the rotation is
    // written; the other values keep their place.
    if (step * tolerance > std::fabs(snapped - angle)) {
        v[4] = snapped;
    }
}

void SnapLine(std::vector<double>& v, double step, double tolerance)
{
    const Point a = WholePointAt(v, 0);
    const Point b = WholePointAt(v, 2);
    Point p1;
    Point p2;
    if (SnapLineAngle(a.x, a.y, b.x, b.y, &p1, &p2, step, tolerance)) {
        v.assign(4, 0.0);
        StorePoint(v, 0, p1);
        StorePoint(v, 2, p2);
    }
}

// Projection of x onto the shaft line through tail t with direction (ux, uy).
Point ProjectOntoShaft(const Point& x, const Point& t, const Point& base, double ux, double uy, double squaredLength)
{
    // The y of the foot of the perpendicular from x. With t (0, 0), direction (30, 40) and x (50,
    // 0) it is 40 * 1500 / 2500 = 24, and the next step gives 24 * 30 / 40 = 18 for its x.
    const double yStar =
        (t.y * (ux * ux) + uy * (ux * static_cast<double>(std::int64_t{x.x} - t.x) + uy * x.y)) / squaredLength;
    // A level shaft has uy = 0 and would divide by zero; there the point keeps its own x.
    const int px = base.y == t.y ? x.x : AddWhole(t.x, Trunc((yStar - t.y) * ux / uy));
    return {px, Trunc(yStar)};
}

void SnapArrow(std::vector<double>& v, double step, double tolerance)
{
    const Point tail = WholePointAt(v, 0);
    const Point base = WholePointAt(v, 2);
    const Point tip = WholePointAt(v, 4);
    const Point wing1 = WholePointAt(v, 6);
    const Point wing2 = WholePointAt(v, 8);
    const bool closed = v[10] != 0.0;

    const double ux = static_cast<double>(std::int64_t{base.x} - tail.x);
    const double uy = static_cast<double>(std::int64_t{base.y} - tail.y);
    const double squaredLength = ux * ux + uy * uy;
    if (squaredLength == 0.0) {
        return;  // tail on the head base: the shaft has no direction
    }
    // The head is re-aligned with the shaft; its length becomes the distance
    // along the shaft from the tip to the wing ends.
    const Point tipOnShaft = ProjectOntoShaft(tip, tail, base, ux, uy, squaredLength);
    const Point wing1OnShaft = ProjectOntoShaft(wing1, tail, base, ux, uy, squaredLength);
    const Point wing2OnShaft = ProjectOntoShaft(wing2, tail, base, ux, uy, squaredLength);
    const Point mid{FloorHalf(wing1OnShaft.x, wing2OnShaft.x), FloorHalf(wing1OnShaft.y, wing2OnShaft.y)};
    // Runs from the tip back to the middle of the projected wing ends. WingEnds turns it to both
    // sides, which makes the head symmetric about the shaft.
    const Point d{SubtractWhole(mid.x, tipOnShaft.x), SubtractWhole(mid.y, tipOnShaft.y)};
    const double shaft = Distance(tail, tipOnShaft);
    if (shaft == 0.0) {
        return;  // the projected tip lies on the tail
    }
    Point alignedWing1;
    Point alignedWing2;
    WingEnds(tipOnShaft, d, &alignedWing1, &alignedWing2);
    // Stored before the angle test, so the head is squared to the shaft even when the shaft itself
    // lies outside the tolerance and is not turned.
    StorePoint(v, 4, tipOnShaft);
    StorePoint(v, 6, alignedWing1);
    StorePoint(v, 8, alignedWing2);

    Point newTail;
    Point newTip;
    if (!SnapLineAngle(tail.x, tail.y, tipOnShaft.x, tipOnShaft.y, &newTail, &newTip, step, tolerance)) {
        return;  // the head base stays where it was
    }
    const double headLength = Distance(tipOnShaft, alignedWing1);
    // Lays the head length off from the new tip towards the new tail. With the tip at (200, 0),
    // the tail at (0, 0), a shaft of 200 and a head of 40 this is (-40, 0). The old shaft length
    // serves as divisor, since turning keeps it but for truncation.
    const Point dNew{
        SubtractWhole(Trunc(newTip.x + static_cast<double>(std::int64_t{newTail.x} - newTip.x) / shaft * headLength),
                      newTip.x),
        SubtractWhole(Trunc(newTip.y + static_cast<double>(std::int64_t{newTail.y} - newTip.y) / shaft * headLength),
                      newTip.y)};
    Point newWing1;
    Point newWing2;
    WingEnds(newTip, dNew, &newWing1, &newWing2);
    const Point newBase = closed ? Point{FloorHalf(newWing1.x, newWing2.x), FloorHalf(newWing1.y, newWing2.y)} : newTip;
    v.assign(kArrowValueCount, 0.0);
    StorePoint(v, 0, newTail);
    StorePoint(v, 2, newBase);
    StorePoint(v, 4, newTip);
    StorePoint(v, 6, newWing1);
    StorePoint(v, 8, newWing2);
    v[10] = closed ? 1.0 : 0.0;
}

void SnapTriangle(std::vector<double>& v)
{
    // Triangles always snap their best side to the quarter turn.
    constexpr double kStep = kQuarterTurn;
    // A fifth of a quarter turn: a side must lie within 18 degrees of level or plumb.
    constexpr double kTolerance = 0.2;
    Point corners[3] = {WholePointAt(v, 0), WholePointAt(v, 2), WholePointAt(v, 4)};
    // Sides AB, BC, AC, each with its corners in that order and the third corner.
    constexpr int kSides[3][3] = {{0, 1, 2}, {1, 2, 0}, {0, 2, 1}};
    // Larger than any turn the tolerance lets through, so the first side that qualifies is taken.
    // The strict comparison keeps the earlier side on a tie.
    double best = 2.0;
    double bestDelta = 0.0;
    int chosen = -1;
    for (int side = 0; side < 3; ++side) {
        const Point& p = corners[kSides[side][0]];
        const Point& q = corners[kSides[side][1]];
        double delta = 0.0;
        if (LineAngleWithinTolerance(p.x, p.y, q.x, q.y, &delta, kStep, kTolerance) && std::fabs(delta) < best) {
            best = std::fabs(delta);
            bestDelta = delta;
            chosen = side;
        }
    }
    if (chosen < 0) {
        return;
    }
    const int pi = kSides[chosen][0];
    const int qi = kSides[chosen][1];
    const int ri = kSides[chosen][2];
    const Point p = corners[pi];
    const Point q = corners[qi];
    Point newP = p;
    Point newQ = q;
    SnapLineAngle(p.x, p.y, q.x, q.y, &newP, &newQ, kStep, kTolerance);
    const Point m{FloorHalf(p.x, q.x), FloorHalf(p.y, q.y)};
    // The third corner turns about the chosen side's midpoint by the same angle, so the triangle
    // turns as a whole; the two calls after it may then level or plumb it with either moved
    // corner.
    Point newR = RotateAbout(m, corners[ri].x, corners[ri].y, bestDelta);
    SnapPointAxis(newP.x, newP.y, &newR);
    SnapPointAxis(newQ.x, newQ.y, &newR);
    corners[pi] = newP;
    corners[qi] = newQ;
    corners[ri] = newR;
    v.assign(6, 0.0);
    for (int i = 0; i < 3; ++i) {
        StorePoint(v, 2 * static_cast<std::size_t>(i), corners[i]);
    }
}

}  // namespace

double RoundToStep(double value, double step)
{
    // The step is a divisor and must not be zero.
    const double q = value / step;
    const double whole = Trunc(q);
    const double fraction = q - whole;
    return fraction >= 0.5 ? (whole + 1.0) * step : whole * step;
}

Point RotateAbout(const Point& m, int x, int y, double delta)
{
    const double c = std::cos(delta);
    const double s = std::sin(delta);
    const double dx = static_cast<double>(std::int64_t{x} - m.x);
    const double dy = static_cast<double>(std::int64_t{y} - m.y);
    // Truncation acts on the finished coordinate, so two ends that should come out level can
    // differ by a unit; SnapLineAngle evens that out.
    return {Trunc(m.x + c * dx - s * dy), Trunc(m.y + s * dx + c * dy)};
}

bool LineAngleWithinTolerance(int x1, int y1, int x2, int y2, double* delta, double step, double tolerance)
{
    *delta = SnapDelta(SegmentDirection(x1, y1, x2, y2), step);
    return step * tolerance > std::fabs(*delta);
}

bool SnapLineAngle(int x1, int y1, int x2, int y2, Point* p1, Point* p2, double step, double tolerance)
{
    const Point m{FloorHalf(x1, x2), FloorHalf(y1, y2)};
    const double theta = SegmentDirection(x1, y1, x2, y2);
    const double delta = SnapDelta(theta, step);
    if (!(step * tolerance > std::fabs(delta))) {
        return false;
    }
    *p1 = RotateAbout(m, x1, y1, delta);
    *p2 = RotateAbout(m, x2, y2, delta);
    // A sine below 0.05 means within about 2.9 degrees of level. Both ends then share the floor
    // half of their y values, so 100 and 103 become 101; the cosine branch does the same for
    // plumb.
    if (std::fabs(std::sin(theta + delta)) < 0.05) {
        const int y = FloorHalf(p1->y, p2->y);
        p1->y = y;
        p2->y = y;
    } else if (std::fabs(std::cos(theta + delta)) < 0.05) {
        const int x = FloorHalf(p1->x, p2->x);
        p1->x = x;
        p2->x = x;
    }
    return true;
}

void SnapPointAxis(int ax, int ay, Point* p)
{
    const double dx = static_cast<double>(std::int64_t{ax} - p->x);
    const double dy = static_cast<double>(std::int64_t{ay} - p->y);
    // Tests for unequal coordinates keep the divisions off zero. For (ax, ay) = (0, 0) and p =
    // (100, 5) the ratio is 0.05, so p becomes (100, 0). At most one coordinate changes.
    if (ax != p->x && std::fabs(dy / dx) < 0.1) {
        p->y = ay;
    } else if (ay != p->y && std::fabs(dx / dy) < 0.1) {
        p->x = ax;
    }
}

void SnapShapeAngles(std::string_view kind, std::vector<double>* params, double step, double tolerance)
{
    std::vector<double>& v = *params;
    if (kind == "ellipse" && v.size() >= 5) {
        SnapEllipseAngle(v, step, tolerance);
    } else if (kind == "line" && v.size() >= 4) {
        SnapLine(v, step, tolerance);
    } else if (kind == "arrow" && v.size() >= kArrowValueCount) {
        SnapArrow(v, step, tolerance);
    } else if (kind == "triangle" && v.size() >= 6) {
        // The caller's step and tolerance are not used for triangles, which have their own.
        SnapTriangle(v);
    } else if (v.size() >= 8) {
        if (kind == "rectangle") {
            SnapRectangleAngles(v, step, tolerance);
        } else if (kind == "parallelogram") {
            SnapParallelogramAngles(v, step, tolerance);
        } else if (kind == "diamond") {
            SnapDiamondAngles(v, step, tolerance);
        }
    }
}
