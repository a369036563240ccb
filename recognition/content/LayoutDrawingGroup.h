#pragma once

#include <vector>

class LayoutShapeEntry;
struct LayoutTextLine;

// The items of the display layout that lie inside one closed shape: more than
// 67 % of an item's ink points inside the main entry's chosen shape. Every item
// is borrowed from the layout.
struct LayoutDrawingGroup {
    LayoutShapeEntry* main;
    std::vector<LayoutShapeEntry*> entries;
    std::vector<LayoutTextLine*> lines;
    std::vector<LayoutDrawingGroup*> groups;

    explicit LayoutDrawingGroup(LayoutShapeEntry& mainEntry) : main(&mainEntry) {}

    // Each appends the item and returns true when it is inside.
    bool AddEntryIfInside(LayoutShapeEntry& entry);
    bool AddLineIfInside(LayoutTextLine& line);
    bool AddGroupIfInside(LayoutDrawingGroup& group);

    bool IsEmpty() const { return entries.empty() && lines.empty() && groups.empty(); }

    // Centres the text of a shape that holds only text on the shape's centre;
    // several lines are stacked there when they fit a regular spacing. Groups
    // holding shapes, and tables, keep their lines where they are.
    void PlaceText(double unit);
};
