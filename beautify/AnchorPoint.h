#pragma once

#include <string_view>
#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/BeautifyNumbers.h"
#include "beautify/ItemGeometry.h"

// The point a connector end (x, y) is to be brought onto: the first record of
// its group that names a shape or another connector's body gives it. axis 'H'
// probes a side with a level line through the end, any other value with a
// plumb one. True with offset = anchor - end and the record's position in the
// group; false when group is -1 (nothing written) or no record qualifies.
bool PointOnShape(int x, int y, int offset[2], int* recordPosition, int group, int groupSize,
                  const std::vector<int>& slotOfItem, const ItemParams* params,
                  const std::vector<ConnectionGroup>& groups, char axis);

// The point at `position` along the side from corner x to corner y, each offset
// truncated.
Point PointAlongSide(const Point& x, const Point& y, double position);

// Triangles and four-cornered shapes: their anchors name corners and sides.
inline bool HasCorneredAnchors(std::string_view kind)
{
    return kind == "triangle" || IsFourCorneredKind(kind);
}

// The anchor's point on a shape with cornered anchors: a corner, a side's
// midpoint (four-cornered shapes only), or the point sidePoint(x, y) picks on
// the side from corner x to corner y. False when the corners cannot be formed.
template <typename SidePointRule>
bool CorneredAnchorPoint(std::string_view kind, const std::vector<double>& v, char anchor, SidePointRule sidePoint,
                         Point* out)
{
    if (kind == "triangle") {
        const Point c[3] = {WholePointAt(v, 0), WholePointAt(v, 2), WholePointAt(v, 4)};
        if (anchor >= 'A' && anchor <= 'C') {
            *out = c[anchor - 'A'];
        } else {
            const int side = anchor == 'D' ? 0 : anchor == 'E' ? 1 : 2;
            *out = sidePoint(c[side], c[(side + 1) % 3]);
        }
        return true;
    }
    Point c[4];
    if (!FourCorners(kind, v, c)) {
        return false;
    }
    if (anchor >= 'A' && anchor <= 'D') {
        *out = c[anchor - 'A'];
    } else if (anchor >= 'E' && anchor <= 'H') {
        const int side = anchor - 'E';
        *out = Midpoint(c[side], c[(side + 1) % 4]);
    } else {
        const int side = anchor >= 'I' && anchor <= 'K' ? anchor - 'I' : 3;
        *out = sidePoint(c[side], c[(side + 1) % 4]);
    }
    return true;
}
