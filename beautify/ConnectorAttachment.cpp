/*
 * Finds which items the ends of connectors touch and appends one group per attached end to the
 * caller's list. AttachConnectorEnds walks the items in list order, rules out distant targets with
 * a bounding box and passes the rest to MatchEndToShape, which picks a matcher by kind. Most
 * matchers try exact anchors such as ends or corners first, then a place along a body or side. Two
 * things carry over between ends: the touched flags, which divert a later end to
 * RefineAttachedEnd, and the finished groups, which are searched for duplicates. The result
 * therefore depends on item order.
 */
#include "beautify/ConnectorAttachment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Marks a side as out of reach. PointSegmentDistance returns it unchanged, so StrictlyNearestSide
// can test for it with an exact comparison.
constexpr double kFar = std::numeric_limits<double>::max();

// Excludes by name, so an unknown kind passes here; MatchEndToShape then finds no matcher for it
// and adds nothing.
bool IsTargetKind(std::string_view kind)
{
    return kind != "drawing" && kind != "text" && kind != "text_line";
}

// The item's vector when it is usable for its kind.
const std::vector<double>* UsableValues(const std::vector<int>& slotOfItem, const ItemParams& params, int index,
                                        std::string_view kind)
{
    const std::vector<double>* values = ItemValues(slotOfItem, params, index);
    return values != nullptr && HasValuesFor(kind, *values) ? values : nullptr;
}

// Looks up the flag of one end, 0 for A and 1 for B, by way of the item's slot. The result is null
// when the index has no slot or the slot lies outside touched, so callers must test it. It points
// into touched, which must not be resized while the pointer is in use.
std::uint8_t* TouchedFlag(EndTouched* touched, const std::vector<int>& slotOfItem, int index, int end)
{
    if (index < 0 || static_cast<std::size_t>(index) >= slotOfItem.size()) {
        return nullptr;
    }
    const int slot = slotOfItem[static_cast<std::size_t>(index)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= touched->size()) {
        return nullptr;
    }
    return &(*touched)[static_cast<std::size_t>(slot)][static_cast<std::size_t>(end)];
}

// A target connector's own two ends; a curl arrow's tip replaces its start
// point when strictly nearer it, else its end point.
void TargetEnds(std::string_view kind, const std::vector<double>& v, Point* endA, Point* endB)
{
    if (kind == "line") {
        *endA = WholePointAt(v, 0);
        *endB = WholePointAt(v, 2);
    } else if (kind == "arrow") {
        *endA = WholePointAt(v, 0);
        *endB = WholePointAt(v, 4);
    } else {
        const ArcValues arc = ArcValues::From(v);
        *endA = arc.WholeAt(arc.start);
        *endB = arc.WholeAt(arc.end);
        if (kind == "curlarrow") {
            const Point tip = WholePointAt(v, 7);
            // Unlike ConnectorEndRecord, a tie here makes the tip the connector's end B.
            if (Distance(tip, *endA) < Distance(tip, *endB)) {
                *endA = tip;
            } else {
                *endB = tip;
            }
        }
    }
}

// The arc sample nearest the end, for an arc or curl arrow body.
void MatchArcBody(const Point& end, int target, std::string_view kind, const std::vector<double>& v,
                  ConnectionGroup* group, double connectDistance)
{
    const ArcValues arc = ArcValues::From(v);
    // An arc with no extent has no position along it.
    if (!(arc.end > arc.start)) {
        return;
    }
    const double sinAngle = std::sin(arc.angle);
    const double cosAngle = std::cos(arc.angle);
    const double step = (arc.end - arc.start) * kArcSampleFraction;
    double best = std::numeric_limits<double>::infinity();
    double bestT = arc.start;
    double t = arc.start;
    for (int i = 0; i < kSampleCap && t <= arc.end; ++i, t += step) {
        const Point2d p = EllipsePointAt(arc.cx, arc.cy, arc.a, arc.b, sinAngle, cosAngle, t);
        const double distance = Distance(WholePoint(p.x, p.y), end);
        // Strict, so the earliest of several equally near samples wins. Ties are common because
        // the samples are truncated to whole points.
        if (distance < best) {
            best = distance;
            bestT = t;
        }
    }
    if (best < connectDistance) {
        // The sample parameter becomes a fraction of the sweep: with start 0 and end 3.2 the step
        // is 0.025, and a best sample at t = 0.8 gives 0.25.
        const double position = (bestT - arc.start) / (arc.end - arc.start);
        // Truncation turns a non-finite coordinate into 0, so a broken arc can still seem near;
        // this keeps its position out of the group.
        if (std::isfinite(position)) {
            AddConnectionRecord(position, target, group, 'M', kind);
        }
    }
}

// Tries the target's two ends before its body. Once one end is strictly nearer and within reach,
// the body is not tried, even if that end is then rejected. Equal distances to both ends, say 3
// and 3, choose neither and go on to the body.
void MatchConnector(const Point& end, const Point& far, char whichEnd, int connector, int target,
                    std::string_view kind, const std::vector<double>& v, const std::vector<int>& slotOfItem,
                    EndTouched* touched, ConnectionGroup* group, const std::vector<ConnectionGroup>* out,
                    double connectDistance)
{
    Point endA;
    Point endB;
    TargetEnds(kind, v, &endA, &endB);
    const double dA = Distance(end, endA);
    const double dB = Distance(end, endB);
    if ((dA < dB && dA < connectDistance) || (dB < dA && dB < connectDistance)) {
        const bool isA = dA < dB;
        const Point& targetEnd = isA ? endA : endB;
        const double distance = isA ? dA : dB;
        const char anchor = isA ? 'A' : 'B';
        // Flagged before the tests below: a rejected end still counts as touched.
        if (std::uint8_t* flag = TouchedFlag(touched, slotOfItem, target, isA ? 0 : 1)) {
            *flag = 1;
        }
        // With this end 6 units from the target's end and the far end 4 away, the far end has the
        // better claim and nothing is recorded. A tie also counts against this end.
        if (Distance(far, targetEnd) <= distance) {
            return;  // the connector's other end is at least as near
        }
        // An earlier group already ties the connector's other end to this same target end;
        // recording it again would bring both ends of the connector to one point.
        if (FindConnectionRecord(out, connector, whichEnd, target, anchor)) {
            return;
        }
        AddConnectionRecord(isA ? 0.0 : 1.0, target, group, anchor, kind);
        return;
    }
    // Positions along a straight body run from 0 at end A to 1 at end B. A curl arrow is matched
    // along its arc, not along a line to its tip.
    if (kind == "line" || kind == "arrow") {
        ProjectOntoSegment(end.x, end.y, endA.x, endA.y, endB.x, endB.y, target, group, connectDistance, 'M', kind);
    } else {
        MatchArcBody(end, target, kind, v, group, connectDistance);
    }
}

// Matches an end to the nearest sampled point of a circle or ellipse. There are no corners to
// prefer and no duplicate test, so both ends of a connector may attach to the same outline.
void MatchOutline(const Point& end, int target, std::string_view kind, const std::vector<double>& v,
                  ConnectionGroup* group, double connectDistance)
{
    double t = 0.0;
    const Point nearest = NearestOutlineSample(kind, v, end, &t);
    if (Distance(nearest, end) < connectDistance) {
        // The position is a fraction of a full turn: a sample at a quarter turn is stored as 0.25.
        AddConnectionRecord(t / kFullTurn, target, group, 'M', kind);
    }
}

// The side strictly nearer than every other, or -1.
int StrictlyNearestSide(const double* distances, int count)
{
    for (int i = 0; i < count; ++i) {
        if (distances[i] == kFar) {
            continue;
        }
        bool nearest = true;
        for (int j = 0; j < count; ++j) {
            // A tie disqualifies both sides: {5, 7, kFar} gives 0, but {5, 5, kFar} gives -1. Ties
            // arise beyond a corner, where both adjoining sides report the distance to that shared
            // corner.
            if (j != i && !(distances[i] < distances[j])) {
                nearest = false;
            }
        }
        if (nearest) {
            return i;
        }
    }
    return -1;
}

// Corners take letters A to C with positions 0 to 2, and sides take D to F with a fraction as
// position. A corner must be strictly nearer than both others, so at most one can be taken.
void MatchTriangle(const Point& end, char whichEnd, int connector, int target, const std::vector<double>& v,
                   ConnectionGroup* group, const std::vector<ConnectionGroup>* out, double connectDistance)
{
    const Point corners[3] = {WholePointAt(v, 0), WholePointAt(v, 2), WholePointAt(v, 4)};
    const double d[3] = {Distance(end, corners[0]), Distance(end, corners[1]), Distance(end, corners[2])};
    for (int k = 0; k < 3; ++k) {
        const bool taken = d[k] < d[(k + 1) % 3] && d[k] < d[(k + 2) % 3] && d[k] < connectDistance;
        const char letter = static_cast<char>('A' + k);
        if (taken && !FindConnectionRecord(out, connector, whichEnd, target, letter)) {
            AddConnectionRecord(k, target, group, letter, "triangle");
            return;
        }
    }
    // After a duplicate-rejected corner the sides are still tried.
    double sides[3];
    // Side k runs from corner k to the next one; the modulo closes side 2 back onto corner 0. The
    // letter D + k and the direction of the stored fraction depend on this order.
    for (int k = 0; k < 3; ++k) {
        const Point& a = corners[k];
        const Point& b = corners[(k + 1) % 3];
        sides[k] = PointSegmentDistance(end.x, end.y, a.x, a.y, b.x, b.y, connectDistance);
    }
    const int side = StrictlyNearestSide(sides, 3);
    if (side >= 0) {
        const Point& a = corners[side];
        const Point& b = corners[(side + 1) % 3];
        // The side may have been ranked by the distance to one of its ends. In that case the foot
        // is not strictly inside, the projection refuses it and the target gets no record.
        ProjectOntoSegment(end.x, end.y, a.x, a.y, b.x, b.y, target, group, connectDistance,
                           static_cast<char>('D' + side), "triangle");
    }
}

void MatchFourCornered(const Point& end, char whichEnd, int connector, int target, std::string_view kind,
                       const std::vector<double>& v, ConnectionGroup* group, const std::vector<ConnectionGroup>* out,
                       double connectDistance, bool sideMidpoints)
{
    Point corners[4];
    if (!FourCorners(kind, v, corners)) {
        return;
    }
    double best = kFar;
    int choice = -1;
    const int points = sideMidpoints ? 8 : 4;
    for (int k = 0; k < points; ++k) {
        // Midpoint k lies on side k - 4: k = 4 halves corners 0 and 1, and k = 7 halves corners 3
        // and 0.
        const Point p = k < 4 ? corners[k] : Midpoint(corners[k - 4], corners[(k - 3) % 4]);
        const double distance = Distance(end, p);
        // Equal distances keep the lower number, so a corner wins over a midpoint. This differs
        // from the triangle, where a tie between the nearest corners selects none.
        if (distance < connectDistance && distance < best) {
            best = distance;
            choice = k;
        }
    }
    if (choice >= 0) {
        // A duplicate corner or midpoint rejects the target: its sides are not tried.
        const char letter = static_cast<char>('A' + choice);
        if (!FindConnectionRecord(out, connector, whichEnd, target, letter)) {
            AddConnectionRecord(choice, target, group, letter, kind);
        }
        return;
    }
    double sides[4];
    for (int k = 0; k < 4; ++k) {
        const Point& a = corners[k];
        const Point& b = corners[(k + 1) % 4];
        sides[k] = PointSegmentDistance(end.x, end.y, a.x, a.y, b.x, b.y, connectDistance);
    }
    // Reached when no corner or midpoint in use is within connectDistance, so a side match lies
    // away from them.
    const int side = StrictlyNearestSide(sides, 4);
    if (side >= 0) {
        const Point& a = corners[side];
        const Point& b = corners[(side + 1) % 4];
        ProjectOntoSegment(end.x, end.y, a.x, a.y, b.x, b.y, target, group, connectDistance,
                           static_cast<char>('I' + side), kind);
    }
}

// R, the distance to the line through A and B, and F, the truncated foot; false
// for a segment of length 0.
bool LineDistanceAndFoot(int px, int py, int ax, int ay, int bx, int by, double* r, Point* foot, double* length)
{
    *length = PointDistance(ax, ay, bx, by);
    // A segment without length has no direction, and both divisions below would be by zero. The
    // outputs r and foot are left unset, so callers must check the result first.
    if (*length == 0.0) {
        return false;
    }
    // The cross product is the area spanned by AP and the segment, so dividing by the length
    // leaves the height. For P (3, 4), A (0, 0) and B (10, 0) that is 40 / 10 = 4. Differences are
    // widened to 64 bits because two ints can differ by more than an int holds.
    const double cross =
        CrossProduct(std::int64_t{px} - ax, std::int64_t{py} - ay, std::int64_t{ax} - bx, std::int64_t{ay} - by);
    *r = std::fabs(cross) / *length;
    // Here t runs from 0 at B to 1 at A. For the same points it is 70 / 100 = 0.7, which puts the
    // foot at 10 - 7 = 3, that is (3, 0).
    const double t = DotProduct(std::int64_t{px} - bx, std::int64_t{py} - by, std::int64_t{ax} - bx,
                                std::int64_t{ay} - by) /
                     (*length * *length);
    *foot = WholePoint(bx + t * static_cast<double>(std::int64_t{ax} - bx),
                       by + t * static_cast<double>(std::int64_t{ay} - by));
    return true;
}

// The product of AF and FB is positive while F lies between the ends. On a segment from (0, 0) to
// (10, 0), F (3, 0) gives 3 * 7 = 21 and F (12, 0) gives 12 * -2 = -24. A foot truncated onto an
// end gives 0 and counts as outside.
bool StrictlyBetween(const Point& f, int ax, int ay, int bx, int by)
{
    return DotProduct(std::int64_t{f.x} - ax, std::int64_t{f.y} - ay, std::int64_t{bx} - f.x,
                      std::int64_t{by} - f.y) > 0.0;
}

// A box that holds every point a match with the target can reach: its ends,
// corners, midpoints, sides and outline samples. Curves are bounded by their
// whole ellipse. Ends farther than the reach from the box cannot touch it.
struct TargetBox {
    // While this is false the edges mean nothing and MayReach lets every end through, leaving the
    // decision to the matcher.
    bool known = false;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    void Include(double x, double y)
    {
        // The first point sets all four edges; growing from the zero defaults would stretch the
        // box to the origin.
        if (!known) {
            left = right = x;
            top = bottom = y;
            known = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void IncludePoint(const Point& p) { Include(p.x, p.y); }
    // A whole-number curve point lies within one unit of the exact curve.
    void IncludeCurve(double cx, double cy, double extent)
    {
        Include(cx - extent - 1.0, cy - extent - 1.0);
        Include(cx + extent + 1.0, cy + extent + 1.0);
    }
    // False only when the end is certainly out of reach (never for NaN).
    bool MayReach(const Point& end, double limit) const
    {
        if (!known) {
            return true;
        }
        // Each gap is 0 while the end is within the box's span on that axis. For a box from 0 to
        // 100 and an end at 130, dx is 30, which a limit of 22 rejects.
        const double dx = std::max({left - end.x, end.x - right, 0.0});
        const double dy = std::max({top - end.y, end.y - bottom, 0.0});
        // The axes are tested separately, so an end off a corner may pass although its true
        // distance exceeds the limit. That costs a wasted match but loses none.
        return !(dx >= limit || dy >= limit);
    }
};

// Uses the same truncated points as the matchers, so the box agrees with what they measure. A kind
// without a branch here gets an unknown box. Side midpoints need no entry, since they lie between
// corners.
TargetBox BoxOf(std::string_view kind, const std::vector<double>& v)
{
    TargetBox box;
    if (kind == "line" || kind == "arrow") {
        Point a;
        Point b;
        TargetEnds(kind, v, &a, &b);
        box.IncludePoint(a);
        box.IncludePoint(b);
    } else if (kind == "arc" || kind == "curlarrow") {
        // The sum of the half axes bounds the curve at any rotation: with 30 and 10, no point is
        // more than 40 from the centre on either axis.
        box.IncludeCurve(v[0], v[1], std::fabs(v[2]) + std::fabs(v[3]));
        if (kind == "curlarrow") {
            box.IncludePoint(WholePointAt(v, 7));
        }
    } else if (kind == "circle") {
        box.IncludeCurve(v[0], v[1], std::fabs(v[2]));
    } else if (kind == "ellipse") {
        box.IncludeCurve(v[0], v[1], std::fabs(v[2]) + std::fabs(v[3]));
    } else if (kind == "triangle") {
        for (std::size_t i = 0; i < 6; i += 2) {
            box.IncludePoint(WholePointAt(v, i));
        }
    } else if (IsFourCorneredKind(kind)) {
        Point corners[4];
        // If the corners cannot be had the box stays unknown, and MatchFourCornered makes the same
        // check itself.
        if (FourCorners(kind, v, corners)) {
            for (const Point& corner : corners) {
                box.IncludePoint(corner);
            }
        }
    }
    return box;
}

}  // namespace

// Used to rank the sides of a shape before one of them is projected onto; it records nothing.
double PointSegmentDistance(int px, int py, int ax, int ay, int bx, int by, double limit)
{
    double r = 0.0;
    double length = 0.0;
    Point foot;
    // The helper must come first, since r is set only when it succeeds.
    if (!LineDistanceAndFoot(px, py, ax, ay, bx, by, &r, &foot, &length) || r >= limit) {
        return kFar;
    }
    if (StrictlyBetween(foot, ax, ay, bx, by)) {
        return r;
    }
    const double dA = PointDistance(px, py, ax, ay);
    const double dB = PointDistance(px, py, bx, by);
    if (dA < dB && dA < limit) {
        return dA;
    }
    if (dB < dA && dB < limit) {
        return dB;
    }
    // Also reached when both ends are equally far. For A (0, 0), B (1, 1) and P (1, 0) the foot
    // truncates onto A, both distances are 1, and the segment counts as out of reach.
    return kFar;
}

bool ProjectOntoSegment(int px, int py, int ax, int ay, int bx, int by, int item, ConnectionGroup* group, double limit,
                        char anchor, std::string_view kind)
{
    double r = 0.0;
    double length = 0.0;
    Point foot;
    if (!LineDistanceAndFoot(px, py, ax, ay, bx, by, &r, &foot, &length) || r >= limit ||
        !StrictlyBetween(foot, ax, ay, bx, by)) {
        return false;
    }
    // The fraction is measured from A to the truncated foot: for A (0, 0), B (10, 0) and P (3, 4)
    // the foot is (3, 0) and the position 0.3. Swapping A and B would store 0.7.
    AddConnectionRecord(PointDistance(ax, ay, foot.x, foot.y) / length, item, group, anchor, kind);
    return true;
}

// Counts the records in one group that match either the target's anchor or the connector's other
// end, and succeeds at the second. The count restarts with each group, so matches spread over two
// groups do not add up. It relies on a group naming an item no more than once.
bool FindConnectionRecord(const std::vector<ConnectionGroup>* out, int connector, char whichEnd, int target,
                          char targetAnchor)
{
    const char otherEnd = whichEnd == 'A' ? 'B' : 'A';
    for (const ConnectionGroup& group : *out) {
        int count = 0;
        for (const ConnectionRecord& record : group) {
            if ((record.item == target && record.anchor == targetAnchor) ||
                (record.item == connector && record.anchor == otherEnd)) {
                if (++count == 2) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Each path appends the connector's own record, even when its vector is unusable, so the group
// must arrive empty for that record to be first.
void ConnectorEndRecord(Point* end, Point* far, ConnectionGroup* group, int connector, std::string_view kind,
                        char whichEnd, const std::vector<int>& slotOfItem, const ItemParams& params)
{
    const bool isA = whichEnd == 'A';
    const std::vector<double>* values = UsableValues(slotOfItem, params, connector, kind);
    if (values == nullptr) {
        *end = {};
        *far = {};
        AddConnectionRecord(isA ? 0.0 : 1.0, connector, group, whichEnd, kind);
        return;
    }
    const std::vector<double>& v = *values;
    Point a;
    Point b;
    if (kind == "line") {
        a = WholePointAt(v, 0);
        b = WholePointAt(v, 2);
    } else if (kind == "arrow") {
        a = WholePointAt(v, 0);
        b = WholePointAt(v, 4);
    } else {
        const ArcValues arc = ArcValues::From(v);
        a = arc.WholeAt(arc.start);
        b = arc.WholeAt(arc.end);
        if (kind == "curlarrow") {
            // The tip is an end only when it is strictly nearer that end's arc point.
            const Point tip = WholePointAt(v, 7);
            const double toStart = Distance(tip, a);
            const double toEnd = Distance(tip, b);
            // On a tie the tip is neither end: A yields the arc's start and B its end point, both
            // with the tip as far point. Otherwise the tip replaces the nearer arc point, and the
            // end that keeps its arc point has the tip as its far point.
            if (isA) {
                *end = toStart < toEnd ? tip : a;
                *far = toStart < toEnd ? b : tip;
            } else {
                *end = toEnd < toStart ? tip : b;
                *far = toEnd < toStart ? a : tip;
            }
            AddConnectionRecord(isA ? 0.0 : 1.0, connector, group, whichEnd, kind);
            return;
        }
    }
    *end = isA ? a : b;
    *far = isA ? b : a;
    AddConnectionRecord(isA ? 0.0 : 1.0, connector, group, whichEnd, kind);
}

// The caller must keep the connector itself out, since nothing here compares connector with
// target. Only connector targets use the far point and the touched flags.
void MatchEndToShape(int endX, int endY, int farX, int farY, char whichEnd, int connector, int target,
                     std::string_view targetKind, const std::vector<int>& slotOfItem, const ItemParams& params,
                     EndTouched* touched, ConnectionGroup* group, const std::vector<ConnectionGroup>* out,
                     double connectDistance, bool sideMidpoints)
{
    // This check covers the fixed value indices the matchers read without testing the vector's
    // size themselves.
    const std::vector<double>* values = UsableValues(slotOfItem, params, target, targetKind);
    if (values == nullptr) {
        return;
    }
    const Point end{endX, endY};
    const Point far{farX, farY};
    if (IsConnectorKind(targetKind)) {
        MatchConnector(end, far, whichEnd, connector, target, targetKind, *values, slotOfItem, touched, group, out,
                       connectDistance);
    } else if (targetKind == "ellipse" || targetKind == "circle") {
        MatchOutline(end, target, targetKind, *values, group, connectDistance);
    } else if (targetKind == "triangle") {
        MatchTriangle(end, whichEnd, connector, target, *values, group, out, connectDistance);
    } else if (IsFourCorneredKind(targetKind)) {
        MatchFourCornered(end, whichEnd, connector, target, targetKind, *values, group, out, connectDistance,
                          sideMidpoints);
    }
}

void AttachConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, const ItemParams& params,
                         std::vector<ConnectionGroup>* out, double connectDistance, bool sideMidpoints)
{
    // One entry per slot: lastIndex + 1 of them, or more when the list holds
    // items beyond that (whose slots still count).
    const std::size_t slots = std::max(static_cast<std::size_t>(std::max(items->lastIndex + 1, 0)), params.size());
    EndTouched touched(slots, {0, 0});
    // The stage changes no vector, so each target's box is found once.
    std::vector<TargetBox> boxes;
    for (const InkGroup& target : items->groups) {
        const std::string_view kind = target.label.View();
        const std::vector<double>* values = UsableValues(slotOfItem, params, target.index, kind);
        // An unusable item still gets an entry, which keeps boxes in step with the list for the
        // counter used below.
        boxes.push_back(values != nullptr ? BoxOf(kind, *values) : TargetBox{});
    }
    // Two units of margin cover the truncation of feet and samples.
    const double reach = connectDistance + 2.0;
    for (const InkGroup& connector : items->groups) {
        const std::string_view kind = connector.label.View();
        if (!IsConnectorKind(kind) || UsableValues(slotOfItem, params, connector.index, kind) == nullptr) {
            continue;
        }
        // End A is finished and its group stored before B is matched, which lets B's duplicate
        // tests see what A attached to.
        for (const char whichEnd : {'A', 'B'}) {
            // The flag is set when an end handled earlier matched this one, so of two connectors
            // meeting end to end, the earlier in the list holds the group.
            const std::uint8_t* flag = TouchedFlag(&touched, slotOfItem, connector.index, whichEnd == 'A' ? 0 : 1);
            if (flag != nullptr && *flag != 0) {
                RefineAttachedEnd(items, connector.index, kind, whichEnd, out, slotOfItem, params, connectDistance,
                                  sideMidpoints);
                continue;
            }
            ConnectionGroup group;
            Point end;
            Point far;
            ConnectorEndRecord(&end, &far, &group, connector.index, kind, whichEnd, slotOfItem, params);
            std::size_t t = 0;
            for (const InkGroup& target : items->groups) {
                const std::string_view targetKind = target.label.View();
                // The counter advances for each target, including those the test below skips;
                // moving it inside the condition would pair items with the wrong boxes.
                const TargetBox& box = boxes[t++];
                if (IsTargetKind(targetKind) && target.index != connector.index && box.MayReach(end, reach)) {
                    MatchEndToShape(end.x, end.y, far.x, far.y, whichEnd, connector.index, target.index, targetKind,
                                    slotOfItem, params, &touched, &group, out, connectDistance, sideMidpoints);
                }
            }
            // A group of one holds just the connector's own record, meaning the end touches
            // nothing. Storing it only now also keeps the unfinished group out of the duplicate
            // search.
            if (group.size() >= 2) {
                out->push_back(std::move(group));
            }
        }
    }
}
