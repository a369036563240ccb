#pragma once

#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// Gluing moves the connector ends of each listed group so that they meet: onto
// the anchor of the shape the group names, onto the common meeting point of
// connectors that meet end to end, or onto the body of the connector an end
// touched. Shapes never move here; a group without a usable point is left.
void GlueConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                       const std::vector<ConnectionGroup>& groups, const std::vector<int>& groupsToGlue);

// The anchor on the group's first shape record, for the group's first
// connector end; false when the group names no shape.
bool GroupAnchorPoint(const ConnectionGroup& group, const std::vector<int>& slotOfItem, const ItemParams* params,
                      Point* out);
// True when every record is a connector end.
bool IsEndToEndGroup(const ConnectionGroup& group);
// The number of the first connector-body record.
bool FindBodyRecord(const ConnectionGroup& group, int* index);
// The crossing of the group's first level and first plumb straight connector.
bool AxisCrossingPoint(Point* sum, double* weight, const ConnectionGroup& group, const std::vector<int>& slotOfItem,
                       const ItemParams* params);
// Two straight connectors whose first two points run exactly parallel.
bool AreParallelConnectors(const ConnectionRecord& first, const ConnectionRecord& second, const ItemParams& params,
                           const std::vector<int>& slotOfItem);

// Moves the connector end a record names to p, rebuilding what depends on it.
// Records of shapes and connector bodies are not moved.
void MoveConnectorEnd(const ConnectionRecord& record, const Point& p, const std::vector<int>& slotOfItem,
                      ItemParams* params);
