/*
 * Finds one meeting point for each listed group and moves the group's connector ends onto it.
 * GlueGroup tries three cases in order: an anchor on a shape, the mean of the points where pairs
 * of ends meet, and a point projected onto the body of a connector. The records only name items;
 * slotOfItem leads from an item to its values in params, which are both read and overwritten. A
 * group glued later therefore starts from the positions that earlier groups left. When no usable
 * point comes out, the ends stay put.
 */
#include "beautify/ConnectorGluing.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "beautify/AnchorPoint.h"
#include "beautify/ConnectorEnds.h"
#include "beautify/MeetingPoint.h"

namespace {

// The anchor letter 'A' names the first end and 'M' the body; the code below takes any other
// letter for the second end.
bool IsConnectorEnd(const ConnectionRecord& record)
{
    return IsConnectorKind(record.kind.View()) && record.anchor != 'M';
}

const std::vector<double>* UsableValues(const ConnectionRecord& record, const std::vector<int>& slotOfItem,
                                        const ItemParams& params)
{
    const std::vector<double>* v = ItemValues(slotOfItem, params, record.item);
    // A missing item and a vector that HasValuesFor turns down both come back as null, so callers
    // need only one test before they read slots.
    return v != nullptr && HasValuesFor(record.kind.View(), *v) ? v : nullptr;
}

// A connector end's present point; a curl arrow's tip stands for exactly one end.
Point ReferencePoint(const ConnectionRecord& record, const std::vector<double>& v)
{
    const std::string_view kind = record.kind.View();
    const bool isA = record.anchor == 'A';
    if (kind == "line") {
        return WholePointAt(v, isA ? 0 : 2);
    }
    if (kind == "arrow") {
        return WholePointAt(v, isA ? 0 : 4);
    }
    const ArcValues arc = ArcValues::From(v);
    const Point s = arc.WholeAt(arc.start);
    const Point e = arc.WholeAt(arc.end);
    if (kind == "curlarrow") {
        const Point tip = WholePointAt(v, 7);
        // The tip replaces the arc end it is nearer to. With the tip nearer the start, 'A' gives
        // the tip and the other anchor gives e; on a tie the tip counts as the arc's end and 'A'
        // gives s.
        const bool nearerStart = Distance(tip, s) < Distance(tip, e);
        if (isA) {
            return nearerStart ? tip : s;
        }
        return nearerStart ? e : tip;
    }
    return isA ? s : e;
}

// The end's own point for the body rule: a curl arrow's tip is not used.
Point OwnEndPoint(const ConnectionRecord& record, const std::vector<double>& v)
{
    const std::string_view kind = record.kind.View();
    const bool isA = record.anchor == 'A';
    if (kind == "line") {
        return WholePointAt(v, isA ? 0 : 2);
    }
    if (kind == "arrow") {
        return WholePointAt(v, isA ? 0 : 4);
    }
    const ArcValues arc = ArcValues::From(v);
    return arc.WholeAt(isA ? arc.start : arc.end);
}

bool ShapeAnchor(const ConnectionRecord& record, const std::vector<double>& v, const Point& reference, Point* out)
{
    const std::string_view kind = record.kind.View();
    if (HasCorneredAnchors(kind)) {
        return CorneredAnchorPoint(
            kind, v, record.anchor,
            [&](const Point& x, const Point& y) { return PointAlongSide(x, y, record.position); }, out);
    }
    // The outline point is found again from the end's present position.
    if (kind != "circle" && v.size() < 5) {
        return false;
    }
    // The call needs somewhere to put the parameter, but only the point is used. Unlike on the
    // cornered shapes, record.position plays no part here.
    double t = 0.0;
    *out = NearestOutlineSample(kind == "circle" ? "circle" : "ellipse", v, reference, &t);
    return true;
}

void MoveEnds(const ConnectionGroup& group, const Point& p, const std::vector<int>& slotOfItem, ItemParams* params,
              int skippedItem)
{
    // Callers pass -1 to leave no item out. Shape and body records need no filter here, as
    // MoveConnectorEnd ignores them.
    for (const ConnectionRecord& record : group) {
        if (record.item != skippedItem) {
            MoveConnectorEnd(record, p, slotOfItem, params);
        }
    }
}

// Projects p onto the body connector; false when the body has no extent.
bool ProjectOntoBody(const ConnectionRecord& body, const std::vector<double>& v, Point* p)
{
    const std::string_view kind = body.kind.View();
    if (kind == "line" || kind == "arrow") {
        const Point a = WholePointAt(v, 0);
        const Point b = WholePointAt(v, kind == "line" ? 2 : 4);
        const std::int64_t bx = std::int64_t{b.x} - a.x;
        const std::int64_t by = std::int64_t{b.y} - a.y;
        const double squared = DotProduct(bx, by, bx, by);
        if (squared == 0.0) {
            return false;
        }
        // For a body from (0, 0) to (100, 0) and p at (30, 40), t is 3000 / 10000 = 0.3 and p
        // becomes (30, 0). t is not limited to 0..1, so the projection is onto the whole line
        // through both points.
        const double t = DotProduct(std::int64_t{p->x} - a.x, std::int64_t{p->y} - a.y, bx, by) / squared;
        *p = WholePoint(a.x + t * static_cast<double>(bx), a.y + t * static_cast<double>(by));
        return true;
    }
    const ArcValues arc = ArcValues::From(v);
    const double step = (arc.end - arc.start) * kArcSampleFraction;
    // Written as a negation so that a NaN parameter is turned away along with an arc that runs
    // backwards.
    if (!(arc.start <= arc.end)) {
        return false;
    }
    if (step == 0.0) {
        *p = arc.WholeAt(arc.start);
        return true;
    }
    const double sinAngle = std::sin(arc.angle);
    const double cosAngle = std::cos(arc.angle);
    double best = std::numeric_limits<double>::infinity();
    Point nearest = *p;
    double t = arc.start;
    for (int i = 0; i < kSampleCap && t <= arc.end; ++i, t += step) {
        const Point2d sample = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, t);
        const Point q = WholePoint(sample.x, sample.y);
        const double distance = Distance(q, *p);
        if (distance < best) {
            best = distance;
            nearest = q;
        }
    }
    *p = nearest;
    return true;
}

Point Average(const Point& sum, double weight)
{
    // Dividing by a double keeps the fraction until Trunc drops it: a sum of (301, 200) with
    // weight 3 gives (100, 66). The weight must not be zero, which GlueGroup checks before both
    // calls.
    return {Trunc(sum.x / weight), Trunc(sum.y / weight)};
}

// One pair's meeting point added to sum; false when rejected.
bool AddMeetingPoint(Point* sum, const ConnectionRecord& first, const ConnectionRecord& second,
                     const std::vector<int>& slotOfItem, const ItemParams& params)
{
    const std::vector<double>* v1 = ItemValues(slotOfItem, params, first.item);
    const std::vector<double>* v2 = ItemValues(slotOfItem, params, second.item);
    if (v1 == nullptr || v2 == nullptr) {
        return false;
    }
    bool rejected = false;
    ConnectorMeetingPoint(sum, first.kind.View(), first.anchor, *v1, second.kind.View(), second.anchor, *v2,
                          &rejected);
    return !rejected;
}

// The order of the cases matters. A group naming a shape whose anchor cannot be found fails the
// end-to-end test too, because a shape record is not a connector end, and so it falls through to
// the body case.
void GlueGroup(const ConnectionGroup& group, const std::vector<int>& slotOfItem, ItemParams* params)
{
    const std::size_t n = group.size();
    Point p;
    if (GroupAnchorPoint(group, slotOfItem, params, &p)) {
        MoveEnds(group, p, slotOfItem, params, -1);
        return;
    }
    if (IsEndToEndGroup(group)) {
        Point sum;
        // Starts from the number of pairs and loses one for each rejected pair: four ends make 6
        // pairs, and with two rejected the sum is divided by 4. A group with one record or none
        // starts at 0 and is left alone.
        double weight = static_cast<double>(n) * static_cast<double>(n - 1) / 2.0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (!AddMeetingPoint(&sum, group[i], group[j], slotOfItem, *params)) {
                    weight -= 1.0;
                }
            }
        }
        if (weight == 0.0) {
            return;
        }
        MoveEnds(group, Average(sum, weight), slotOfItem, params, -1);
        return;
    }
    int bodyIndex = -1;
    if (!FindBodyRecord(group, &bodyIndex)) {
        return;
    }
    const ConnectionRecord& body = group[static_cast<std::size_t>(bodyIndex)];
    const std::vector<double>* bodyValues = UsableValues(body, slotOfItem, *params);
    if (bodyValues == nullptr) {
        return;
    }
    Point sum;
    double weight = 0.0;
    // With one end and one body there is no pair to average: the end's present point is dropped
    // straight onto the body. Parallel connectors are left as they are.
    if (n == 2) {
        if (AreParallelConnectors(group[0], group[1], *params, slotOfItem)) {
            return;
        }
        const ConnectionRecord& own = group[0].item != body.item ? group[0] : group[1];
        const std::vector<double>* v = UsableValues(own, slotOfItem, *params);
        if (v == nullptr) {
            return;
        }
        sum = OwnEndPoint(own, *v);
        weight = 1.0;
    } else if (AxisCrossingPoint(&sum, &weight, group, slotOfItem, params)) {
        // AxisCrossingPoint looks at the body's record as well, so the body may itself be the
        // level or plumb line of the crossing.
        weight = 1.0;
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                // Pairs with the body are passed over, since the other ends first agree on a point
                // among themselves and only then go onto the body.
                if (group[i].item != body.item && group[j].item != body.item &&
                    AddMeetingPoint(&sum, group[i], group[j], slotOfItem, *params)) {
                    weight += 1.0;
                }
            }
        }
    }
    if (weight == 0.0) {
        return;
    }
    p = Average(sum, weight);
    if (!ProjectOntoBody(body, *bodyValues, &p)) {
        return;  // a body without extent leaves the group unglued
    }
    // Leaving out the body's item keeps the body in place even when one of its own ends is also
    // recorded in the group; moving that end could take the body away from the projected point.
    MoveEnds(group, p, slotOfItem, params, body.item);
}

}  // namespace

void MoveConnectorEnd(const ConnectionRecord& record, const Point& p, const std::vector<int>& slotOfItem,
                      ItemParams* params)
{
    if (!IsConnectorEnd(record)) {
        return;
    }
    std::vector<double>* v = ItemValues(slotOfItem, *params, record.item);
    const std::string_view kind = record.kind.View();
    if (v == nullptr || !HasValuesFor(kind, *v)) {
        return;
    }
    const bool isA = record.anchor == 'A';
    if (kind == "line") {
        StorePoint(*v, isA ? 0 : 2, p);
    } else if (kind == "arrow") {
        if (isA) {
            MoveArrowTail(p.x, p.y, v);
        } else {
            MoveArrowTip(p.x, p.y, v);
        }
    } else if (kind == "arc") {
        const ArcValues arc = ArcValues::From(*v);
        RefitArcToPoint(p.x, p.y, v, arc, std::sin(arc.angle), std::cos(arc.angle), isA ? ArcEnd::Start : ArcEnd::End);
    } else {
        MoveCurlArrowEnd(p.x, p.y, v, ArcValues::From(*v), isA ? ArcEnd::Start : ArcEnd::End);
    }
}

bool GroupAnchorPoint(const ConnectionGroup& group, const std::vector<int>& slotOfItem, const ItemParams* params,
                      Point* out)
{
    Point reference;
    bool haveReference = false;
    // Only the first connector end is considered. If its values are unusable there is no
    // reference, and the function fails even when a later end would have some.
    for (const ConnectionRecord& record : group) {
        if (IsConnectorEnd(record)) {
            if (const std::vector<double>* v = UsableValues(record, slotOfItem, *params)) {
                reference = ReferencePoint(record, *v);
                haveReference = true;
            }
            break;
        }
    }
    for (const ConnectionRecord& record : group) {
        if (!IsConnectorKind(record.kind.View())) {
            const std::vector<double>* v = ItemValues(slotOfItem, *params, record.item);
            return haveReference && v != nullptr && HasValuesFor(record.kind.View(), *v) &&
                   ShapeAnchor(record, *v, reference, out);
        }
    }
    return false;
}

bool IsEndToEndGroup(const ConnectionGroup& group)
{
    for (const ConnectionRecord& record : group) {
        if (!IsConnectorEnd(record)) {
            return false;
        }
    }
    return true;
}

bool FindBodyRecord(const ConnectionGroup& group, int* index)
{
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (IsConnectorKind(group[i].kind.View()) && group[i].anchor == 'M') {
            *index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

bool AxisCrossingPoint(Point* sum, double* weight, const ConnectionGroup& group, const std::vector<int>& slotOfItem,
                       const ItemParams* params)
{
    bool level = false;
    bool plumb = false;
    for (const ConnectionRecord& record : group) {
        if (level && plumb) {
            break;
        }
        const std::string_view kind = record.kind.View();
        if (kind != "line" && kind != "arrow") {
            continue;
        }
        const std::vector<double>* v = UsableValues(record, slotOfItem, *params);
        if (v == nullptr) {
            continue;
        }
        const std::size_t other = kind == "line" ? 2 : 4;
        // The comparison is exact, so a connector that is only nearly level does not count. A line
        // from (0, 40) to (200, 40) and one from (75, 0) to (75, 90) give the crossing (75, 40).
        if (!level && (*v)[1] == (*v)[other + 1]) {
            level = true;
            sum->y = Trunc((*v)[1]);
        } else if (!plumb && (*v)[0] == (*v)[other]) {
            plumb = true;
            sum->x = Trunc((*v)[0]);
        }
    }
    // When only one direction is found, sum already holds half a crossing; both results are
    // cleared because GlueGroup goes on adding meeting points to the same variables.
    if (level && plumb) {
        *weight = 1.0;
        return true;
    }
    *sum = {0, 0};
    *weight = 0.0;
    return false;
}

bool AreParallelConnectors(const ConnectionRecord& first, const ConnectionRecord& second, const ItemParams& params,
                           const std::vector<int>& slotOfItem)
{
    const auto straight = [](std::string_view kind) { return kind == "line" || kind == "arrow"; };
    if (!straight(first.kind.View()) || !straight(second.kind.View())) {
        return false;
    }
    const std::vector<double>* f = UsableValues(first, slotOfItem, params);
    const std::vector<double>* s = UsableValues(second, slotOfItem, params);
    if (f == nullptr || s == nullptr) {
        return false;
    }
    const Point f1 = WholePointAt(*f, 0);
    const Point f2 = WholePointAt(*f, 2);
    const Point s1 = WholePointAt(*s, 0);
    const Point s2 = WholePointAt(*s, 2);
    // The product is also zero when either connector has no length between these points, so such a
    // pair counts as parallel. For an arrow the second point is the head's base in slot 2, not the
    // tip.
    return CrossProduct(std::int64_t{s1.x} - s2.x, std::int64_t{s1.y} - s2.y, std::int64_t{f2.x} - f1.x,
                        std::int64_t{f2.y} - f1.y) == 0.0;
}

void GlueConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                       const std::vector<ConnectionGroup>& groups, const std::vector<int>& groupsToGlue)
{
    (void)items;  // passed along for symmetry with the other steps; not read
    for (const int g : groupsToGlue) {
        if (g >= 0 && static_cast<std::size_t>(g) < groups.size()) {
            GlueGroup(groups[static_cast<std::size_t>(g)], slotOfItem, params);
        }
    }
}
