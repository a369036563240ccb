/*
 * Runs the tidying stages over a diagram and leaves the results in params, one vector per input
 * item in input order, while the items themselves stay unchanged. Arrow heads are rebuilt first,
 * then connector ends are attached, angles and grid positions snapped, and connectors straightened
 * last. The stages share slotOfItem, which leads from an item's index to its vector, and the
 * working set, which names the items that take part.
 */
#include "beautify/BeautifyDiagram.h"

#include <cmath>

#include "beautify/AngleSnapping.h"
#include "beautify/ArrowHead.h"
#include "beautify/ConnectionGroups.h"
#include "beautify/ConnectorAttachment.h"
#include "beautify/ConnectorEnds.h"
#include "beautify/GridSnapping.h"
#include "beautify/ItemGeometry.h"
#include "beautify/Straightening.h"

namespace {

// Page coordinates beyond a kilometre (in 0.1 mm) come only from damaged files;
// keeping them out bounds every integer and loop of the later stages.
constexpr double kLargestValue = 1e7;

bool ValuesAreSound(const std::vector<double>& values)
{
    for (const double value : values) {
        // NaN needs the finiteness test, since comparing it with the limit would be false and let
        // it pass.
        if (!std::isfinite(value) || std::fabs(value) > kLargestValue) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BeautifyDiagram(const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                     bool snapAngles, double angleStep, double angleTolerance, bool connect, double connectDistance,
                     bool sideMidpoints, bool snapGrid, double gridStep)
{
    const int slots = items->lastIndex + 1 > 0 ? items->lastIndex + 1 : 0;
    // An index that no item uses keeps 0, which is also the first item's slot, so 0 does not mean
    // absent.
    slotOfItem->assign(static_cast<std::size_t>(slots), 0);
    params->clear();

    // Stage 1: copies with rebuilt heads. The working set holds the items that
    // take part in the later stages.
    InkGroupSet working;
    working.lastIndex = items->lastIndex;
    std::vector<bool> usable;
    int k = 0;
    for (const InkGroup& item : items->groups) {
        std::vector<double> values = item.params;
        const std::string_view kind = item.label.View();
        const bool indexed = item.index >= 0 && item.index < slots;
        const bool sound = indexed && HasValuesFor(kind, values) && ValuesAreSound(values);
        if (sound && kind == "arrow") {
            BuildArrowHead(&values);
        } else if (sound && kind == "curlarrow") {
            BuildCurlArrowHead(&values);
        }
        if (indexed) {
            (*slotOfItem)[static_cast<std::size_t>(item.index)] = k;
        }
        // Unsound items get an entry too, which keeps slot numbers equal to input positions.
        params->push_back(std::move(values));
        usable.push_back(sound);
        ++k;
    }
    // An index given twice leaves only its last item with a slot of its own.
    k = 0;
    for (const InkGroup& item : items->groups) {
        // With indices 3, 5, 3 the slot of 3 ends as 2, so the item at position 0 drops out and no
        // vector is processed twice.
        if (usable[static_cast<std::size_t>(k)] && (*slotOfItem)[static_cast<std::size_t>(item.index)] == k) {
            // Carries no values; the stages below read and change them through params.
            InkGroup copy;
            copy.index = item.index;
            copy.label = item.label;
            working.groups.push_back(std::move(copy));
        }
        ++k;
    }

    std::vector<ConnectionGroup> groups;
    if (connect) {
        // Attachments are sought before any snapping, while the ends still lie where they were
        // drawn; the groups then keep them for the last stage.
        AttachConnectorEnds(&working, *slotOfItem, *params, &groups, connectDistance, sideMidpoints);
    }
    if (snapAngles) {
        for (const InkGroup& item : working.groups) {
            SnapShapeAngles(item.label.View(), &(*params)[static_cast<std::size_t>((*slotOfItem)[item.index])],
                            angleStep, angleTolerance);
        }
    }
    if (snapGrid) {
        for (const InkGroup& item : working.groups) {
            SnapItemToGrid(item.label.View(), &(*params)[static_cast<std::size_t>((*slotOfItem)[item.index])],
                           gridStep);
        }
    }
    if (connect) {
        // Must come last, because angle and grid snapping handle items one by one and can pull
        // attached ends off their shapes.
        StraightenDiagram(&working, *slotOfItem, params, groups);
    }
}
