/*
 * Moves an existing side attachment to a nearby corner, or side midpoint if allowed, when a
 * further connector end joins its group. RefineAttachedEnd drives three steps: FindAttachedTarget
 * locates the shape record sharing a group with the end, IsSideAnchor checks that it still names a
 * point along a side, and SnapSideAnchorToCorner rewrites it. The groups are both searched and
 * changed, so the target is passed on as a copy together with the indices of the record to
 * overwrite.
 */
#include <limits>

#include "beautify/ConnectorAttachment.h"

// An end touched by an earlier connector's end opens no group; instead the
// earlier group's side attachment may become a corner or side midpoint near
// this end, so that two connectors meeting on a side near a corner share it.

namespace {

// The point of one end: a curl arrow's tip stands for an end it is strictly
// nearer to than the other.
Point EndPoint(std::string_view kind, char whichEnd, const std::vector<double>& v)
{
    const bool isA = whichEnd == 'A';
    if (kind == "line") {
        return WholePointAt(v, isA ? 0 : 2);
    }
    if (kind == "arrow") {
        return WholePointAt(v, isA ? 0 : 4);
    }
    const ArcValues arc = ArcValues::From(v);
    const Point start = arc.WholeAt(arc.start);
    const Point end = arc.WholeAt(arc.end);
    if (kind == "curlarrow") {
        const Point tip = WholePointAt(v, 7);
        const double toStart = Distance(tip, start);
        const double toEnd = Distance(tip, end);
        // The tip needs to be strictly nearer, so it replaces at most one of the two ends; at
        // equal distances both keep their point on the arc.
        if (isA) {
            return toStart < toEnd ? tip : start;
        }
        return toEnd < toStart ? tip : end;
    }
    return isA ? start : end;
}

}  // namespace

// A group counts when it holds this very end and also a shape record; one with the end but no
// shape is passed over and the search goes on. *groupIndex is the success flag: at -1 the other
// outputs may be unset or half filled and must not be used.
void FindAttachedTarget(Point* endPoint, ConnectionRecord* target, int* groupIndex, int* recordIndex, int connector,
                        std::string_view kind, char whichEnd, const std::vector<ConnectionGroup>& groups,
                        const std::vector<int>& slotOfItem, const ItemParams& params)
{
    *groupIndex = -1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ConnectionGroup& group = groups[g];
        bool holdsEnd = false;
        for (const ConnectionRecord& record : group) {
            if (record.item == connector && record.anchor == whichEnd) {
                holdsEnd = true;
                break;
            }
        }
        if (!holdsEnd) {
            continue;
        }
        for (std::size_t r = 0; r < group.size(); ++r) {
            if (!IsConnectorKind(group[r].kind.View())) {
                *target = group[r];
                *groupIndex = static_cast<int>(g);
                *recordIndex = static_cast<int>(r);
                const std::vector<double>* values = ItemValues(slotOfItem, params, connector);
                // The target and record index are already written here, so the group index is
                // reset to mark the result as void.
                if (values == nullptr || !HasValuesFor(kind, *values)) {
                    *groupIndex = -1;
                    return;
                }
                *endPoint = EndPoint(kind, whichEnd, *values);
                return;
            }
        }
    }
}

// Relies on the order of the anchor letters: a triangle has corners A to C and sides after them, a
// four-cornered shape has corners A to D, midpoints E to H and sides after them. Corners and
// midpoints are thus left alone, and other kinds have no side anchor.
bool IsSideAnchor(int groupIndex, const ConnectionRecord& record)
{
    if (groupIndex == -1) {
        return false;
    }
    const std::string_view kind = record.kind.View();
    if (kind == "triangle") {
        return record.anchor > 'C';
    }
    return IsFourCorneredKind(kind) && record.anchor > 'H';
}

// Both indices must point to an existing record, as they are not checked here; RefineAttachedEnd
// ensures this by stopping at a group index of -1.
void SnapSideAnchorToCorner(const InkGroupSet* items, const ConnectionRecord* target, int groupIndex, int recordIndex,
                            int endX, int endY, std::vector<ConnectionGroup>* out, const std::vector<int>& slotOfItem,
                            const ItemParams& params, double connectDistance, bool sideMidpoints)
{
    const InkGroup* item = nullptr;
    for (const InkGroup& candidate : items->groups) {
        if (candidate.index == target->item) {
            item = &candidate;
            break;
        }
    }
    if (item == nullptr) {
        return;
    }
    const std::string_view kind = item->label.View();
    const std::vector<double>* values = ItemValues(slotOfItem, params, item->index);
    if (values == nullptr || !HasValuesFor(kind, *values)) {
        return;
    }
    const Point end{endX, endY};
    char anchor = 0;
    double position = 0.0;
    if (kind == "triangle") {
        const double d[3] = {Distance(end, WholePointAt(*values, 0)), Distance(end, WholePointAt(*values, 2)),
                             Distance(end, WholePointAt(*values, 4))};
        for (int k = 0; k < 3 && anchor == 0; ++k) {
            // The corner must be strictly nearer than both others as well as within reach, so an
            // end equally near to two closest corners changes nothing.
            if (d[k] < d[(k + 1) % 3] && d[k] < d[(k + 2) % 3] && d[k] < connectDistance) {
                anchor = static_cast<char>('A' + k);
                position = k;
            }
        }
    } else {
        Point corners[4];
        if (!FourCorners(kind, *values, corners)) {
            return;
        }
        double best = std::numeric_limits<double>::max();
        const int points = sideMidpoints ? 8 : 4;
        for (int k = 0; k < points; ++k) {
            // Points 4 to 7 are the side midpoints: k = 5 takes corners 1 and 2 and becomes anchor
            // 'F', and k = 7 wraps round to corners 3 and 0. CorneredAnchorPoint reads the letters
            // the same way.
            const Point p = k < 4 ? corners[k] : Midpoint(corners[k - 4], corners[(k - 3) % 4]);
            const double distance = Distance(end, p);
            // Here a tie keeps the earlier point, so a corner wins over a midpoint at the same
            // distance.
            if (distance < connectDistance && distance < best) {
                best = distance;
                anchor = static_cast<char>('A' + k);
                position = k;
            }
        }
    }
    if (anchor == 0) {
        return;
    }
    // Item and kind stay, so the record still names the same shape. The position now holds the
    // point's number instead of a fraction along the side.
    ConnectionRecord& record = (*out)[static_cast<std::size_t>(groupIndex)][static_cast<std::size_t>(recordIndex)];
    record.anchor = anchor;
    record.position = position;
}

void RefineAttachedEnd(const InkGroupSet* items, int connector, std::string_view kind, char whichEnd,
                       std::vector<ConnectionGroup>* out, const std::vector<int>& slotOfItem, const ItemParams& params,
                       double connectDistance, bool sideMidpoints)
{
    Point endPoint;
    ConnectionRecord target;
    int groupIndex = -1;
    int recordIndex = -1;
    FindAttachedTarget(&endPoint, &target, &groupIndex, &recordIndex, connector, kind, whichEnd, *out, slotOfItem,
                       params);
    if (!IsSideAnchor(groupIndex, target)) {
        return;
    }
    SnapSideAnchorToCorner(items, &target, groupIndex, recordIndex, endPoint.x, endPoint.y, out, slotOfItem, params,
                           connectDistance, sideMidpoints);
}
