/*
 * Builds symmetric arrow heads from a shaft and a head length. BuildArrowHead reads the recognised
 * arrow, ConstructArrowHead scales the direction from tip to tail to the head length, and WingEnds
 * turns that vector to either side.
 */
#include "beautify/ArrowHead.h"

#include <cmath>
#include <cstdint>

#include "beautify/BeautifyNumbers.h"

void WingEnds(const Point& tip, const Point& d, Point* wing1, Point* wing2)
{
    const double c = std::cos(kHeadAngle);
    const double s = std::sin(kHeadAngle);
    const double dx = d.x;
    const double dy = d.y;
    *wing1 = {AddWhole(tip.x, Trunc(dx * c - dy * s)), AddWhole(tip.y, Trunc(dx * s + dy * c))};
    *wing2 = {AddWhole(tip.x, Trunc(dx * c + dy * s)), AddWhole(tip.y, Trunc(-dx * s + dy * c))};
}

bool ConstructArrowHead(const Point& tail, const Point& tip, double length, bool closed, TidyArrowHead* head)
{
    const double shaft = Distance(tip, tail);
    if (shaft == 0.0) {
        return false;
    }
    const double towardTailX = static_cast<double>(std::int64_t{tail.x} - tip.x);
    const double towardTailY = static_cast<double>(std::int64_t{tail.y} - tip.y);
    // Points from the tip back along the shaft: tail (0, 0), tip (100, 0) and length 20 give (-20,
    // 0).
    const Point d{Trunc(towardTailX / shaft * length), Trunc(towardTailY / shaft * length)};
    WingEnds(tip, d, &head->wing1, &head->wing2);
    head->base = closed ? Point{FloorHalf(head->wing1.x, head->wing2.x), FloorHalf(head->wing1.y, head->wing2.y)} : tip;
    return true;
}

void BuildArrowHead(std::vector<double>* arrow)
{
    std::vector<double>& v = *arrow;
    if (v.size() < kArrowValueCount) {
        return;
    }
    const bool closed = v[10] != 0.0;
    const Point tail = WholePointAt(v, 0);
    const Point tip = WholePointAt(v, 4);
    const double length = Distance(tip, WholePointAt(v, 6));
    TidyArrowHead head;
    if (!ConstructArrowHead(tail, tip, length, closed, &head)) {
        return;
    }
    // Clears the vector and cuts it to the head form, so the tail, tip, length and closed flag
    // must be read before this. Returning earlier leaves the arrow unchanged.
    v.assign(kArrowValueCount, 0.0);
    StorePoint(v, 0, tail);
    StorePoint(v, 2, head.base);
    StorePoint(v, 4, tip);
    StorePoint(v, 6, head.wing1);
    StorePoint(v, 8, head.wing2);
    v[10] = closed ? 1.0 : 0.0;
}
