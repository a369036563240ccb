/*
 * Checks how a recognised table takes in the text lines and shapes of its drawing and adjusts its
 * columns. The calls build on each other: Fill assigns lines to cells and flags the cells under
 * shapes, PlaceInCells positions the lines, and FitToText measures them and moves the column
 * borders. TableFixture supplies a table of two cells, with centres at x 100 and 400, and owns the
 * objects whose addresses the drawing holds. The grid works on its own table, so the recognised
 * one stays as it was.
 */
#include <gtest/gtest.h>

#include <deque>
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
#include "recognition/content/TableGrid.h"
#include "shapes/ShapeFactory.h"
#include "shapes/kinds/TableShape.h"
#include "support/RecordingCanvas.h"

namespace {

using content_fixtures::GroupWith;
using content_fixtures::StrokeOf;

// Two columns, 200 and 400 wide, and one row 100 high.
const std::string kTable = "table 0.9 3 0 200 600 2 0 100";

// A table in the layout with written lines; deques keep the addresses stable.
struct TableFixture {
    // Members are initialised in the order of declaration, and each of these three is built from
    // the one before, so they must not be reordered.
    ContentShapeGroup tableGroup = GroupWith(kTable, {{0, 0}, {600, 0}, {600, 100}, {0, 100}});
    LayoutShapeEntry tableEntry{tableGroup};
    LayoutDrawingGroup drawing{tableEntry};
    std::deque<ContentTextLine> lines;
    std::deque<LayoutTextLine> boxes;
    std::deque<ContentShapeGroup> shapeGroups;
    std::deque<LayoutShapeEntry> entries;

    LayoutTextLine& AddLine(std::vector<Point> ink, const std::u16string& text)
    {
        ContentTextLine& line = lines.emplace_back();
        line.strokes.strokes.push_back(StrokeOf(std::move(ink)));
        line.text = text;
        // The box starts at this left end, so an x of 0 later shows that a line was never placed.
        line.leftX = 0.0;
        line.rightX = 10.0;
        LayoutTextLine& box = boxes.emplace_back(line);
        drawing.lines.push_back(&box);
        return box;
    }

    void AddShape(const std::string& shapeText, std::vector<Point> ink)
    {
        // The entry is built on the group already stored in the deque, not on a temporary that
        // would be gone after this statement.
        entries.emplace_back(shapeGroups.emplace_back(GroupWith(shapeText, std::move(ink))));
        drawing.entries.push_back(&entries.back());
    }
};

// Repeats one point, so the number of points alone sets a cell's share of the ink.
std::vector<Point> Row(int x, int y, int count)
{
    return std::vector<Point>(static_cast<std::size_t>(count), Point{x, y});
}

TEST(TableGridFill, EveryLineNeedsMoreThanSixtyPercentOfItsInkInOneCell)
{
    struct Case {
        const char* name;
        int pointsInFirst;
        int pointsInSecond;
        bool fills;
    };
    // The border between the cells is at x = 200, so points at 100 and 400 fall clearly on either
    // side. The comparison is strict: 61 of 100 fills the cell, 6 of 10 does not. One line without
    // a cell makes Fill fail for the whole table.
    const Case cases[] = {
        {"all in the first cell", 10, 0, true},
        {"61 % in the second cell", 39, 61, true},
        {"55 % in one cell", 11, 9, false},
        {"60 % exactly", 6, 4, false},
    };
    for (const Case& c : cases) {
        TableFixture table;
        std::vector<Point> ink = Row(100, 50, c.pointsInFirst);
        const std::vector<Point> second = Row(400, 50, c.pointsInSecond);
        ink.insert(ink.end(), second.begin(), second.end());
        table.AddLine(ink, u"ab");
        TableGrid grid(table.tableEntry);
        ASSERT_EQ(grid.Cells().size(), 2u);
        EXPECT_EQ(grid.Fill(table.drawing), c.fills) << c.name;
    }
}

TEST(TableGridFill, ALineWithoutPointsFindsNoCell)
{
    TableFixture table;
    table.AddLine({}, u"ab");
    TableGrid grid(table.tableEntry);
    // With no points there is no share to exceed the limit, so the line counts as unplaced.
    EXPECT_FALSE(grid.Fill(table.drawing));
}

TEST(TableGridFit, ColumnsWidenToTheirMeasuredTextSharingTheSpareWidth)
{
    TableFixture table;
    LayoutTextLine& first = table.AddLine(Row(100, 50, 3), u"abc");         // 3 units: 90 wide at size 50
    LayoutTextLine& second = table.AddLine(Row(400, 50, 3), u"abcdefghij");  // 300 wide
    TableGrid grid(table.tableEntry);
    ASSERT_TRUE(grid.Fill(table.drawing));
    // Before fitting, the lines are centred in the recognised columns 0 to 200 and 200 to 600.
    grid.PlaceInCells(60.0);
    EXPECT_EQ(first.x, 100.0);
    EXPECT_EQ(second.x, 400.0);
    RecordingCanvas canvas;
    grid.FitToText(canvas, 60.0);
    // Spare (200 - 90) + (400 - 300) = 210, 105 to each column: 195 and 405.
    ASSERT_EQ(grid.Table()->Xs().size(), 3u);
    EXPECT_NEAR(grid.Table()->Xs()[1], 195.0, 1e-3);
    // Only the inner border moves; the overall width of the table is kept exactly.
    EXPECT_EQ(grid.Table()->Xs()[2], 600.0);
    // The lines follow the new border at 195: the centres are 195 / 2 = 97.5 and (195 + 600) / 2 =
    // 397.5.
    EXPECT_NEAR(first.x, 97.5, 1e-3);
    EXPECT_NEAR(second.x, 397.5, 1e-3);
    EXPECT_EQ(first.centred, 1);
    // The stored table stays as recognised.
    ShapeParams stored;
    table.tableGroup.ChosenShape()->GetParams(stored);
    // The parameters list both counts first, then the x and the y borders, whereas the text form
    // puts each count before its own list.
    EXPECT_EQ(stored, (ShapeParams{3.0, 2.0, 0.0, 200.0, 600.0, 0.0, 100.0}));
}

TEST(TableGridFit, AShapeInACellKeepsTheTablesGeometry)
{
    TableFixture table;
    LayoutTextLine& first = table.AddLine(Row(100, 50, 3), u"abc");
    LayoutTextLine& second = table.AddLine(Row(400, 50, 3), u"abcdefghij");
    // The circle spans 440 to 460, well within the second cell.
    table.AddShape("circle 0.9 450 50 10", {{440, 50}, {460, 50}});
    TableGrid grid(table.tableEntry);
    ASSERT_TRUE(grid.Fill(table.drawing));
    EXPECT_EQ(grid.Cells()[0].holdsShape, 0);
    EXPECT_EQ(grid.Cells()[1].holdsShape, 1);
    grid.PlaceInCells(60.0);
    RecordingCanvas canvas;
    grid.FitToText(canvas, 60.0);
    // One cell with a shape is enough to keep all the borders, although the measured texts would
    // otherwise move the inner one to 195.
    EXPECT_EQ(grid.Table()->Xs(), (std::vector<double>{0.0, 200.0, 600.0}));
    EXPECT_EQ(first.x, 100.0);  // centred in its cell
    EXPECT_EQ(second.x, 0.0);   // under the shape: left where it was
    EXPECT_EQ(second.centred, 0);
}

TEST(TableGridFit, AnEmptyTableKeepsItsGeometry)
{
    TableFixture table;
    TableGrid grid(table.tableEntry);
    // With no lines, none can fail to find a cell, so Fill succeeds.
    ASSERT_TRUE(grid.Fill(table.drawing));
    RecordingCanvas canvas;
    grid.FitToText(canvas, 60.0);
    EXPECT_EQ(grid.Table()->Xs(), (std::vector<double>{0.0, 200.0, 600.0}));
    EXPECT_EQ(grid.Table()->Ys(), (std::vector<double>{0.0, 100.0}));
}

TEST(TableGridFlags, TheCoreOfACellMeetsTheBoxEdgesIncluded)
{
    struct Case {
        const char* name;
        Box2d box;
        bool firstHolds;
        bool secondHolds;
    };
    // First cell 0-200 x 0-100: core 10-190 x 5-95.
    const Case cases[] = {
        {"inside the first core", {50.0, 40.0, 60.0, 60.0}, true, false},
        {"touching the core's right edge", {190.0, 40.0, 195.0, 60.0}, true, false},
        {"between the cores", {191.0, 40.0, 209.0, 60.0}, false, false},
        {"over both", {150.0, 40.0, 250.0, 60.0}, true, true},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so flags set by an earlier box cannot carry over.
        TableFixture table;
        TableGrid grid(table.tableEntry);
        grid.FlagCellsUnder(c.box);
        EXPECT_EQ(grid.Cells()[0].holdsShape != 0, c.firstHolds) << c.name;
        EXPECT_EQ(grid.Cells()[1].holdsShape != 0, c.secondHolds) << c.name;
    }
}

TEST(TableGridCell, TwoLinesStackInTheCellAndMeasureTogether)
{
    TableFixture table;
    // The lower line is added first on purpose: its place in the cell must come from its height on
    // the page, not from the order of adding.
    LayoutTextLine& lower = table.AddLine(Row(100, 70, 2), u"ab");
    LayoutTextLine& upper = table.AddLine(Row(100, 30, 2), u"cd");
    table.lines[0].base = 80.0;
    table.lines[0].mean = 60.0;  // centre y 70
    table.lines[1].base = 40.0;
    table.lines[1].mean = 20.0;  // centre y 30
    TableGrid grid(table.tableEntry);
    ASSERT_TRUE(grid.Fill(table.drawing));
    grid.PlaceInCells(60.0);
    EXPECT_EQ(upper.x, 100.0);
    EXPECT_NEAR(upper.y, 30.0, 1e-9);
    EXPECT_NEAR(lower.y, 70.0, 1e-9);
    RecordingCanvas canvas;
    // Measuring works on a copy of the cell, which still refers to the lines placed above.
    TableGridCell cell = grid.Cells()[0];
    const Box2d box = cell.MeasureLines(canvas);
    // The box joins both lines: 60 wide about x = 100 gives 70 to 130, and 50 high about y = 30
    // and y = 70 gives 5 to 95.
    EXPECT_NEAR(box.left, 70.0, 1e-3);
    EXPECT_NEAR(box.right, 130.0, 1e-3);
    EXPECT_NEAR(box.top, 5.0, 1e-3);
    EXPECT_NEAR(box.bottom, 95.0, 1e-3);
}

TEST(TableGridMaking, AnEntryThatIsNoTableHasNoCells)
{
    ContentShapeGroup circle = GroupWith("circle 0.9 0 0 10", {{0, 0}});
    LayoutShapeEntry entry(circle);
    TableGrid grid(entry);
    EXPECT_TRUE(grid.Cells().empty());
    LayoutDrawingGroup drawing(entry);
    EXPECT_TRUE(grid.Fill(drawing));
    RecordingCanvas canvas;
    // Without cells these two calls have nothing to place or fit; the test only requires that they
    // return.
    grid.PlaceInCells(60.0);
    grid.FitToText(canvas, 60.0);
}

}  // namespace
