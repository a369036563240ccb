#pragma once

#include <functional>
#include <vector>

#include "layout/InkGroup.h"

// The diagram tidying as the converted content calls it, with the arguments of
// BeautifyDiagram, so tests can put a scripted tidying in its place.
using DiagramBeautifier =
    std::function<void(const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                       bool snapAngles, double angleStep, double angleTolerance, bool connect, double connectDistance,
                       bool sideMidpoints, bool snapGrid, double gridStep)>;

// BeautifyDiagram itself.
const DiagramBeautifier& StandardDiagramBeautifier();

// Runs the tidying with the settings every converted page uses: angles snapped
// to eighths of a turn, ends connected within 0.7 units, side midpoints as
// anchors, no grid.
void TidyConvertedDiagram(const DiagramBeautifier& beautify, const InkGroupSet& items, std::vector<int>& slotOfItem,
                          std::vector<std::vector<double>>& params, double unit);
