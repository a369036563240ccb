/*
 * Straightens a diagram in stages that all edit the same parameter vectors, so each stage works on
 * the coordinates the one before it left. Flags are computed before anything moves and are then
 * shared by the later stages. Alignment also hands on two lists of groups: the handled ones,
 * paired by position with points for the follow stage, and the rest for gluing.
 */
#include "beautify/Straightening.h"

#include "beautify/AnchorPoint.h"
#include "beautify/ConnectorGluing.h"
#include "beautify/ShapeAlignment.h"

void FollowMovedItems(const InkGroupSet* items, const std::vector<int>& slotOfItem, const ItemFlags* flags,
                      ItemParams* params, const std::vector<ConnectionGroup>& groups,
                      const std::vector<int>& alignedGroups, const std::vector<Point>& alignedPoints)
{
    (void)items;
    (void)flags;
    // Entry k of one list belongs to entry k of the other, so the shorter list sets the limit.
    const std::size_t count = std::min(alignedGroups.size(), alignedPoints.size());
    for (std::size_t k = 0; k < count; ++k) {
        const int g = alignedGroups[k];
        if (g < 0 || static_cast<std::size_t>(g) >= groups.size()) {
            continue;
        }
        // Set, not offset: a line's end becomes exactly the point.
        for (const ConnectionRecord& record : groups[static_cast<std::size_t>(g)]) {
            MoveConnectorEnd(record, alignedPoints[k], slotOfItem, params);
        }
    }
}

void SlideConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                        const std::vector<ConnectionGroup>& groups, const ItemFlags& flags)
{
    ItemFlags flagsCopy = flags;
    for (const InkGroup& item : items->groups) {
        const std::string_view kind = item.label.View();
        const std::uint8_t* flag = FlagOf(&flagsCopy, slotOfItem, item.index);
        std::vector<double>* v = ItemValues(slotOfItem, *params, item.index);
        // The null test must come before HasValuesFor, which gets the dereferenced vector; the
        // fixed indices below rely on both.
        if ((kind != "line" && kind != "arrow") || flag == nullptr || (*flag & item_flags::kAttached) == 0 ||
            v == nullptr || !HasValuesFor(kind, *v)) {
            continue;
        }
        const bool arrow = kind == "arrow";
        Point endA;
        Point endB;
        ConnectorEndPoints(&endA, &endB, *params, slotOfItem, item.index, kind);
        // Level is tested first here: a zero-length line slides as level.
        char axis = 0;
        // The comparison is exact: ends (0, 10) and (50, 10) slide along x, while (0, 10) and (50,
        // 11) match neither test and are skipped.
        if (endA.y == endB.y) {
            axis = 'H';
        } else if (endA.x == endB.x) {
            axis = 'V';
        } else {
            continue;
        }
        int groupA = -1;
        int sizeA = 0;
        int groupB = -1;
        int sizeB = 0;
        FindEndGroups(&groupA, &sizeA, &groupB, &sizeB, groups, item.index, static_cast<int>(groups.size()), nullptr);
        // Picks the coordinate along the axis, in the offset and in each x, y pair of values. For
        // a plumb arrow o is 1, so the start is value 1, the end value 3 and the head values 5, 7
        // and 9.
        const std::size_t o = axis == 'H' ? 0 : 1;
        int offset[2] = {0, 0};
        int position = -1;
        if (PointOnShape(endA.x, endA.y, offset, &position, groupA, sizeA, slotOfItem, params, groups, axis)) {
            (*v)[o] += offset[o];
        }
        if (PointOnShape(endB.x, endB.y, offset, &position, groupB, sizeB, slotOfItem, params, groups, axis)) {
            (*v)[o + 2] += offset[o];
            // The head takes the same shift as the end, so it keeps its shape.
            if (arrow) {
                (*v)[o + 4] += offset[o];
                (*v)[o + 6] += offset[o];
                (*v)[o + 8] += offset[o];
            }
        }
    }
}

void StraightenDiagram(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                       const std::vector<ConnectionGroup>& groups)
{
    ItemFlags flags(SlotCount(items, *params), 0);
    ComputeItemFlags(items, &flags, slotOfItem, *params, groups);
    std::vector<int> alignedGroups;
    std::vector<int> groupsToGlue;
    std::vector<Point> alignedPoints;
    AlignAttachedShapes(items, slotOfItem, &flags, params, groups, &alignedGroups, &groupsToGlue, &alignedPoints);
    FollowMovedItems(items, slotOfItem, &flags, params, groups, alignedGroups, alignedPoints);
    GlueConnectorEnds(items, slotOfItem, params, groups, groupsToGlue);
    // Runs last because it looks for exactly level or plumb connectors, and the earlier stages can
    // still change that.
    SlideConnectorEnds(items, slotOfItem, params, groups, flags);
}
