#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// Connector attachment: for every end of every connector ("line", "arrow",
// "arc", "curlarrow"), in list order, which items it touches and where. An end
// touched by the end of a connector handled earlier opens no group of its own;
// it may sharpen the earlier group's side attachment into a corner instead.

// Per slot: byte 0 flags end A, byte 1 end B as touched by an earlier end.
using EndTouched = std::vector<std::array<std::uint8_t, 2>>;

// Appends one group per connector end that touches at least one item. Items
// whose index has no slot, or whose vector is too short for their kind, take no
// part.
void AttachConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, const ItemParams& params,
                         std::vector<ConnectionGroup>* out, double connectDistance, bool sideMidpoints);

// The end point and the far point of one end of a connector, and the connector's
// own record appended to the group.
void ConnectorEndRecord(Point* end, Point* far, ConnectionGroup* group, int connector, std::string_view kind,
                        char whichEnd, const std::vector<int>& slotOfItem, const ItemParams& params);

// Appends at most one record for the target to the group.
void MatchEndToShape(int endX, int endY, int farX, int farY, char whichEnd, int connector, int target,
                     std::string_view targetKind, const std::vector<int>& slotOfItem, const ItemParams& params,
                     EndTouched* touched, ConnectionGroup* group, const std::vector<ConnectionGroup>* out,
                     double connectDistance, bool sideMidpoints);

// The distance from P to segment AB when it is below limit: to the line when
// the foot lies strictly inside, else to the nearer end; the largest finite
// double otherwise (also for a segment of length 0).
double PointSegmentDistance(int px, int py, int ax, int ay, int bx, int by, double limit);

// Appends {kind, item, anchor, |AF| / |AB|} when P's foot F on AB lies strictly
// inside and P is nearer than limit to the line.
bool ProjectOntoSegment(int px, int py, int ax, int ay, int bx, int by, int item, ConnectionGroup* group, double limit,
                        char anchor, std::string_view kind);

// Whether an appended group already holds both the target's anchor and the
// other end of the connector.
bool FindConnectionRecord(const std::vector<ConnectionGroup>* out, int connector, char whichEnd, int target,
                          char targetAnchor);

// For a flagged end: the side record of the earlier group holding this end may
// become the record of a corner or side midpoint within reach.
void RefineAttachedEnd(const InkGroupSet* items, int connector, std::string_view kind, char whichEnd,
                       std::vector<ConnectionGroup>* out, const std::vector<int>& slotOfItem, const ItemParams& params,
                       double connectDistance, bool sideMidpoints);

// The first shape record of the first group that holds end whichEnd of the
// connector; *groupIndex is -1 when there is none.
void FindAttachedTarget(Point* endPoint, ConnectionRecord* target, int* groupIndex, int* recordIndex, int connector,
                        std::string_view kind, char whichEnd, const std::vector<ConnectionGroup>& groups,
                        const std::vector<int>& slotOfItem, const ItemParams& params);

bool IsSideAnchor(int groupIndex, const ConnectionRecord& record);

void SnapSideAnchorToCorner(const InkGroupSet* items, const ConnectionRecord* target, int groupIndex, int recordIndex,
                            int endX, int endY, std::vector<ConnectionGroup>* out, const std::vector<int>& slotOfItem,
                            const ItemParams& params, double connectDistance, bool sideMidpoints);
