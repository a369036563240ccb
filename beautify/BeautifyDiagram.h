#pragma once

#include <vector>

#include "layout/InkGroup.h"

// Tidies the recognised diagram of one page: rebuilds arrow heads, attaches
// connector ends to the items they touch, snaps directions to angleStep and,
// when asked, to a grid, then straightens level and plumb connectors and glues
// the remaining ends onto their anchors. The items are not changed: params
// receives one tidied vector per item in list order, and slotOfItem maps an
// item's index to its position there (entries no item names stay 0). Both are
// cleared on entry.
//
// Items damaged beyond use (an index outside 0 to lastIndex or given twice, a
// vector too short for the kind, a non-finite value, a value beyond a kilometre)
// are copied through unchanged and take part in nothing.
void BeautifyDiagram(const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                     bool snapAngles, double angleStep, double angleTolerance, bool connect, double connectDistance,
                     bool sideMidpoints, bool snapGrid, double gridStep);
