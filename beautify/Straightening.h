#pragma once

#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemFlags.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// Straightening: level and plumb connectors are made to meet their targets
// exactly (alignment), ends that touched an aligned end follow it, the other
// groups are glued, and a last pass slides the ends of connectors that are
// still level or plumb along their axis onto their anchors. Only parameter
// vectors change.
void StraightenDiagram(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                       const std::vector<ConnectionGroup>& groups);

// Puts every connector end named in a handled group onto the point where the
// aligned end now is.
void FollowMovedItems(const InkGroupSet* items, const std::vector<int>& slotOfItem, const ItemFlags* flags,
                      ItemParams* params, const std::vector<ConnectionGroup>& groups,
                      const std::vector<int>& alignedGroups, const std::vector<Point>& alignedPoints);

// Slides each end of every attached level (then plumb) line or arrow along its
// axis onto its anchor; the offset across is never applied.
void SlideConnectorEnds(const InkGroupSet* items, const std::vector<int>& slotOfItem, ItemParams* params,
                        const std::vector<ConnectionGroup>& groups, const ItemFlags& flags);
