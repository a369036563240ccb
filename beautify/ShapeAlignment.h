#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemFlags.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// Alignment of attached shapes: for every attached level or plumb line or
// arrow, in list order, both ends are brought onto their anchors while the
// connector stays level or plumb where it can: an end slides along, the whole
// connector moves across, or the shape at the end moves across; only when
// neither may move any more is the end bent onto the anchor. The first
// connector to reach a shape settles it on that axis.

// Moves connectors and shapes; fills the handled groups with the new points of
// their aligned ends, and lists every other group for gluing in ascending order.
void AlignAttachedShapes(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemFlags* flags,
                         ItemParams* params, const std::vector<ConnectionGroup>& groups,
                         std::vector<int>* alignedGroups, std::vector<int>* groupsToGlue,
                         std::vector<Point>* alignedPoints);

// The groups of the connector's two ends (later matches replace earlier ones;
// -1 for none) and, when referenceEnd is given, the end to align first.
void FindEndGroups(int* groupA, int* sizeA, int* groupB, int* sizeB, const std::vector<ConnectionGroup>& groups,
                   int index, int groupCount, char* referenceEnd);

enum class AlignAxis { Level, Plumb };

// Aligns both ends of one level (or plumb) connector, the reference end first.
void AlignAlong(AlignAxis axis, int index, std::string_view kind, std::uint8_t* privateByte, char referenceEnd,
                Point* endA, Point* endB, int groupA, int sizeA, int groupB, int sizeB,
                const std::vector<int>& slotOfItem, ItemFlags* flags, ItemParams* params,
                const std::vector<ConnectionGroup>& groups, std::vector<int>* alignedGroups,
                std::vector<Point>* alignedPoints, std::vector<std::uint8_t>* groupHandled);

// Aligns one end with the anchor (offset dx, dy) of record recordPosition of
// group. A first-stage call also carries the other end's point across.
void AlignEndToAnchor(AlignAxis axis, char end, int index, std::string_view kind, std::uint8_t* privateByte, int dx,
                      int dy, int recordPosition, int group, ItemFlags* flags, const std::vector<int>& slotOfItem,
                      ItemParams* params, const std::vector<ConnectionGroup>& groups, Point* otherEnd,
                      Point* newEnd);

// Adds delta to every y (x) value of the item that record recordPosition of
// group names; a table moves only its row (column) lines.
void ShiftItemY(int delta, ItemParams* params, const std::vector<int>& slotOfItem,
                const std::vector<ConnectionGroup>& groups, int group, int recordPosition);
void ShiftItemX(int delta, ItemParams* params, const std::vector<int>& slotOfItem,
                const std::vector<ConnectionGroup>& groups, int group, int recordPosition);
