/*
 * Collects the layout items whose ink lies inside one shape and centres the text of a shape that
 * holds nothing else. The Add methods test an item's recognised ink, not its layout position, and
 * store a pointer when it passes. PlaceText decides from the lists they filled, so it has to run
 * after them.
 */
#include "recognition/content/LayoutDrawingGroup.h"

#include <cstdint>

#include "ink/StrokeList.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "recognition/content/LayoutShapeEntry.h"
#include "recognition/content/LayoutTextLine.h"
#include "recognition/content/TextLinePlacement.h"

namespace {

// More than 67 % of the ink's points inside the shape; ink without points is
// never inside.
bool InkInside(const StrokeList& ink, const Shape* shape)
{
    if (shape == nullptr) {
        return false;
    }
    std::int64_t points = 0;
    std::int64_t inside = 0;
    for (const InkStroke& stroke : ink.strokes) {
        for (const Point& point : stroke.Points()) {
            ++points;
            if (shape->Contains(Point2d(point))) {
                ++inside;
            }
        }
    }
    // Strict integer test: 67 of 100 points gives 6700 < 6700 and fails, while 68 passes.
    return points > 0 && points * 67 < inside * 100;
}

}  // namespace

bool LayoutDrawingGroup::AddEntryIfInside(LayoutShapeEntry& entry)
{
    if (!InkInside(entry.Group().Strokes(), main->Group().ChosenShape())) {
        return false;
    }
    entries.push_back(&entry);
    return true;
}

bool LayoutDrawingGroup::AddLineIfInside(LayoutTextLine& line)
{
    if (!InkInside(line.line->strokes, main->Group().ChosenShape())) {
        return false;
    }
    lines.push_back(&line);
    return true;
}

bool LayoutDrawingGroup::AddGroupIfInside(LayoutDrawingGroup& group)
{
    if (!InkInside(group.main->Group().Strokes(), main->Group().ChosenShape())) {
        return false;
    }
    groups.push_back(&group);
    return true;
}

void LayoutDrawingGroup::PlaceText(double unit)
{
    // The layout's copy gives the centre, so changes made to it count here; the containment tests
    // use the group's chosen shape instead.
    const Shape* shape = main->GetShape();
    if (!entries.empty() || !groups.empty() || shape == nullptr || shape->KindName() == "table" || lines.empty()) {
        return;
    }
    const Point2d centre = shape->Center();
    if (lines.size() == 1) {
        lines.front()->SetCentredPosition(centre.x, centre.y);
        return;
    }
    TextLinePlacementRange range(lines);
    range.SortByCentreY();
    // A third of the unit is the scale by which CentreInCell judges the lines' spacing and fit.
    range.CentreInCell(centre, unit / 3.0);
}
