/*
 * Brings level and plumb lines and arrows into line with the shapes at their ends by moving the
 * connector, the shape or a single end. AlignAttachedShapes takes connectors in list order, finds
 * their groups with FindEndGroups and hands them to AlignAlong, which treats the reference end
 * first. AlignEndToAnchor decides from the free bits what moves: the connector's bits are a
 * private copy, the shape's are the shared flags. Parameters and flags change as the loop runs, so
 * earlier connectors settle shapes for later ones. ComputeItemFlags must have filled the flags
 * beforehand.
 */
#include "beautify/ShapeAlignment.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "beautify/AnchorPoint.h"
#include "beautify/ConnectorEnds.h"

namespace {

using namespace item_flags;

// Indexes are not checked here, so the vector must have passed HasValuesFor for its kind first.
void AddTo(std::vector<double>& v, std::initializer_list<std::size_t> indexes, int delta)
{
    for (const std::size_t i : indexes) {
        v[i] += delta;
    }
}

void AddRange(std::vector<double>& v, std::size_t from, std::size_t to, int delta)
{
    for (std::size_t i = from; i < to; ++i) {
        v[i] += delta;
    }
}

// Moves the values of one coordinate (y when across is false for a level
// shift, x otherwise) of an item by delta.
void ShiftItem(bool shiftX, int delta, ItemParams* params, const std::vector<int>& slotOfItem,
               const std::vector<ConnectionGroup>& groups, int group, int recordPosition)
{
    if (group < 0 || static_cast<std::size_t>(group) >= groups.size() || recordPosition < 0 ||
        static_cast<std::size_t>(recordPosition) >= groups[static_cast<std::size_t>(group)].size()) {
        return;
    }
    const ConnectionRecord& record =
        groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(recordPosition)];
    std::vector<double>* values = ItemValues(slotOfItem, *params, record.item);
    const std::string_view kind = record.kind.View();
    if (values == nullptr || !HasValuesFor(kind, *values)) {
        return;  // also a table whose counts do not fit its vector
    }
    std::vector<double>& v = *values;
    // Where points are stored as x, y pairs, o picks one coordinate of each pair: an arrow shifted
    // in y changes values 1, 3, 5, 7 and 9.
    const std::size_t o = shiftX ? 0 : 1;
    if (kind == "line") {
        AddTo(v, {o, o + 2}, delta);
    } else if (kind == "arrow") {
        AddTo(v, {o, o + 2, o + 4, o + 6, o + 8}, delta);
    } else if (kind == "arc" || kind == "ellipse" || kind == "circle") {
        // Only the leading pair moves; a circle's radius and an ellipse's half axes and angle do
        // not depend on position.
        AddTo(v, {o}, delta);
    } else if (kind == "curlarrow") {
        // Besides the leading pair, three more points start at value 7, so a shift in y changes
        // values 1, 8, 10 and 12.
        AddTo(v, {o, o + 7, o + 9, o + 11}, delta);
    } else if (kind == "triangle") {
        AddTo(v, {o, o + 2, o + 4}, delta);
    } else if (kind == "rectangle" || kind == "parallelogram" || kind == "diamond") {
        AddTo(v, {o, o + 2, o + 4, o + 6}, delta);
    } else if (kind == "table") {
        // HasValuesFor has already checked these counts against the vector. With 3 columns and 2
        // rows, a shift in x changes values 2 to 4 and a shift in y values 5 and 6.
        const std::size_t columns = static_cast<std::size_t>(Trunc(v[0]));
        const std::size_t rows = static_cast<std::size_t>(Trunc(v[1]));
        if (shiftX) {
            AddRange(v, 2, 2 + columns, delta);
        } else {
            AddRange(v, 2 + columns, 2 + columns + rows, delta);
        }
    }
}

// The values one end slides along, and the values that move the whole
// connector across; an arrow's tip carries its head.
void SlideAlong(std::vector<double>& v, AlignAxis axis, char end, bool arrow, int delta)
{
    // A level connector slides in x, a plumb one in y. For a level arrow, end B changes values 2,
    // 4, 6 and 8 and leaves the tail's x at 0 alone, so the arrow gets longer or shorter.
    const std::size_t o = axis == AlignAxis::Level ? 0 : 1;
    if (end == 'A') {
        AddTo(v, {o}, delta);
    } else if (arrow) {
        AddTo(v, {o + 2, o + 4, o + 6, o + 8}, delta);
    } else {
        AddTo(v, {o + 2}, delta);
    }
}

void MoveAcross(std::vector<double>& v, AlignAxis axis, bool arrow, int delta)
{
    // The offset is the opposite of the one in SlideAlong. Both ends take the same delta, so a
    // level connector stays level and a plumb one stays plumb.
    const std::size_t o = axis == AlignAxis::Level ? 1 : 0;
    if (arrow) {
        AddTo(v, {o, o + 2, o + 4, o + 6, o + 8}, delta);
    } else {
        AddTo(v, {o, o + 2}, delta);
    }
}

Point EndOf(const std::vector<double>& v, char end, bool arrow)
{
    return WholePointAt(v, end == 'A' ? 0 : arrow ? 4 : 2);
}

// The reference end is A when group A's first shape record is a corner or a
// side midpoint.
char ReferenceFromGroup(const ConnectionGroup& group)
{
    // The first record that is not a connector decides, and later shapes in the group have no say.
    // A circle or an ellipse gives B, as does a group made up of connectors only.
    for (const ConnectionRecord& record : group) {
        const std::string_view kind = record.kind.View();
        if (IsConnectorKind(kind)) {
            continue;
        }
        if (kind == "triangle") {
            return record.anchor >= 'A' && record.anchor <= 'C' ? 'A' : 'B';
        }
        if (IsFourCorneredKind(kind)) {
            return record.anchor >= 'A' && record.anchor <= 'H' ? 'A' : 'B';
        }
        return 'B';
    }
    return 'B';
}

void RecordGroup(int group, const Point& point, std::vector<int>* alignedGroups, std::vector<Point>* alignedPoints,
                 std::vector<std::uint8_t>* groupHandled)
{
    // Only the first point recorded for a group is kept, though later connectors may still align
    // an end there. The two lists grow together, so equal positions belong together if the lists
    // started out equally long. The group must be a valid index, as it is not checked here.
    std::uint8_t& handled = (*groupHandled)[static_cast<std::size_t>(group)];
    if (handled == 0) {
        alignedGroups->push_back(group);
        alignedPoints->push_back(point);
        handled = 1;
    }
}

}  // namespace

// A group or record position out of range, an item without a slot or a vector that does not fit
// its kind leaves the parameters unchanged.
void ShiftItemY(int delta, ItemParams* params, const std::vector<int>& slotOfItem,
                const std::vector<ConnectionGroup>& groups, int group, int recordPosition)
{
    ShiftItem(false, delta, params, slotOfItem, groups, group, recordPosition);
}

void ShiftItemX(int delta, ItemParams* params, const std::vector<int>& slotOfItem,
                const std::vector<ConnectionGroup>& groups, int group, int recordPosition)
{
    ShiftItem(true, delta, params, slotOfItem, groups, group, recordPosition);
}

void FindEndGroups(int* groupA, int* sizeA, int* groupB, int* sizeB, const std::vector<ConnectionGroup>& groups,
                   int index, int groupCount, char* referenceEnd)
{
    *groupA = -1;
    *groupB = -1;
    *sizeA = 0;
    *sizeB = 0;
    const int count = std::min(groupCount, static_cast<int>(groups.size()));
    for (int i = 0; i < count; ++i) {
        const ConnectionGroup& group = groups[static_cast<std::size_t>(i)];
        // The search does not stop at a hit, so an end named in several groups gets the last of
        // them. The size counts the whole group, the connector's own record included.
        for (const ConnectionRecord& record : group) {
            if (record.item != index) {
                continue;
            }
            if (record.anchor == 'A') {
                *groupA = i;
                *sizeA = static_cast<int>(group.size());
            } else if (record.anchor == 'B') {
                *groupB = i;
                *sizeB = static_cast<int>(group.size());
            }
        }
    }
    if (referenceEnd == nullptr) {
        return;
    }
    // With one end attached, that end is the reference; with neither, it is B. Only when both are
    // attached does the first shape of group A decide.
    if (*groupA == -1) {
        *referenceEnd = 'B';
    } else if (*groupB == -1) {
        *referenceEnd = 'A';
    } else {
        *referenceEnd = ReferenceFromGroup(groups[static_cast<std::size_t>(*groupA)]);
    }
}

// Fits one end onto an anchor that lies dx, dy away from it. Take a level line with its end at
// (100, 50), dx 4 and dy 3. A free connector moves by 3 in y and its end slides to (104, 53). If
// only the shape is free, the shape moves by -3 in y and the end slides to (104, 50). If neither
// is free, the end alone goes to (104, 53) and the line is no longer level. The connector is tried
// before the shape, so a shape moves only when the connector cannot.
void AlignEndToAnchor(AlignAxis axis, char end, int index, std::string_view kind, std::uint8_t* privateByte, int dx,
                      int dy, int recordPosition, int group, ItemFlags* flags, const std::vector<int>& slotOfItem,
                      ItemParams* params, const std::vector<ConnectionGroup>& groups, Point* otherEnd,
                      Point* newEnd)
{
    std::vector<double>* values = ItemValues(slotOfItem, *params, index);
    // A failed check returns the default point in *newEnd and leaves parameters, flags and
    // *otherEnd as they were.
    if (values == nullptr || !HasValuesFor(kind, *values) || group < 0 ||
        static_cast<std::size_t>(group) >= groups.size() || recordPosition < 0 ||
        static_cast<std::size_t>(recordPosition) >= groups[static_cast<std::size_t>(group)].size()) {
        *newEnd = {};
        return;
    }
    std::vector<double>& v = *values;
    const bool arrow = kind == "arrow";
    const bool level = axis == AlignAxis::Level;
    const std::uint8_t freeBit = level ? kFreeY : kFreeX;
    const int along = level ? dx : dy;
    const int across = level ? dy : dx;
    const ConnectionRecord& target =
        groups[static_cast<std::size_t>(group)][static_cast<std::size_t>(recordPosition)];
    const bool targetIsConnector = IsConnectorKind(target.kind.View());
    // A target without a flag entry starts with byte 0 and so counts as settled; nothing is
    // written back for it.
    std::uint8_t* targetFlag = FlagOf(flags, slotOfItem, target.item);
    std::uint8_t targetByte = targetFlag != nullptr ? *targetFlag : 0;

    // The end already lies on the anchor's line, so sliding is enough. The free bits are cleared
    // all the same, because a later shift across would undo the fit.
    if (across == 0) {
        SlideAlong(v, axis, end, arrow, along);
        *privateByte &= static_cast<std::uint8_t>(~freeBit);
        if (!targetIsConnector) {
            targetByte &= static_cast<std::uint8_t>(~freeBit);
        }
    } else if ((*privateByte & freeBit) != 0) {
        MoveAcross(v, axis, arrow, across);
        SlideAlong(v, axis, end, arrow, along);
        // AlignAlong measures the other end from this point next, so it has to follow the move;
        // otherwise the second offset would be taken from the old position.
        if (otherEnd != nullptr) {
            (level ? otherEnd->y : otherEnd->x) = AddWhole(level ? otherEnd->y : otherEnd->x, across);
        }
        *privateByte &= static_cast<std::uint8_t>(~freeBit);
        if (!targetIsConnector) {
            targetByte &= static_cast<std::uint8_t>(~freeBit);
        }
    } else if ((targetByte & freeBit) != 0) {
        // The shape comes across onto the connector's line.
        if (level) {
            ShiftItemY(-across, params, slotOfItem, groups, group, recordPosition);
        } else {
            ShiftItemX(-across, params, slotOfItem, groups, group, recordPosition);
        }
        SlideAlong(v, axis, end, arrow, along);
        // The connector's own free bit needs no clearing, since this branch is reached only when
        // it is already clear.
        if (!targetIsConnector) {
            targetByte &= static_cast<std::uint8_t>(~freeBit);
        }
    } else {
        // Both are settled on this axis: the end is bent onto the anchor.
        if (!arrow) {
            AddTo(v, {end == 'A' ? std::size_t{0} : std::size_t{2}}, dx);
            AddTo(v, {end == 'A' ? std::size_t{1} : std::size_t{3}}, dy);
        } else {
            const Point bent{Trunc(v[end == 'A' ? 0 : 4] + dx), Trunc(v[end == 'A' ? 1 : 5] + dy)};
            if (end == 'A') {
                MoveArrowTail(bent.x, bent.y, &v);
            } else {
                MoveArrowTip(bent.x, bent.y, &v);
            }
        }
        *privateByte &= static_cast<std::uint8_t>(~(kFreeX | kFreeY));
        // Zero clears the free bits of both axes, so a later connector, level or plumb, finds this
        // target settled and does not shift it.
        targetByte = 0;
    }
    // Writing the byte back to the shared flags is what lets connectors handled later see that the
    // target is settled.
    if (targetFlag != nullptr) {
        *targetFlag = targetByte;
    }
    *newEnd = EndOf(v, end, arrow);
}

void AlignAlong(AlignAxis axis, int index, std::string_view kind, std::uint8_t* privateByte, char referenceEnd,
                Point* endA, Point* endB, int groupA, int sizeA, int groupB, int sizeB,
                const std::vector<int>& slotOfItem, ItemFlags* flags, ItemParams* params,
                const std::vector<ConnectionGroup>& groups, std::vector<int>* alignedGroups,
                std::vector<Point>* alignedPoints, std::vector<std::uint8_t>* groupHandled)
{
    const char axisLetter = axis == AlignAxis::Level ? 'H' : 'V';
    const char reference = referenceEnd == 'A' ? 'A' : 'B';
    const char other = reference == 'A' ? 'B' : 'A';
    Point* referencePoint = reference == 'A' ? endA : endB;
    Point* otherPoint = reference == 'A' ? endB : endA;
    const int referenceGroup = reference == 'A' ? groupA : groupB;
    const int referenceSize = reference == 'A' ? sizeA : sizeB;
    const int otherGroup = reference == 'A' ? groupB : groupA;
    const int otherSize = reference == 'A' ? sizeB : sizeA;

    int offset[2] = {0, 0};
    int position = -1;
    Point moved;
    if (PointOnShape(referencePoint->x, referencePoint->y, offset, &position, referenceGroup, referenceSize,
                     slotOfItem, params, groups, axisLetter)) {
        AlignEndToAnchor(axis, reference, index, kind, privateByte, offset[0], offset[1], position, referenceGroup,
                         flags, slotOfItem, params, groups, otherPoint, &moved);
        RecordGroup(referenceGroup, moved, alignedGroups, alignedPoints, groupHandled);
    }
    // If the reference end was aligned, the connector's free bit is now spent, so an offset across
    // the axis moves the shape or bends this end. No other end is passed, as the reference point
    // is not read again.
    if (PointOnShape(otherPoint->x, otherPoint->y, offset, &position, otherGroup, otherSize, slotOfItem, params, groups,
                     axisLetter)) {
        AlignEndToAnchor(axis, other, index, kind, privateByte, offset[0], offset[1], position, otherGroup, flags,
                         slotOfItem, params, groups, nullptr, &moved);
        RecordGroup(otherGroup, moved, alignedGroups, alignedPoints, groupHandled);
    }
}

void AlignAttachedShapes(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemFlags* flags,
                         ItemParams* params, const std::vector<ConnectionGroup>& groups,
                         std::vector<int>* alignedGroups, std::vector<int>* groupsToGlue,
                         std::vector<Point>* alignedPoints)
{
    std::vector<std::uint8_t> groupHandled(groups.size(), 0);
    for (const InkGroup& item : items->groups) {
        const std::string_view kind = item.label.View();
        const std::uint8_t* flag = FlagOf(flags, slotOfItem, item.index);
        const std::vector<double>* v = ItemValues(slotOfItem, *params, item.index);
        if ((kind != "line" && kind != "arrow") || flag == nullptr || (*flag & kAttached) == 0 || v == nullptr ||
            !HasValuesFor(kind, *v)) {
            continue;
        }
        // A private copy: connectors' own entries never change.
        std::uint8_t privateByte = *flag;
        const bool horizontal = (privateByte & kHorizontal1) != 0;
        const bool vertical = (privateByte & kVertical1) != 0;
        // Equal bits mean a slanted connector when both are set, or no direction when neither is.
        // Alignment needs exactly one axis.
        if (horizontal == vertical) {
            continue;
        }
        Point endA;
        Point endB;
        // The ends are read afresh for each connector, since earlier turns may have changed the
        // parameters.
        ConnectorEndPoints(&endA, &endB, *params, slotOfItem, item.index, kind);
        int groupA = -1;
        int sizeA = 0;
        int groupB = -1;
        int sizeB = 0;
        char reference = 'B';
        FindEndGroups(&groupA, &sizeA, &groupB, &sizeB, groups, item.index, static_cast<int>(groups.size()),
                      &reference);
        AlignAlong(horizontal ? AlignAxis::Level : AlignAxis::Plumb, item.index, kind, &privateByte, reference, &endA,
                   &endB, groupA, sizeA, groupB, sizeB, slotOfItem, flags, params, groups, alignedGroups,
                   alignedPoints, &groupHandled);
    }
    // Groups for which no point was recorded are listed in rising order, so each group lands in
    // either alignedGroups or groupsToGlue. The output lists are appended to, not cleared, so
    // entries from before the call remain.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groupHandled[g] == 0) {
            groupsToGlue->push_back(static_cast<int>(g));
        }
    }
}
