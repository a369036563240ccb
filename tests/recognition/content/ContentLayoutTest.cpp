/*
 * Checks how a layout is built from recognised shape groups and text lines, and how it then
 * answers selections and hits. Built holds the inputs and the result, and its Build passes on a
 * beautifier, by default one that changes no shape. Building turns suitable lines into underlines,
 * then sorts shapes and text into drawing groups, table grids and free items. Selection flags live
 * in the layout's own lines, while a shape hit leads back to the group it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentLayout.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "shapes/Shape.h"
#include "support/RecordingCanvas.h"

namespace {

using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

// The same 50 goes to the canvas as font size and to the build as unit, so a test has one scale.
constexpr double kUnit = 50.0;

// Base line y = 100, mean line y = 80: an ideal underline lies at y = 120 from
// x = 10 to x = 50.
ContentTextLine LineAt(std::vector<Point> ink, std::u16string text = u"ab")
{
    ContentTextLine line;
    line.strokes.strokes.push_back(StrokeOf(std::move(ink)));
    line.text = std::move(text);
    // These measures do not follow the ink, so a test can move the ink and leave the text's extent
    // where it is.
    line.leftX = 10.0;
    line.rightX = 50.0;
    line.base = 100.0;
    line.mean = 80.0;
    return line;
}

// Hands every item's own vector back, so shapes stay as recognised.
void KeepAsRecognised(const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                      bool, double, double, bool, double, bool, bool, double)
{
    for (const InkGroup& item : items->groups) {
        // The slot is the index the vector is about to take, so it has to be noted before the
        // vector is added.
        slotOfItem->push_back(static_cast<int>(params->size()));
        params->push_back(item.params);
    }
}

// Inputs and result of one build. The layout refers to elements of groups and lines by address, so
// a test fills both vectors first and adds nothing after Build.
struct Built {
    std::vector<ContentShapeGroup> groups;
    std::vector<ContentTextLine> lines;
    ContentLayout layout;
    RecordingCanvas canvas;

    void Build(const DiagramBeautifier& beautify = KeepAsRecognised)
    {
        canvas.SetFontSize(static_cast<float>(kUnit));
        layout.Build(groups, lines, canvas, kUnit, beautify);
    }
};

ShapeParams ParamsOf(const Shape* shape)
{
    ShapeParams params;
    shape->GetParams(params);
    return params;
}

TEST(ContentLayoutUnderlines, ALineUnderATextLineUnderlinesItOnlyBelowCostOne)
{
    struct Case {
        const char* name;
        std::string line;
        bool underlined;
    };
    // A line at y = 160 lies 40 below the ideal and costs exactly 1.0, which is already too much;
    // at 159 the cost is just under the limit.
    const Case cases[] = {
        {"ideal", "line 0.9 10 120 50 120", true},
        {"cost exactly 1.0", "line 0.9 10 160 50 160", false},
        {"cost just below 1.0", "line 0.9 10 159 50 159", true},
        {"far to the right", "line 0.9 900 120 990 120", false},
    };
    for (const Case& c : cases) {
        Built page;
        // The ink is the same in the four cases, so the outcome follows from the recognised line's
        // own coordinates.
        page.groups.push_back(GroupWith(c.line, {{10, 120}, {50, 120}}));
        page.lines.push_back(LineAt({{20, 90}, {40, 90}}));
        page.Build();
        ASSERT_EQ(page.layout.Lines().size(), 1u) << c.name;
        EXPECT_EQ(page.layout.Lines()[0].underlined != 0, c.underlined) << c.name;
        // A line taken as an underline leaves the entries, so it does not count as a shape as
        // well.
        EXPECT_EQ(page.layout.Entries().size(), c.underlined ? 0u : 1u) << c.name;
    }
}

TEST(ContentLayoutUnderlines, OfTwoTextLinesTheFirstTakesTheLine)
{
    Built page;
    page.groups.push_back(GroupWith("line 0.9 10 120 50 120", {{10, 120}, {50, 120}}));
    page.lines.push_back(LineAt({{20, 90}, {40, 90}}, u"first"));
    page.lines.push_back(LineAt({{20, 90}, {40, 90}}, u"second"));
    page.Build();
    // The two text lines have equal measures and ink, so their costs are equal and order decides.
    // The first uses the line up, and nothing is left for the second.
    EXPECT_EQ(page.layout.Lines()[0].underlined, 1);
    EXPECT_EQ(page.layout.Lines()[1].underlined, 0);
    EXPECT_TRUE(page.layout.Entries().empty());
}

TEST(ContentLayoutDrawingGroups, ACircleCentresItsOneLine)
{
    Built page;
    page.groups.push_back(GroupWith("circle 0.9 500 500 200", {{300, 500}, {700, 500}}));
    ContentTextLine line = LineAt({{440, 460}, {470, 470}});
    line.leftX = 420.0;
    line.rightX = 480.0;
    line.base = 480.0;
    line.mean = 460.0;
    page.lines.push_back(line);
    page.Build();
    ASSERT_EQ(page.layout.DrawingGroups().size(), 1u);
    EXPECT_TRUE(page.layout.FreeLines().empty());
    const LayoutTextLine& box = page.layout.Lines()[0];
    EXPECT_EQ(box.centred, 1);
    // Once centred, x and y are the circle's centre and no longer follow the text, which itself
    // runs from 420 to 480.
    EXPECT_EQ(box.x, 500.0);
    EXPECT_EQ(box.y, 500.0);
}

TEST(ContentLayoutDrawingGroups, ARectangleTakesInAnotherShapeAndLeavesItsLinesInPlace)
{
    Built page;
    page.groups.push_back(GroupWith("circle 0.9 300 300 50", {{300, 300}, {310, 300}}));
    page.groups.push_back(GroupWith("rectangle 0.85 0 0 1000 0 1000 1000 0 1000", {{0, 0}, {1000, 1000}}));
    ContentTextLine line = LineAt({{700, 700}, {720, 700}});
    line.leftX = 690.0;
    line.rightX = 730.0;
    line.base = 710.0;
    line.mean = 690.0;
    page.lines.push_back(line);
    const double ownY = line.CentreY();
    page.Build();
    ASSERT_EQ(page.layout.DrawingGroups().size(), 1u);
    const LayoutDrawingGroup& group = page.layout.DrawingGroups().front();
    // The rectangle is second in the list and still becomes the main shape, because the group
    // forms around the shape that encloses the others.
    EXPECT_EQ(group.main->GetShape()->KindName(), "rectangle");
    ASSERT_EQ(group.entries.size(), 1u);
    EXPECT_EQ(group.entries[0]->GetShape()->KindName(), "circle");
    ASSERT_EQ(group.lines.size(), 1u);
    EXPECT_TRUE(page.layout.FreeEntries().empty());
    const LayoutTextLine& box = page.layout.Lines()[0];
    // With another shape in the group the text is not centred: x stays the left edge, 690, and y
    // the line's own centre.
    EXPECT_EQ(box.centred, 0);
    EXPECT_EQ(box.x, 690.0);
    EXPECT_EQ(box.y, ownY);
}

// Every circle moves 10 units right, unless the script says otherwise.
struct ScriptedTidying {
    // A pointer, because the call operator is const and the object may be copied on its way to the
    // layout; the count still has to reach the test.
    int* calls;
    std::vector<std::vector<double>> script;
    bool useScript = false;

    void operator()(const InkGroupSet* items, std::vector<int>* slotOfItem, std::vector<std::vector<double>>* params,
                    bool, double, double, bool, double, bool, bool, double) const
    {
        ++*calls;
        // The script is handed out as it is and slotOfItem stays empty. The vectors then reach the
        // entries by position, the first vector going to the first circle.
        if (useScript) {
            *params = script;
            return;
        }
        for (const InkGroup& item : items->groups) {
            slotOfItem->push_back(static_cast<int>(params->size()));
            std::vector<double> moved = item.params;
            // The first parameter of a circle is the x of its centre.
            moved[0] += 10.0;
            params->push_back(moved);
        }
    }
};

// Places circles of radius 100 in rows of ten, 1000 apart, so that none touches or encloses
// another. With a count of 100 the last one, number 99, lands at (9000, 9000).
void AddCircles(Built& page, int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = 1000 * (i % 10);
        const int y = 1000 * (i / 10);
        page.groups.push_back(GroupWith("circle 0.9 " + std::to_string(x) + " " + std::to_string(y) + " 100",
                                        {{x, y}, {x + 1, y}}));
    }
}

TEST(ContentLayoutTidying, NinetyNineEntriesAreTidiedAndAHundredAreNot)
{
    for (const int count : {1, 99, 100}) {
        int calls = 0;
        Built page;
        AddCircles(page, count);
        page.Build(ScriptedTidying{&calls, {}});
        // Below 100 entries the beautifier is called once for the whole page. From 100 on it is
        // not called, and the shapes keep their recognised places.
        const bool tidied = count < 100;
        EXPECT_EQ(calls, tidied ? 1 : 0) << count;
        ASSERT_EQ(page.layout.Entries().size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double x = 1000.0 * (i % 10) + (tidied ? 10.0 : 0.0);
            EXPECT_EQ(ParamsOf(page.layout.Entries()[static_cast<std::size_t>(i)].GetShape())[0], x) << count << " " << i;
        }
        // The stored candidates stay as recognised.
        EXPECT_EQ(ParamsOf(page.groups.back().ChosenShape())[0], 1000.0 * ((count - 1) % 10));
    }
}

TEST(ContentLayoutTidying, AnInvalidOrMissingVectorLeavesThatCopyAlone)
{
    int calls = 0;
    Built page;
    AddCircles(page, 3);
    // The second radius is negative; the third circle gets no vector.
    page.Build(ScriptedTidying{&calls, {{5.0, 5.0, 100.0}, {1000.0, 0.0, -5.0}}, true});
    // The first vector is valid and moves its circle to (5, 5). The second is refused as a whole,
    // so that circle keeps its radius of 100, and the third stays at x = 2000.
    EXPECT_EQ(ParamsOf(page.layout.Entries()[0].GetShape()), (ShapeParams{5.0, 5.0, 100.0}));
    EXPECT_EQ(ParamsOf(page.layout.Entries()[1].GetShape()), (ShapeParams{1000.0, 0.0, 100.0}));
    EXPECT_EQ(ParamsOf(page.layout.Entries()[2].GetShape()), (ShapeParams{2000.0, 0.0, 100.0}));
}

// Two text lines far apart, each in its own block.
void BuildTwoLines(Built& page)
{
    ContentTextLine upper = LineAt({{10, 90}, {50, 90}}, u"upper");
    ContentTextLine lower = LineAt({{10, 2090}, {50, 2090}}, u"lower");
    // The measures move down by 2000 together with the ink, a hundred times the 20 between mean
    // and base line.
    lower.base = 2100.0;
    lower.mean = 2080.0;
    page.lines.push_back(upper);
    page.lines.push_back(lower);
    page.Build();
}

Point CentreOf(const Box2d& box)
{
    return {static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2)};
}

std::vector<int> Flags(const ContentLayout& layout)
{
    std::vector<int> flags;
    for (const LayoutTextLine& line : layout.Lines()) {
        flags.push_back(line.selected);
    }
    return flags;
}

TEST(ContentLayoutSelection, ADragBackOverItsStartRestoresTheSelection)
{
    Built page;
    BuildTwoLines(page);
    ContentLayout& layout = page.layout;
    EXPECT_TRUE(layout.IsSelectionEmpty());
    // The return value tells whether the selection changed, so clearing an empty one gives false.
    EXPECT_FALSE(layout.ClearSelection());
    ASSERT_TRUE(layout.ToggleSelectionAt(CentreOf(layout.Lines()[0].box)));
    const std::vector<int> before = Flags(layout);
    const Point anchor{-500, -500};
    const Point farCorner{5000, 5000};
    // The arguments are the anchor, the previous corner and the new corner. Lines that enter or
    // leave the dragged box are toggled: growing from nothing to a box over both turns 1,0 into
    // 0,1.
    EXPECT_TRUE(layout.ToggleSelectionInDrag(anchor, anchor, farCorner));
    EXPECT_EQ(Flags(layout), (std::vector<int>{0, 1}));
    // The corner has not moved, so no line enters or leaves the box.
    EXPECT_FALSE(layout.ToggleSelectionInDrag(anchor, farCorner, farCorner));
    // Shrinking back to the anchor takes both lines out of the box and toggles them again, from
    // 0,1 to 1,0.
    EXPECT_TRUE(layout.ToggleSelectionInDrag(anchor, farCorner, anchor));
    EXPECT_EQ(Flags(layout), before);
    EXPECT_TRUE(layout.InvertSelection());
    EXPECT_EQ(Flags(layout), (std::vector<int>{0, 1}));
    EXPECT_TRUE(layout.ClearSelection());
    EXPECT_TRUE(layout.IsSelectionEmpty());
    EXPECT_FALSE(layout.ToggleSelectionAt({-9000, -9000}));
}

TEST(ContentLayoutSelection, CopyAppendsInReadingOrderWithCrLf)
{
    Built page;
    BuildTwoLines(page);
    ContentLayout& layout = page.layout;
    std::u16string copied = u"kept|";
    layout.CopySelectedText(copied);
    EXPECT_EQ(copied, u"kept|");
    // The lower line is selected first, so the expected text shows that copying follows reading
    // order and not the order of selection.
    layout.ToggleSelectionAt(CentreOf(layout.Lines()[1].box));
    layout.ToggleSelectionAt(CentreOf(layout.Lines()[0].box));
    layout.CopySelectedText(copied);
    // The text is added after what the string held, and the last line gets its line break too.
    EXPECT_EQ(copied, u"kept|upper\r\nlower\r\n");
}

TEST(ContentLayoutHitTests, TheLimitIsStrictAndTheHighestIndexWinsATie)
{
    Built page;
    page.groups.push_back(GroupWith("circle 0.9 0 0 100", {{0, 0}, {1, 0}}));
    page.groups.push_back(GroupWith("circle 0.9 0 0 100", {{0, 0}, {1, 0}}));
    page.groups.push_back(GroupWith("circle 0.9 0 0 95", {{0, 0}, {1, 0}}));
    page.Build();
    // (0, 110) lies 10 from the two big circles and 15 from the small one.
    EXPECT_EQ(page.layout.NearestShapeGroup({0, 110}, 100.0), nullptr);
    // The limit is a squared distance: 10 squared is 100, which misses at a limit of 100.0 and
    // hits at 100.5. Groups 0 and 1 are equally near, and the later one wins.
    EXPECT_EQ(page.layout.NearestShapeGroup({0, 110}, 100.5), &page.groups[1]);
    // Inside: 5 from the big circles, 0 from the small.
    EXPECT_EQ(page.layout.NearestShapeGroup({0, 95}, 1000.0), &page.groups[2]);
}

TEST(ContentLayoutHitTests, ADrawingIsHitByItsInk)
{
    Built page;
    ContentShapeGroup drawing;
    drawing.AddStroke(StrokeOf({{100, 100}, {200, 100}}));
    drawing.AddDrawingCandidate();
    page.groups.push_back(drawing);
    page.Build();
    // A point 3 away gives 9, below the limit of 10, and one 10 away gives 100. The stored ink
    // points are 50 to each side, so the distance is taken to the stroke between them.
    EXPECT_EQ(page.layout.NearestShapeGroup({150, 103}, 10.0), &page.groups[0]);
    EXPECT_EQ(page.layout.NearestShapeGroup({150, 110}, 10.0), nullptr);
}

TEST(ContentLayoutTables, ATableGroupIsReported)
{
    Built page;
    // The text gives three column lines at 0, 100 and 200, then two row lines at 0 and 50.
    page.groups.push_back(GroupWith("table 0.9 3 0 100 200 2 0 50", {{0, 0}, {200, 50}}));
    page.Build();
    EXPECT_TRUE(page.layout.HasTable());
    Built none;
    AddCircles(none, 2);
    none.Build();
    EXPECT_FALSE(none.layout.HasTable());
}

TEST(ContentLayoutTables, ATableWhoseLinesAllFindACellBecomesAGrid)
{
    struct Case {
        const char* name;
        std::vector<Point> secondLineInk;
        bool grid;
    };
    // The column lines lie at 0, 400 and 800. Ink from 500 to 600 is inside the second column, but
    // ink from 350 to 450 crosses the line at 400 and fits no cell.
    const Case cases[] = {
        {"both lines in cells", {{500, 100}, {600, 100}}, true},
        {"a line across the column line", {{350, 100}, {450, 100}}, false},
    };
    for (const Case& c : cases) {
        Built page;
        page.groups.push_back(GroupWith("table 0.9 3 0 400 800 2 0 200", {{0, 0}, {800, 200}}));
        // Both text lines keep the x measures 10 to 50 from LineAt, so it is the ink that decides
        // their cells.
        page.lines.push_back(LineAt({{100, 100}, {200, 100}}, u"one"));
        page.lines.push_back(LineAt(c.secondLineInk, u"two"));
        page.Build();
        EXPECT_EQ(page.layout.TableGrids().size(), c.grid ? 1u : 0u) << c.name;
        // A table that cannot become a grid stays an ordinary drawing group. It still takes in
        // both text lines, which is why none is free in either case.
        EXPECT_EQ(page.layout.DrawingGroups().size(), c.grid ? 0u : 1u) << c.name;
        EXPECT_TRUE(page.layout.HasTable()) << c.name;
        EXPECT_TRUE(page.layout.FreeLines().empty()) << c.name;
    }
}

}  // namespace
