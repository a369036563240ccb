#pragma once

#include <list>
#include <string>
#include <vector>

#include "ink/Geometry.h"
#include "recognition/content/DiagramBeautifier.h"
#include "recognition/content/LayoutDrawingGroup.h"
#include "recognition/content/LayoutShapeEntry.h"
#include "recognition/content/LayoutTextLine.h"
#include "recognition/content/TableGrid.h"

class Canvas;
class ContentShapeGroup;
struct ContentTextLine;

// The typeset view of one page's converted content, as the correction view
// shows it, with the selection of its text lines. Derived data: built on demand
// from the content layer's groups and lines, which it borrows and never
// changes, and discarded by the layer at every change.
class ContentLayout {
public:
    ContentLayout() = default;
    // The free sequences, groups and grids point into the entries and boxes, so
    // a layout is never copied; it is exchanged whole.
    ContentLayout(const ContentLayout&) = delete;
    ContentLayout& operator=(const ContentLayout&) = delete;

    void Swap(ContentLayout& other) noexcept;
    bool IsEmpty() const { return entries_.empty() && lines_.empty(); }

    // The canvas carries the font size `unit` already; the layout is empty.
    void Build(const std::vector<ContentShapeGroup>& groups, const std::vector<ContentTextLine>& lines,
               Canvas& canvas, double unit, const DiagramBeautifier& beautify = StandardDiagramBeautifier());
    void Draw(Canvas& canvas) const;

    // Tidies the shape copies of 1 to 99 entries; a vector missing or making
    // its shape invalid leaves that copy as it was.
    void TidyDiagram(double unit, const DiagramBeautifier& beautify = StandardDiagramBeautifier());

    bool HasTable() const;
    bool HasShapeEntries() const { return !entries_.empty(); }

    // The group or line nearest to the point below the squared-distance limit;
    // null when none. Among equal distances the later item wins.
    const ContentShapeGroup* NearestShapeGroup(Point point, double limit) const;
    const ContentTextLine* NearestTextLine(Point point, double limit) const;

    // Each returns whether some flag changed (InvertSelection always true).
    bool InvertSelection();
    bool ClearSelection();
    bool ToggleSelectionAt(Point point);
    bool ToggleSelectionInDrag(Point anchor, Point oldCorner, Point newCorner);
    bool IsSelectionEmpty() const;
    // Appends the selected lines' texts in reading order, each followed by CR LF.
    void CopySelectedText(std::u16string& out) const;

    const std::vector<LayoutShapeEntry>& Entries() const { return entries_; }
    const std::vector<LayoutTextLine>& Lines() const { return lines_; }
    const std::list<LayoutDrawingGroup>& DrawingGroups() const { return drawingGroups_; }
    const std::vector<TableGrid>& TableGrids() const { return tables_; }
    const std::vector<LayoutShapeEntry*>& FreeEntries() const { return freeEntries_; }
    const std::vector<LayoutTextLine*>& FreeLines() const { return freeLines_; }

private:
    void MakeEntriesAndLines(const std::vector<ContentShapeGroup>& groups, const std::vector<ContentTextLine>& lines);
    void GatherDrawingGroups();
    void MakeTableGrids();

    std::vector<LayoutShapeEntry> entries_;
    std::vector<LayoutTextLine> lines_;
    // Lists, so that groups collected into others stay where they are; a group
    // turned into a table grid moves to retiredGroups_ and stays valid.
    std::list<LayoutDrawingGroup> drawingGroups_;
    std::list<LayoutDrawingGroup> retiredGroups_;
    std::vector<TableGrid> tables_;
    std::vector<LayoutShapeEntry*> freeEntries_;
    std::vector<LayoutTextLine*> freeLines_;
};
