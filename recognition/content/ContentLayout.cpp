/*
 * Builds the typeset picture of a page from converted shape groups and text lines, then draws it,
 * answers hit tests and keeps the selection flags of its lines. Build runs its stages in a fixed
 * order: lines claim underlines, the remaining groups become entries, entries collect what lies
 * inside them, tables turn into grids, shapes are tidied, and text is placed and measured. The
 * later stages hold pointers into the entry and line vectors, so these must not grow once the free
 * lists are filled.
 */
#include "recognition/content/ContentLayout.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "recognition/content/TextLinePlacement.h"

namespace {

// Gives an empty kind when no candidate is chosen, so a comparison with a keyword such as "line"
// fails and callers may use ChosenShape() after a match without a null test.
std::string ChosenKind(const ContentShapeGroup& group)
{
    const Shape* shape = group.ChosenShape();
    return shape != nullptr ? shape->KindName() : std::string();
}

double CopyArea(const LayoutShapeEntry* entry)
{
    const Shape* shape = entry->GetShape();
    return shape != nullptr ? shape->Area() : 0.0;
}

template <typename T>
void Erase(std::vector<T*>& items, T* item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        items.erase(found);
    }
}

}  // namespace

// Swapping vectors and lists leaves their elements at the same addresses, so the pointers among
// the members stay valid. All containers must change hands together, or pointers would lead into
// the other layout.
void ContentLayout::Swap(ContentLayout& other) noexcept
{
    entries_.swap(other.entries_);
    lines_.swap(other.lines_);
    drawingGroups_.swap(other.drawingGroups_);
    retiredGroups_.swap(other.retiredGroups_);
    tables_.swap(other.tables_);
    freeEntries_.swap(other.freeEntries_);
    freeLines_.swap(other.freeLines_);
}

void ContentLayout::Build(const std::vector<ContentShapeGroup>& groups, const std::vector<ContentTextLine>& lines,
                          Canvas& canvas, double unit, const DiagramBeautifier& beautify)
{
    // The old contents, selection included, move into a local that dies on return, because the
    // stages below append and size their reserves for empty containers.
    ContentLayout fresh;
    Swap(fresh);
    MakeEntriesAndLines(groups, lines);
    GatherDrawingGroups();
    MakeTableGrids();
    TidyDiagram(unit, beautify);
    // Groups were appended from small main shapes to large, so the reverse walk places the text of
    // larger groups before that of groups they may contain.
    for (auto group = drawingGroups_.rbegin(); group != drawingGroups_.rend(); ++group) {
        group->PlaceText(unit);
    }
    for (auto grid = tables_.rbegin(); grid != tables_.rend(); ++grid) {
        grid->PlaceInCells(unit);
        grid->FitToText(canvas, unit);
    }
    SegmentSequenceDP placement(freeLines_, unit);
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        line->Measure(canvas);
    }
}

void ContentLayout::MakeEntriesAndLines(const std::vector<ContentShapeGroup>& groups,
                                        const std::vector<ContentTextLine>& lines)
{
    // Both vectors get their final size before any reference into them is taken.
    std::vector<bool> takenAsUnderline(groups.size(), false);
    lines_.reserve(lines.size());
    for (const ContentTextLine& line : lines) {
        // The start value is the acceptance limit: a segment is an underline only at a cost below
        // 1. Equal costs keep the group of the highest index. Lines choose in their given order,
        // and a group taken by one is closed to those after it.
        double bestCost = 1.0;
        std::size_t best = groups.size();
        for (std::size_t k = groups.size(); k-- > 0;) {
            if (takenAsUnderline[k] || ChosenKind(groups[k]) != "line") {
                continue;
            }
            ShapeParams ends;
            groups[k].ChosenShape()->GetParams(ends);
            if (ends.size() < 4) {
                continue;
            }
            const double cost = line.UnderlineCost(Point2d(ends[0], ends[1]), Point2d(ends[2], ends[3]));
            if (cost < bestCost) {
                bestCost = cost;
                best = k;
            }
        }
        LayoutTextLine& box = lines_.emplace_back(line);
        if (best < groups.size()) {
            takenAsUnderline[best] = true;
            box.underlined = 1;
        }
    }
    const auto freeGroups = static_cast<std::size_t>(std::count(takenAsUnderline.begin(), takenAsUnderline.end(), false));
    entries_.reserve(freeGroups);
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (!takenAsUnderline[k]) {
            entries_.emplace_back(groups[k]);
        }
    }
    for (LayoutTextLine& box : lines_) {
        freeLines_.push_back(&box);
    }
    for (LayoutShapeEntry& entry : entries_) {
        freeEntries_.push_back(&entry);
    }
    // GatherDrawingGroups relies on this order: whatever could lie inside a shape stands after it.
    // Shapeless entries count as area 0, and equal areas keep the order of the groups.
    std::stable_sort(freeEntries_.begin(), freeEntries_.end(),
                     [](const LayoutShapeEntry* a, const LayoutShapeEntry* b) { return CopyArea(a) > CopyArea(b); });
}

// Works from the smallest shape to the largest, so inner groups exist before an outer one is
// tried. With areas 50, 20 and 5, the 5 is tried first, then the 20, then the 50. A main shape
// leaves the free list when its group is kept, and a larger shape then meets it as a group.
void ContentLayout::GatherDrawingGroups()
{
    for (std::size_t i = freeEntries_.size(); i-- > 0;) {
        LayoutShapeEntry* main = freeEntries_[i];
        if (!(CopyArea(main) > 0.0)) {
            continue;
        }
        LayoutDrawingGroup candidate(*main);
        for (std::size_t l = freeLines_.size(); l-- > 0;) {
            if (candidate.AddLineIfInside(*freeLines_[l])) {
                freeLines_.erase(freeLines_.begin() + static_cast<std::ptrdiff_t>(l));
            }
        }
        // Only entries behind i are tested, as they are no larger; erasing them leaves index i
        // valid for the erase below.
        for (std::size_t e = freeEntries_.size(); e-- > i + 1;) {
            if (candidate.AddEntryIfInside(*freeEntries_[e])) {
                freeEntries_.erase(freeEntries_.begin() + static_cast<std::ptrdiff_t>(e));
            }
        }
        // A collected group is not taken out of drawingGroups_, so every larger candidate tests it
        // again, even when a group in between has already collected it.
        for (auto group = drawingGroups_.rbegin(); group != drawingGroups_.rend(); ++group) {
            candidate.AddGroupIfInside(*group);
        }
        if (!candidate.IsEmpty()) {
            drawingGroups_.push_back(std::move(candidate));
            freeEntries_.erase(freeEntries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// A group whose grid cannot be filled stays a plain drawing group, and Build then places its text
// with PlaceText.
void ContentLayout::MakeTableGrids()
{
    auto group = drawingGroups_.end();
    while (group != drawingGroups_.begin()) {
        --group;
        if (ChosenKind(group->main->Group()) != "table") {
            continue;
        }
        TableGrid grid(*group->main);
        if (!grid.Fill(*group)) {
            continue;
        }
        tables_.push_back(std::move(grid));
        // Other groups may have collected this one: it moves, it is not destroyed.
        const auto retired = group;
        // Step off the node before it leaves the list; the decrement at the loop's head then
        // reaches the group before it. Otherwise the iterator would go on inside retiredGroups_.
        ++group;
        retiredGroups_.splice(retiredGroups_.end(), drawingGroups_, retired);
    }
}

// Parameters are read from the group's own shape and applied to the entry, so a second call starts
// from the recognised shape again instead of tidying a tidied one.
void ContentLayout::TidyDiagram(double unit, const DiagramBeautifier& beautify)
{
    if (entries_.empty() || entries_.size() >= 100) {
        return;
    }
    InkGroupSet items;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        InkGroup& item = items.groups.emplace_back();
        item.index = static_cast<std::int32_t>(i);
        if (const Shape* shape = entries_[i].Group().ChosenShape()) {
            item.label.Assign(shape->KindName());
            shape->GetParams(item.params);
        }
    }
    items.lastIndex = static_cast<std::int32_t>(entries_.size()) - 1;
    std::vector<int> slotOfItem;
    std::vector<std::vector<double>> params;
    TidyConvertedDiagram(beautify, items, slotOfItem, params, unit);
    for (std::size_t i = entries_.size(); i-- > 0;) {
        // A tidying that returned fewer vectors than items leaves the rest alone.
        std::size_t slot = i;
        if (i < slotOfItem.size()) {
            // A negative slot turns into a huge unsigned value, fails the test below and leaves
            // the entry as it is.
            slot = static_cast<std::size_t>(slotOfItem[i]);
        }
        if (slot < params.size()) {
            entries_[i].ApplyParams(params[slot]);
        }
    }
}

void ContentLayout::Draw(Canvas& canvas) const
{
    for (const LayoutShapeEntry& entry : entries_) {
        entry.Draw(canvas);
    }
    for (const LayoutTextLine& line : lines_) {
        line.Draw(canvas);
    }
}

bool ContentLayout::HasTable() const
{
    return !tables_.empty() ||
           std::any_of(entries_.begin(), entries_.end(),
                       [](const LayoutShapeEntry& entry) { return ChosenKind(entry.Group()) == "table"; });
}

const ContentShapeGroup* ContentLayout::NearestShapeGroup(Point point, double limit) const
{
    const Point2d at(point);
    const ContentShapeGroup* nearest = nullptr;
    double best = limit;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        const Shape* shape = entry->GetShape();
        double measure = 0.0;
        // A drawing is its ink.
        if (shape == nullptr || shape->KindName() == "drawing") {
            measure = entry->Group().Strokes().DistanceTo(at.x, at.y);
        } else {
            measure = shape->SquaredDistance(at);
        }
        if (measure < best) {
            best = measure;
            nearest = &entry->Group();
        }
    }
    return nearest;
}

const ContentTextLine* ContentLayout::NearestTextLine(Point point, double limit) const
{
    const ContentTextLine* nearest = nullptr;
    double best = limit;
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
        const double measure = line->SquaredDistanceTo(point.x, point.y);
        if (measure < best) {
            best = measure;
            nearest = line->line;
        }
    }
    return nearest;
}

bool ContentLayout::InvertSelection()
{
    for (LayoutTextLine& line : lines_) {
        line.selected = line.selected != 0 ? 0 : 1;
    }
    return true;
}

bool ContentLayout::ClearSelection()
{
    bool changed = false;
    for (LayoutTextLine& line : lines_) {
        changed = changed || line.selected != 0;
        line.selected = 0;
    }
    return changed;
}

// Overlapping lines that all contain the point are all toggled.
bool ContentLayout::ToggleSelectionAt(Point point)
{
    bool changed = false;
    for (LayoutTextLine& line : lines_) {
        if (line.Contains(point.x, point.y)) {
            line.selected = line.selected != 0 ? 0 : 1;
            changed = true;
        }
    }
    return changed;
}

// Toggles just the lines whose hit state differs between the old and the new rectangle, so
// shrinking the drag back undoes what growing it did. This holds only if the anchor stays the same
// and each call's oldCorner is the newCorner of the call before.
bool ContentLayout::ToggleSelectionInDrag(Point anchor, Point oldCorner, Point newCorner)
{
    const Point2d from(anchor);
    bool changed = false;
    for (LayoutTextLine& line : lines_) {
        if (line.HitsDragRectangle(from, Point2d(oldCorner)) != line.HitsDragRectangle(from, Point2d(newCorner))) {
            line.selected = line.selected != 0 ? 0 : 1;
            changed = true;
        }
    }
    return changed;
}

bool ContentLayout::IsSelectionEmpty() const
{
    return std::none_of(lines_.begin(), lines_.end(), [](const LayoutTextLine& line) { return line.selected != 0; });
}

void ContentLayout::CopySelectedText(std::u16string& out) const
{
    std::vector<const LayoutTextLine*> selected;
    for (const LayoutTextLine& line : lines_) {
        if (line.selected != 0) {
            selected.push_back(&line);
        }
    }
    std::stable_sort(selected.begin(), selected.end(), [](const LayoutTextLine* a, const LayoutTextLine* b) {
        return a->ReadingKey() < b->ReadingKey();
    });
    for (const LayoutTextLine* line : selected) {
        out += line->line->text;
        out += u"\r\n";
    }
}
