#pragma once

#include <list>

#include "export/PageStructureRecords.h"

// Flowing mode: turns the groups into a flow of text lines counted in whole
// line steps from snapOffset. Text groups follow one another; every other
// group is pushed down when the flow has passed its top, and stands in the
// flow as blank lines covering its height. The result is the flow, then the
// positioned groups, each in its former order.
void SnapTextItemsToLineGrid(std::list<ElementGroup>& groups, double lineSpacing, double snapOffset);

// Moves the element down by dy: its y parameters by kind, and verticalShift
// records dy.
void ShiftElementY(PageElement& element, double dy);
