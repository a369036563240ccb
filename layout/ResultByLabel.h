#pragma once

#include <cstdint>
#include <vector>

#include "layout/InkGroup.h"

// The second search of the analysis works on the free drawings alone: they
// are taken out of the result, searched, and put back after the others.

// Moves the groups labelled "drawing" or "text" from set to rest, both
// keeping their order; rest's score becomes 0. Zeroes strokeCount +
// extraGroupSlots + 2 slots of groupByIndex and strokeCount entries of
// strokeToGroup, then numbers rest's groups from 0 with slot i and the map
// entries of its strokes naming group i. set's groups keep their old numbers
// until the merge.
void SplitResultByLabel(InkGroupSet& set, InkGroupSet& rest, std::vector<std::int32_t>& strokeToGroup,
                        std::vector<InkGroup*>& groupByIndex, std::int32_t strokeCount, std::int32_t extraGroupSlots);

// Moves rest's groups to the end of set, renumbers set from 0 and makes its
// score the sum of its groups' scores.
void MergeResultGroups(InkGroupSet& set, InkGroupSet& rest);
