/*
 * Finds where on a shape's outline or a connector's body an attached connector end belongs, and
 * how far the end must move to get there. PointOnShape walks the group's records in order and lets
 * the first one that is not a connector end decide. A body record goes to BodyPoint; a shape goes
 * to ShapePoint, which uses corners and sides where the kind has them and the nearest outline
 * sample otherwise. No item is moved here.
 */
#include "beautify/AnchorPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The position is a fraction of the way from the first end to the second. On an arc it divides the
// angle: start 0, end 2 and position 0.25 give angle 0.5.
Point BodyPoint(const ConnectionRecord& record, const std::vector<double>& v)
{
    const std::string_view kind = record.kind.View();
    const double t = record.position;
    if (kind == "arc" || kind == "curlarrow") {
        const ArcValues arc = ArcValues::From(v);
        return arc.WholeAt(arc.start + (arc.end - arc.start) * t);
    }
    const Point p0 = WholePointAt(v, 0);
    const Point p1 = WholePointAt(v, kind == "line" ? 2 : 4);
    return PointAlongSide(p0, p1, t);
}

// The crossing of side x-y with the probe through the end; a side along the
// probe takes the recorded position instead, and a crossing beyond a corner
// gives that corner.
Point SidePoint(int ex, int ey, const Point& x, const Point& y, double position, char axis)
{
    const std::int64_t qx = axis == 'H' ? 10 : 0;
    const std::int64_t qy = axis == 'H' ? 0 : 10;
    const std::int64_t denominator = qy * (std::int64_t{x.x} - y.x) - qx * (std::int64_t{x.y} - y.y);
    if (denominator == 0) {
        return PointAlongSide(x, y, position);
    }
    // s runs from 0 at y to 1 at x. With x (0, 0), y (100, 50), the end (30, 20) and axis 'H' it
    // is 300 / 500 = 0.6, which gives (40, 20), level with the end.
    const double s = static_cast<double>((std::int64_t{ex} - y.x) * qy - (std::int64_t{ey} - y.y) * qx) /
                     static_cast<double>(denominator);
    if (s < 0.0) {
        return y;
    }
    if (s > 1.0) {
        return x;
    }
    return WholePoint(y.x + s * static_cast<double>(std::int64_t{x.x} - y.x),
                      y.y + s * static_cast<double>(std::int64_t{x.y} - y.y));
}

bool ShapePoint(int ex, int ey, const ConnectionRecord& record, const std::vector<double>& v, char axis, Point* point)
{
    const std::string_view kind = record.kind.View();
    if (!HasValuesFor(kind, v)) {
        return false;
    }
    if (HasCorneredAnchors(kind)) {
        return CorneredAnchorPoint(
            kind, v, record.anchor,
            [&](const Point& x, const Point& y) { return SidePoint(ex, ey, x, y, record.position, axis); }, point);
    }
    // Circles, ellipses and any other shape: the nearest outline sample.
    if (kind != "circle" && v.size() < 5) {
        return false;
    }
    double t = 0.0;
    *point = NearestOutlineSample(kind == "circle" ? "circle" : "ellipse", v, {ex, ey}, &t);
    return true;
}

}  // namespace

Point PointAlongSide(const Point& x, const Point& y, double position)
{
    // The offset is truncated before it is added: from 10 to 0 at position 0.25 it is -2.5, cut to
    // -2, which gives 8 and not 7.
    return {AddWhole(x.x, Trunc(position * static_cast<double>(std::int64_t{y.x} - x.x))),
            AddWhole(x.y, Trunc(position * static_cast<double>(std::int64_t{y.y} - x.y)))};
}

bool PointOnShape(int x, int y, int offset[2], int* recordPosition, int group, int groupSize,
                  const std::vector<int>& slotOfItem, const ItemParams* params,
                  const std::vector<ConnectionGroup>& groups, char axis)
{
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size()) {
        return false;
    }
    *recordPosition = -1;
    const ConnectionGroup& records = groups[static_cast<std::size_t>(group)];
    const std::size_t count = std::min(records.size(), static_cast<std::size_t>(std::max(groupSize, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const ConnectionRecord& record = records[i];
        const bool connector = IsConnectorKind(record.kind.View());
        if (connector && record.anchor != 'M') {
            continue;  // connector ends, among them the group's own
        }
        const std::vector<double>* v = ItemValues(slotOfItem, *params, record.item);
        Point point;
        // A deciding record without usable values ends the search; later records are not tried,
        // and *recordPosition stays -1.
        if (v == nullptr) {
            return false;
        }
        if (connector) {
            if (!HasValuesFor(record.kind.View(), *v)) {
                return false;
            }
            point = BodyPoint(record, *v);
        } else if (!ShapePoint(x, y, record, *v, axis, &point)) {
            return false;
        }
        *recordPosition = static_cast<int>(i);
        offset[0] = SubtractWhole(point.x, x);
        offset[1] = SubtractWhole(point.y, y);
        return true;
    }
    return false;
}
