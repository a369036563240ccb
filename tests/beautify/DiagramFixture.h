/*
 * Builds diagrams by hand and turns attachment results into text that tests can compare. Add keeps
 * three containers in step, so that an item's index, its slot and its place in params are one
 * number, and Attach passes all three on. Record supplies single records to tests that skip
 * attachment.
 */
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ConnectorAttachment.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// A hand-built diagram: items numbered 0 to n - 1 in list order, each in its own
// slot, as both callers number them.
struct Diagram {
    InkGroupSet items;
    std::vector<int> slots;
    ItemParams params;

    int Add(std::string_view kind, std::vector<double> values)
    {
        InkGroup item;
        // Taken before the push, the size is the number of the new item.
        item.index = static_cast<int>(slots.size());
        item.label.Assign(kind);
        // Must copy, because values is moved into params further down.
        item.params = values;
        items.groups.push_back(item);
        slots.push_back(item.index);
        params.push_back(std::move(values));
        items.lastIndex = item.index;
        return item.index;
    }

    std::vector<ConnectionGroup> Attach(double reach, bool sideMidpoints = true) const
    {
        std::vector<ConnectionGroup> groups;
        AttachConnectorEnds(&items, slots, params, &groups, reach, sideMidpoints);
        return groups;
    }
};

// Goes through AddConnectionRecord, so a handmade record is filled in the same way as an attached
// one.
inline ConnectionRecord Record(std::string_view kind, int item, char anchor, double position)
{
    ConnectionGroup group;
    AddConnectionRecord(position, item, &group, anchor, kind);
    return group.front();
}

// "line#1:A@0 rectangle#0:I@0.125": kind, item, anchor and position of each record.
inline std::string Describe(const ConnectionGroup& group)
{
    std::ostringstream text;
    for (const ConnectionRecord& record : group) {
        // Nothing is written before the first record, so spaces appear only between records.
        if (text.tellp() > 0) {
            text << ' ';
        }
        text << record.kind.View() << '#' << record.item << ':' << record.anchor << '@' << record.position;
    }
    return text.str();
}

inline std::vector<std::string> Describe(const std::vector<ConnectionGroup>& groups)
{
    std::vector<std::string> lines;
    for (const ConnectionGroup& group : groups) {
        lines.push_back(Describe(group));
    }
    return lines;
}
