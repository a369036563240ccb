/*
 * Forwards converted diagrams to a replaceable tidying call with fixed angle and snapping
 * settings; the connecting distance and grid step scale with the caller's unit.
 */
#include "recognition/content/DiagramBeautifier.h"

#include <numbers>

#include "beautify/BeautifyDiagram.h"

const DiagramBeautifier& StandardDiagramBeautifier()
{
    static const DiagramBeautifier beautifier = BeautifyDiagram;
    return beautifier;
}

void TidyConvertedDiagram(const DiagramBeautifier& beautify, const InkGroupSet& items, std::vector<int>& slotOfItem,
                          std::vector<std::vector<double>>& params, double unit)
{
    // Both outputs are emptied so that nothing from an earlier call reaches the tidying.
    slotOfItem.clear();
    params.clear();
    beautify(&items, &slotOfItem, &params, true, std::numbers::pi * 0.25, 0.3, true, 0.7 * unit, true, false,
             0.1 * unit);
}
