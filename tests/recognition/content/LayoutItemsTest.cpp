/*
 * Checks the layout's wrappers around recognised content: text lines, shape entries and the
 * drawing groups that collect them. Each test first builds the content objects, then wraps them,
 * and keeps both alive as locals while the wrappers are in use. Groups take in items by where
 * their ink lies, whereas a text line is placed and measured from its guides and the canvas.
 * Changes to a wrapper's position or shape parameters belong to the layout.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/recognition/ContentFixtures.h"
#include "ink/text/NumberText.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "recognition/content/LayoutDrawingGroup.h"
#include "recognition/content/LayoutShapeEntry.h"
#include "recognition/content/LayoutTextLine.h"
#include "shapes/ShapeFactory.h"
#include "support/RecordingCanvas.h"

namespace {

using Calls = std::vector<std::string>;
using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

// The guides are fixed whatever the ink, with the centre line at (100 + 80) / 2 = 90, so a test
// can move the ink without moving the text's start position.
ContentTextLine LineOf(std::vector<Point> ink, std::u16string text = u"ab", PenStyle pen = PenStyle{})
{
    ContentTextLine line;
    line.strokes.strokes.push_back(StrokeOf(std::move(ink), pen));
    line.text = std::move(text);
    line.leftX = 10.0;
    line.rightX = 50.0;
    line.base = 100.0;
    line.mean = 80.0;
    return line;
}

// A circle of radius 100 about (0, 0).
const std::string kCircle = "circle 0.9 0 0 100";

TEST(LayoutDrawingGroupInside, MoreThanSixtySevenPercentOfTheInkPoints)
{
    ContentShapeGroup circleGroup = GroupWith(kCircle, {{-100, 0}, {100, 0}});
    LayoutShapeEntry circle(circleGroup);
    struct Case {
        const char* name;
        std::vector<Point> ink;
        bool inside;
    };
    // The share is compared in whole numbers and strictly: inside points times 100 must exceed 67
    // times the total. Seven of ten pass with 700 against 670. With no points both sides are 0, so
    // an empty line is never inside.
    const Case cases[] = {
        {"two of three points inside", {{0, 0}, {10, 10}, {500, 500}}, false},  // 201 is not below 200
        {"all three inside", {{0, 0}, {10, 10}, {-20, 30}}, true},
        {"seven of ten inside", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {900, 0}, {901, 0}, {902, 0}},
         true},
        {"no points", {}, false},
    };
    for (const Case& c : cases) {
        const ContentTextLine textLine = LineOf(c.ink);
        LayoutTextLine line(textLine);
        // A new group per case, so the size of its list shows this case alone.
        LayoutDrawingGroup group(circle);
        EXPECT_EQ(group.AddLineIfInside(line), c.inside) << c.name;
        EXPECT_EQ(group.lines.size(), c.inside ? 1u : 0u) << c.name;
        // The group's own shape does not count as content; only an added item ends the empty
        // state.
        EXPECT_EQ(group.IsEmpty(), !c.inside) << c.name;
    }
}

TEST(LayoutDrawingGroupInside, EntriesAndNestedGroupsByTheirInk)
{
    ContentShapeGroup outerGroup = GroupWith(kCircle, {{-100, 0}, {100, 0}});
    ContentShapeGroup innerGroup = GroupWith("circle 0.9 0 0 10", {{-10, 0}, {10, 0}});
    ContentShapeGroup farGroup = GroupWith("circle 0.9 500 0 10", {{490, 0}, {510, 0}});
    LayoutShapeEntry outer(outerGroup);
    LayoutShapeEntry inner(innerGroup);
    LayoutShapeEntry far(farGroup);
    LayoutDrawingGroup group(outer);
    EXPECT_TRUE(group.AddEntryIfInside(inner));
    EXPECT_FALSE(group.AddEntryIfInside(far));
    // These groups hold nothing yet, so only the ink of their own shape can decide whether they
    // lie inside.
    LayoutDrawingGroup nested(inner);
    LayoutDrawingGroup away(far);
    EXPECT_TRUE(group.AddGroupIfInside(nested));
    EXPECT_FALSE(group.AddGroupIfInside(away));
    // The lists hold the addresses of the items themselves, which must therefore outlive the
    // group. A refused item leaves no trace in them.
    EXPECT_EQ(group.entries, (std::vector<LayoutShapeEntry*>{&inner}));
    EXPECT_EQ(group.groups, (std::vector<LayoutDrawingGroup*>{&nested}));
}

TEST(LayoutTextLineDrawing, SelectedOnABlackBoxInvertedElseInItsOwnColour)
{
    const ContentTextLine thick = LineOf({{0, 0}}, u"ab", PenStyle(0xff102030, 9.0f, 9.0f, 0));
    LayoutTextLine line(thick);
    // The x is the left edge and the y the vertical centre, so a height of 50 about 40 spans 15 to
    // 65.
    line.SetPosition(20.0, 40.0);
    RecordingCanvas canvas;
    // Font size 50: two units are 60 wide, 50 high, vertically centred on y.
    EXPECT_EQ(line.Measure(canvas), (Box2d{20.0, 15.0, 80.0, 65.0}));
    line.Draw(canvas);
    line.selected = 1;
    line.underlined = 1;
    line.Draw(canvas);
    // The first four calls come from Measure, which sets alignment, colour and style just as Draw
    // does. The selected drawing fills the measured box in black before the text, since the
    // reverse order would cover it. The text colour is the inverse of 102030, and style 5 combines
    // bold (1) and underline (4).
    EXPECT_EQ(canvas.calls,
              (Calls{"SetTextLineAlign(1)", "SetTextAlign(0)", "SetFillColor(0xff102030)", "SetFontStyle(1)",
                     "SetTextLineAlign(1)", "SetTextAlign(0)", "SetFillColor(0xff102030)", "SetFontStyle(1)",
                     "DrawText(\"ab\", 20, 40)", "SetTextLineAlign(1)", "SetTextAlign(0)",
                     "SetFillColor(0xff000000)", "FillRectangle(20, 15, 80, 65)", "SetFillColor(0xffefdfcf)",
                     "SetFontStyle(5)", "DrawText(\"ab\", 20, 40)"}));
}

TEST(LayoutTextLinePosition, StartsAtTheLeftEndOnTheCentreLine)
{
    const ContentTextLine textLine = LineOf({{0, 0}});
    LayoutTextLine line(textLine);
    EXPECT_EQ(line.x, 10.0);
    EXPECT_EQ(line.y, 90.0);
    EXPECT_EQ(line.centred, 0);
    EXPECT_TRUE(line.box.IsEmpty());
    // Now x is the middle of the text: 60 wide about 1 gives -29 to 31, and 50 high about 2 gives
    // -23 to 27.
    line.SetCentredPosition(1.0, 2.0);
    EXPECT_EQ(line.centred, 1);
    RecordingCanvas canvas;
    const Box2d box = line.Measure(canvas);
    EXPECT_NEAR(box.left, -29.0, 1e-4);
    EXPECT_NEAR(box.top, -23.0, 1e-4);
    EXPECT_NEAR(box.right, 31.0, 1e-4);
    EXPECT_NEAR(box.bottom, 27.0, 1e-4);
    EXPECT_EQ(line.box, box);
    line.SetPosition(3.0, 4.0);
    EXPECT_EQ(line.centred, 0);
}

TEST(LayoutTextLineHits, DistanceContainmentDragAndReadingOrder)
{
    const ContentTextLine textLine = LineOf({{0, 0}});
    LayoutTextLine line(textLine);
    // Setting the box by hand spares the canvas; the hit tests below work on the stored box.
    line.box = Box2d{10.0, 20.0, 50.0, 40.0};
    EXPECT_EQ(line.SquaredDistanceTo(30.0, 30.0), 0.0);
    // The nearest point is the corner (50, 40), 3 across and 4 down away: 9 + 16 = 25.
    EXPECT_EQ(line.SquaredDistanceTo(53.0, 44.0), 25.0);
    EXPECT_EQ(line.SquaredDistanceTo(0.0, 30.0), 100.0);
    EXPECT_TRUE(line.Contains(10.0, 40.0));
    EXPECT_FALSE(line.Contains(9.9, 30.0));
    // The top edge weighs 16 times the left edge, so one unit further down counts as much as 16
    // units to the right.
    EXPECT_EQ(line.ReadingKey(), 20.0 * 16.0 + 10.0);

    struct Case {
        const char* name;
        Point2d anchor;
        Point2d corner;
        bool hits;
    };
    // The anchor and corner may come in any order, and a shared corner point is enough for a hit.
    // An anchor inside the box is no hit even though the rectangles overlap.
    const Case cases[] = {
        {"across the box", {0.0, 0.0}, {30.0, 30.0}, true},
        {"corner to corner backwards", {60.0, 60.0}, {50.0, 40.0}, true},  // edges included
        {"beside the box", {0.0, 0.0}, {9.0, 100.0}, false},
        {"starting inside", {30.0, 30.0}, {100.0, 100.0}, false},
        {"around the box", {0.0, 0.0}, {100.0, 100.0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line.HitsDragRectangle(c.anchor, c.corner), c.hits) << c.name;
    }
}

TEST(LayoutShapeEntryCopy, ParamsApplyOnlyWhenValidAndTheStoredShapeStays)
{
    ContentShapeGroup group = GroupWith(kCircle, {{0, 0}, {10, 0}});
    LayoutShapeEntry entry(group);
    entry.ApplyParams({5.0, 6.0, 50.0});
    ShapeParams params;
    entry.GetShape()->GetParams(params);
    EXPECT_EQ(params, (ShapeParams{5.0, 6.0, 50.0}));
    // A negative radius makes the whole set invalid: the centre and radius applied before remain.
    entry.ApplyParams({5.0, 6.0, -1.0});
    params.clear();
    entry.GetShape()->GetParams(params);
    EXPECT_EQ(params, (ShapeParams{5.0, 6.0, 50.0}));
    params.clear();
    group.ChosenShape()->GetParams(params);
    // The entry changes its own copy, so the group still has the recognised radius of 100.
    EXPECT_EQ(params, (ShapeParams{0.0, 0.0, 100.0}));

    RecordingCanvas canvas;
    entry.Draw(canvas);
    RecordingCanvas expected;
    entry.Styled().Draw(expected);
    EXPECT_EQ(canvas.calls, expected.calls);
}

TEST(LayoutShapeEntryCopy, ADrawingShowsTheGroupsInk)
{
    ContentShapeGroup group = GroupWith("drawing 0.5", {{0, 0}, {10, 0}});
    LayoutShapeEntry entry(group);
    RecordingCanvas canvas;
    entry.Draw(canvas);
    RecordingCanvas expected;
    // A free drawing has no geometry of its own to show, so the strokes are drawn directly.
    group.Strokes().Draw(expected);
    EXPECT_EQ(canvas.calls, expected.calls);
}

}  // namespace
