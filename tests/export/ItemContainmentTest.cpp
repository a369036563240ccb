/*
 * Checks which shape or table cell each text line belongs to, and the extents, areas and centres
 * behind such decisions. PageItems supplies the shapes with their vectors and the map from item to
 * slot; Extents and Contain pass them on to ComputeItemExtents and FindContainers. A line is
 * judged by one point, its containment centre, and where several shapes hold that point the
 * smallest wins. A shape that holds another shape's centre then gives up its own lines, except for
 * a table. Damaged vectors must neither contain anything nor move the page centre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PageFixtures.h"
#include "export/ItemContainment.h"
#include "export/ItemGeometry.h"

namespace {

// A line whose containment centre is (cx, cy): 200 wide, x-height 40.
TextLineItem LineCentredAt(double cx, double cy)
{
    // The centre lies half an x-height above the base line, so the base is cy + 20. For (50, 50)
    // the line runs from x -50 to 150 on base 70.
    return MakeLine(cx - 100, cx + 100, cy + 20, 40);
}

// Passes no strokes, so a test with a drawing has to call ComputeItemExtents itself.
ItemExtents Extents(const PageItems& items, const std::vector<TextLineItem>& lines = {})
{
    return ComputeItemExtents(items.set, {}, items.slotOfItem, items.params, lines);
}

LineContainment Contain(const PageItems& items, const std::vector<TextLineItem>& lines)
{
    return FindContainers(items.set, items.slotOfItem, items.params, lines);
}

TEST(ItemExtents, ClosedItemsGetTheMiddleOfTheirExtentAndOpenItemsMinusOne)
{
    PageItems items;
    items.Add("rectangle", Rectangle(100, 50, 300, 80));
    items.Add("circle", {500, 500, 100});
    items.Add("line", {0, 0, 2000, 0});
    items.Add("table", Table({10, 20, 70}, {0, 5}));
    const ItemExtents extents = Extents(items);
    EXPECT_EQ(extents.itemCentreX, (std::vector<double>{200.0, 500.0, -1.0, 40.0}));
    // The open line has no centre of its own but still counts for the page: its 0..2000 contains
    // the other items and gives 1000.
    EXPECT_DOUBLE_EQ(extents.pageCentreX, 1000.0);
}

TEST(ItemExtents, ATextOnlyPageCentresBetweenTheLineEnds)
{
    const ItemExtents extents =
        Extents(PageItems{}, {MakeLine(300, 900, 100, 40), MakeLine(100, 500, 200, 40), TextLineItem{}});
    EXPECT_TRUE(extents.itemCentreX.empty());
    // The lines together span 100..900, which gives 500. The default line added last must not
    // change that.
    EXPECT_DOUBLE_EQ(extents.pageCentreX, 500.0);
}

TEST(ItemExtents, ArcsAndDrawingsWidenThePage)
{
    PageItems items;
    // A quarter arc from angle 0 to pi/2 around (1000, 0) reaches x 1000 to 1100.
    items.Add("arc", {1000, 0, 100, 100, 0, 0, 1.5707963267948966});
    InkGroup& drawing = const_cast<InkGroup&>(items.Add("drawing", {}));
    drawing.strokes = {0, 7};  // stroke 7 does not exist
    // The stroke view only points to these points, so they have to outlive the call.
    const std::vector<Point> points{{-100, 0}, {40, 0}};
    const std::vector<StrokeRecordView> strokes{{points.data(), 2}};
    const ItemExtents extents = ComputeItemExtents(items.set, strokes, items.slotOfItem, items.params, {});
    EXPECT_EQ(extents.itemCentreX, (std::vector<double>{-1.0, -1.0}));
    // The drawing reaches left to -100 and the arc right to 1100, and the middle of the two is
    // 500.
    EXPECT_DOUBLE_EQ(extents.pageCentreX, 500.0);
}

TEST(ItemExtents, DamagedVectorsGiveNoExtentAndEnd)
{
    PageItems items;
    items.Add("table", {5, 2, 0, 100});                                 // counts beyond the vector
    items.Add("arc", {0, 0, 100, 100, 0, 1e20, 0});                     // start no turn can reach
    items.Add("ellipse", {0, 0, 100, std::numeric_limits<double>::quiet_NaN(), 0});
    items.Add("rectangle", Rectangle(0, 0, 2e7, 10));                   // beyond a kilometre
    items.Add("circle", {0, 0});                                        // short
    const ItemExtents extents = Extents(items, {MakeLine(100, 300, 0, 40)});
    EXPECT_EQ(extents.itemCentreX, (std::vector<double>{0.0, -1.0, 0.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(extents.pageCentreX, 200.0);

    const LineContainment containment = Contain(items, {LineCentredAt(50, 50), LineCentredAt(10, 5)});
    EXPECT_EQ(containment.lineContainer, (std::vector<int>{-1, -1}));
}

TEST(ItemExtents, ItemsWithoutASlotTakeNoPart)
{
    PageItems items;
    items.Add("rectangle", Rectangle(100, 50, 300, 80));
    items.slotOfItem.clear();
    const ItemExtents extents = Extents(items, {MakeLine(0, 20, 0, 40)});
    EXPECT_TRUE(extents.itemCentreX.empty());
    EXPECT_DOUBLE_EQ(extents.pageCentreX, 10.0);
}

TEST(Containment, TheSmallestContainerTakesTheLineAndAShapeAroundAnotherKeepsNone)
{
    PageItems items;
    items.Add("rectangle", Rectangle(0, 0, 1000, 1000));
    // Off the rectangle's centre, which it would otherwise hold and lose its lines.
    items.Add("ellipse", {600, 600, 200, 100, 0});
    // Both shapes contain (600, 600), and the smaller ellipse, item 1, takes that line. The point
    // (150, 150) is in the rectangle only, but the rectangle holds the ellipse's centre and so
    // gives the line up.
    const LineContainment containment = Contain(items, {LineCentredAt(600, 600), LineCentredAt(150, 150)});
    EXPECT_EQ(containment.lineContainer, (std::vector<int>{1, -1}));
    ASSERT_NE(containment.lineContainerGroup[0], nullptr);
    EXPECT_EQ(containment.lineContainerGroup[0]->label, "ellipse");
    EXPECT_EQ(containment.lineCell[0], kNoCell);
}

TEST(Containment, TableLinesFindTheirCell)
{
    PageItems items;
    items.Add("table", Table({0, 100, 200}, {0, 50, 100}));
    // The point (150, 25) is in column 1, row 0 and (50, 75) in column 0, row 1. The point (100,
    // 25) lies exactly on a column line and belongs to no cell.
    const LineContainment containment =
        Contain(items, {LineCentredAt(150, 25), LineCentredAt(100, 25), LineCentredAt(50, 75)});
    EXPECT_EQ(containment.lineContainer, (std::vector<int>{0, -1, 0}));
    EXPECT_EQ(containment.lineCell[0], (LineCell{1, 0}));
    EXPECT_EQ(containment.lineCell[2], (LineCell{0, 1}));
}

TEST(Containment, EdgesAndTheEllipseRhombus)
{
    struct Case {
        const char* name;
        const char* kind;
        std::vector<double> params;
        Point point;
        bool inside;
    };
    // Points on the edge count as inside for a circle but not for a rectangle or triangle. An
    // ellipse is tested by the rhombus through its axis ends, |dx| / 200 + |dy| / 100: (600, 520)
    // gives 0.5 + 0.2 = 0.7 and is inside, (650, 560) gives 0.75 + 0.6 = 1.35 and is outside,
    // although the curve itself would contain it.
    const std::vector<Case> cases{
        {"inside a rectangle", "rectangle", Rectangle(100, 100, 300, 300), {200, 200}, true},
        {"on a rectangle's edge", "rectangle", Rectangle(100, 100, 300, 300), {100, 200}, false},
        {"on a circle's edge", "circle", {500, 500, 100}, {600, 500}, true},
        {"just outside a circle", "circle", {500, 500, 100}, {601, 500}, false},
        {"inside a triangle", "triangle", {0, 0, 100, 0, 0, 100}, {10, 10}, true},
        {"on a triangle's side", "triangle", {0, 0, 100, 0, 0, 100}, {50, 50}, false},
        {"inside the rhombus of an ellipse", "ellipse", {500, 500, 200, 100, 0}, {600, 520}, true},
        {"in the ellipse, outside its rhombus", "ellipse", {500, 500, 200, 100, 0}, {650, 560}, false},
        {"a diamond", "diamond", {50, 0, 100, 50, 50, 100, 0, 50}, {50, 50}, true},
        {"not in a line", "line", {0, 0, 100, 100}, {50, 50}, false},
        {"a table of one column line", "table", {1, 2, 0, 0, 100}, {0, 50}, false},
    };
    for (const Case& c : cases) {
        // Reset for each case, since the function can write the cell it finds.
        LineCell cell = kNoCell;
        EXPECT_EQ(ItemContainsPoint(c.point, c.kind, c.params, cell), c.inside) << c.name;
    }
}

TEST(Containment, TwoIdenticalRectanglesBothLoseTheirLines)
{
    PageItems items;
    items.Add("rectangle", Rectangle(0, 0, 400, 400));
    items.Add("rectangle", Rectangle(0, 0, 400, 400));
    // The rectangles share their centre, so each holds the other and neither keeps the line.
    const LineContainment containment = Contain(items, {LineCentredAt(200, 200)});
    EXPECT_EQ(containment.lineContainer, (std::vector<int>{-1}));
    // The first in list order was its container before it gave the line up.
    EXPECT_EQ(containment.lineContainerGroup[0], &items.set.groups.front());
}

TEST(Containment, ATableHoldingAShapeKeepsItsLines)
{
    PageItems items;
    items.Add("table", Table({0, 500, 1000}, {0, 500}));
    items.Add("circle", {250, 250, 100});
    // The circle's centre is in the table, yet the table keeps the line at (750, 250). The line at
    // (250, 250) is in both and goes to the circle, whose area is smaller than that of the 500 by
    // 500 cell.
    const LineContainment containment = Contain(items, {LineCentredAt(750, 250), LineCentredAt(250, 250)});
    EXPECT_EQ(containment.lineContainer, (std::vector<int>{0, 1}));
}

TEST(ItemGeometry, AreasAndCentresByKind)
{
    EXPECT_DOUBLE_EQ(ItemArea("rectangle", -1, -1, Rectangle(0, 0, 30, 20)), 600.0);
    EXPECT_DOUBLE_EQ(ItemArea("triangle", -1, -1, {0, 0, 40, 0, 0, 30}), 600.0);
    EXPECT_DOUBLE_EQ(ItemArea("diamond", -1, -1, {50, 0, 100, 50, 50, 100, 0, 50}), 5000.0);
    EXPECT_DOUBLE_EQ(ItemArea("parallelogram", -1, -1, {0, 0, 10, 20, 110, 20, 100, 0}), 2000.0);
    EXPECT_DOUBLE_EQ(ItemArea("circle", -1, -1, {0, 0, 2}), 3.141592653589793 * 4);
    // For a table the two numbers select a column and a row, and the area is that of the cell:
    // (250 - 100) * 50 = 7500. Column 2 does not exist and gives infinity. The other kinds are
    // passed -1 for both.
    EXPECT_DOUBLE_EQ(ItemArea("table", 1, 0, Table({0, 100, 250}, {0, 50})), 7500.0);
    EXPECT_TRUE(std::isinf(ItemArea("table", 2, 0, Table({0, 100, 250}, {0, 50}))));

    // Centres are whole numbers rounded down and not towards zero: 1.5 becomes 1 and -1.5 becomes
    // -2.
    EXPECT_EQ(ItemCentre("rectangle", Rectangle(0, 0, 3, 3)), (Point{1, 1}));
    EXPECT_EQ(ItemCentre("rectangle", Rectangle(-3, -3, 0, 0)), (Point{-2, -2}));
    EXPECT_EQ(ItemCentre("triangle", {0, 0, 10, 0, 0, 10}), (Point{3, 3}));
    EXPECT_EQ(ItemCentre("table", Table({0, 100, 201}, {0, 51})), (Point{100, 25}));
    // An open shape has no centre, which is reported as an empty optional and not as a special
    // point.
    EXPECT_FALSE(ItemCentre("line", {0, 0, 1, 1}).has_value());
}

}  // namespace
