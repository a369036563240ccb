#pragma once

#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemGeometry.h"

// The point a connector end (x, y) is to be brought onto: the first record of
// its group that names a shape or another connector's body gives it. axis 'H'
// probes a side with a level line through the end, any other value with a
// plumb one. True with offset = anchor - end and the record's position in the
// group; false when group is -1 (nothing written) or no record qualifies.
bool PointOnShape(int x, int y, int offset[2], int* recordPosition, int group, int groupSize,
                  const std::vector<int>& slotOfItem, const ItemParams* params,
                  const std::vector<ConnectionGroup>& groups, char axis);

// The point at `position` along the side from corner x to corner y, each offset
// truncated.
Point PointAlongSide(const Point& x, const Point& y, double position);
