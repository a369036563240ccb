/*
 * Checks the table shape from three sides: fitting a grid to drawn rules, the line merging and
 * cost arithmetic beneath that fit, and the table as a stored object with cells, parameters, text
 * and output. A table is two lists of boundaries, x for the columns and y for the rows, and
 * MakeTable builds one through the parameter vector. Fits go through FitTable, which feeds strokes
 * to a core and keeps both the error and the fitted table. Output is checked by comparing recorded
 * calls in order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shapes/DrawnTables.h"
#include "ink/text/NumberText.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/fits/TableFit.h"
#include "shapes/kinds/TableShape.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using Strokes = std::vector<std::vector<Point>>;

// Keeps the table beside the error because the boundaries are also examined after a rejected fit.
struct Fitted {
    double error;
    TableShape table;
};

// The core serves as the holder of the ink and the table is fitted directly. The large bound keeps
// the error limit from deciding the outcome.
Fitted FitTable(const Strokes& strokes)
{
    ShapeRecognizerCore core;
    drawn::Feed(core, strokes);
    Fitted fitted{0.0, TableShape{}};
    fitted.error = fitted.table.Fit(core, 1e30);
    return fitted;
}

// The vector holds both counts first, then the x values, then the y values: {0, 100} and {5}
// become 2, 1, 0, 100, 5. SetParams does not check the order of the boundaries, so this can also
// build invalid tables.
TableShape MakeTable(const std::vector<double>& xs, const std::vector<double>& ys)
{
    ShapeParams params{static_cast<double>(xs.size()), static_cast<double>(ys.size())};
    params.insert(params.end(), xs.begin(), xs.end());
    params.insert(params.end(), ys.begin(), ys.end());
    TableShape table;
    table.SetParams(params);
    return table;
}

void ExpectBoundaries(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    // Guards the indexing below. It ends this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "boundary " << i;
    }
}

Strokes WithSplitMiddleRow()
{
    // The middle row rule in two halves, one unit apart.
    return {drawn::HorizontalRule(0, 0, 200),      drawn::HorizontalRule(60, 0, 100),
            drawn::HorizontalRule(61, 100, 200),   drawn::HorizontalRule(120, 0, 200),
            drawn::VerticalRule(0, 0, 120),        drawn::VerticalRule(100, 0, 120),
            drawn::VerticalRule(200, 0, 120)};
}

// The columns are 100 wide, so the part of the rule beyond x = 100 decides how much of the second
// column it covers: 50 for a right end of 150, 40 for 140.
Strokes WithMiddleRowFrom0To(double right)
{
    return {drawn::HorizontalRule(0, 0, 200), drawn::HorizontalRule(60, 0, right),
            drawn::HorizontalRule(120, 0, 200), drawn::VerticalRule(0, 0, 120),
            drawn::VerticalRule(100, 0, 120), drawn::VerticalRule(200, 0, 120)};
}

// The cases sit on the accepting side of the limits: cells exactly 20 wide, and a row rule
// reaching exactly halfway across a column. One row or one column is enough as long as there are
// two cells. The split rule, drawn at 60 and 61, ends up at 60.5.
TEST(TableFitAccepts, ProperGrids)
{
    struct Case {
        const char* name;
        Strokes strokes;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    const std::vector<Case> cases = {
        {"2 x 2", drawn::Grid({0, 100, 200}, {0, 60, 120}), {0, 100, 200}, {0, 60, 120}},
        {"3 x 1", drawn::Grid({0, 50, 100, 150}, {0, 80}), {0, 50, 100, 150}, {0, 80}},
        {"1 x 2", drawn::Grid({0, 100}, {0, 60, 120}), {0, 100}, {0, 60, 120}},
        {"columns of exactly 20", drawn::Grid({0, 20, 40}, {0, 60, 120}), {0, 20, 40}, {0, 60, 120}},
        {"row rule in two strokes, merged", WithSplitMiddleRow(), {0, 100, 200}, {0, 60.5, 120}},
        {"row rule over exactly half a column", WithMiddleRowFrom0To(150), {0, 100, 200}, {0, 60, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fitted fitted = FitTable(c.strokes);
        EXPECT_LT(fitted.error, 1.0);
        ExpectBoundaries(fitted.table.Xs(), c.xs, 1e-9);
        ExpectBoundaries(fitted.table.Ys(), c.ys, 1e-9);
    }
}

// Unbroken straight rules that run the full extent add no cost, so the error is exactly 0.
TEST(TableFitAccepts, ExactRulesFitWithoutError)
{
    EXPECT_EQ(FitTable(drawn::Grid({0, 100, 200}, {0, 60, 120})).error, 0.0);
}

// Counterparts of the accepted grids: cells of 15 or 19 are too small, 40 of 100 is less than half
// a column, and a single cell is no table. Dots give no rules at all.
TEST(TableFitRejects, InkThatIsNoProperGrid)
{
    struct Case {
        const char* name;
        Strokes strokes;
    };
    const std::vector<Case> cases = {
        {"no ink", {}},
        {"a single cell", drawn::Grid({0, 100}, {0, 60})},
        {"columns 15 wide", drawn::Grid({0, 15, 30}, {0, 60, 120})},
        {"rows 19 high", drawn::Grid({0, 100, 200}, {0, 19, 38})},
        {"row rule short of half a column", WithMiddleRowFrom0To(140)},
        {"only dots", {{{5, 5}}, {{50, 50}, {50, 50}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitTable(c.strokes).error, RecognizedShape::kRejected);
    }
}

// A rejected fit still leaves its boundaries in the table, so the returned error, not the presence
// of boundaries, tells whether the fit succeeded.
TEST(TableFitRejects, TheRejectedBoundariesStayInTheModel)
{
    const Fitted fitted = FitTable(drawn::Grid({0, 15, 30}, {0, 60, 120}));
    ExpectBoundaries(fitted.table.Xs(), {0, 15, 30}, 1e-9);
}

// The two halves must be neighbours in position order before merging, so sorting comes first. They
// meet at x = 100 and join into one covered interval from 0 to 200. Being equally long, they
// settle halfway between 60 and 61.
TEST(TableFitMergeLines, JoinsTheTwoHalvesOfARuledLine)
{
    const Strokes strokes = WithSplitMiddleRow();
    TableFit fit;
    for (const std::vector<Point>& stroke : strokes) {
        fit.AddPiece({stroke.data(), static_cast<int>(stroke.size())});
    }
    fit.SortByPosition();
    ASSERT_EQ(fit.Horizontal().size(), 4u);
    fit.MergeLines();
    ASSERT_EQ(fit.Horizontal().size(), 3u);
    ASSERT_EQ(fit.Vertical().size(), 3u);
    EXPECT_EQ(fit.Horizontal()[1].covered, (std::vector<int>{0, 200}));
    EXPECT_DOUBLE_EQ(fit.Horizontal()[1].Position(), 60.5);
}

// The larger of the extents in x and y decides the direction, and equal extents go to the
// horizontal list. A piece whose points coincide has no direction and enters neither list.
TEST(TableFitAddPiece, SortsPiecesByDirection)
{
    struct Case {
        const char* name;
        std::vector<Point> piece;
        std::size_t vertical;
        std::size_t horizontal;
    };
    const std::vector<Case> cases = {
        {"vertical", {{10, 0}, {10, 50}}, 1, 0},
        {"horizontal", {{0, 10}, {50, 10}}, 0, 1},
        {"a diagonal tie counts as horizontal", {{0, 0}, {30, 30}}, 0, 1},
        {"a dot is dropped", {{7, 7}, {7, 7}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableFit fit;
        fit.AddPiece({c.piece.data(), static_cast<int>(c.piece.size())});
        EXPECT_EQ(fit.Vertical().size(), c.vertical);
        EXPECT_EQ(fit.Horizontal().size(), c.horizontal);
    }
}

// Intervals are stored flat as start, end, start, end in ascending order. The result does not
// depend on which list comes first, and one interval can close a gap in the other: 5 to 15 bridges
// 10 to 12, which leaves 0 to 20.
TEST(MergeIntervals, GivesTheUnionJoiningTouchingIntervals)
{
    struct Case {
        std::vector<int> a;
        std::vector<int> b;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {{0, 10}, {20, 30}, {0, 10, 20, 30}},
        {{20, 30}, {0, 10}, {0, 10, 20, 30}},
        {{0, 10}, {10, 20}, {0, 20}},
        {{0, 30}, {10, 20}, {0, 30}},
        {{5, 15}, {0, 10, 12, 20}, {0, 20}},
        {{}, {3, 4}, {3, 4}},
        {{0, 10}, {5, 20}, {0, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergeIntervals(c.a, c.b), c.expected);
    }
}

// The uncovered lengths are added first and squared afterwards: missing 10 at the start and 5 at
// the end costs 15 x 15 = 225, not 100 + 25. Ink outside the span counts like missing ink.
TEST(TableLineCost, CountsGapsAndOvershootAsUncovered)
{
    struct Case {
        const char* name;
        std::vector<int> covered;
        double expected;
    };
    // Lines with no spread against the span [0, 100].
    const std::vector<Case> cases = {
        {"full", {0, 100}, 0.0},
        {"short at both ends", {10, 95}, 15.0 * 15.0},
        {"overshooting", {-10, 110}, 20.0 * 20.0},
        {"with a gap", {0, 40, 50, 100}, 10.0 * 10.0},
        // Damaged ink: a gap wider than the int range must not overflow.
        {"with a gap wider than the int range",
         {-2100000000, -2000000000, 2000000000, 2100000000},
         (4.2e9 - 100.0 + 4e9) * (4.2e9 - 100.0 + 4e9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last three numbers describe a line without spread: 25000 / 10 - (500 / 10) squared
        // is 0. What remains is the cost of coverage.
        const TableLine line{c.covered, 10.0, 500.0, 25000.0};
        EXPECT_DOUBLE_EQ(line.Cost(0.0, 100.0), c.expected);
    }
    // Here 5002 / 2 - 50 squared is 1. The span is fully covered, so the whole cost comes from the
    // spread.
    const TableLine spread{{0, 100}, 2.0, 100.0, 5002.0};
    EXPECT_DOUBLE_EQ(spread.Cost(0.0, 100.0), 51.0);
}

// Cells count from 0, left to right and then down. With three columns, cell 4 is row 1, column 1,
// because 4 = 1 x 3 + 1. Numbers outside the range give an empty result, and a table with a single
// y boundary has no rows and so no cells.
TEST(TableShapeCells, NumberedRowByRow)
{
    EXPECT_EQ(TableShape{}.CellCount(), 0);
    EXPECT_FALSE(TableShape{}.CellBox(0));
    EXPECT_FALSE(TableShape{}.CellCenter(0));

    const TableShape table = MakeTable({0, 100, 200}, {0, 50});
    EXPECT_EQ(table.CellCount(), 2);
    EXPECT_EQ(table.CellBox(1), (Box2d{100, 0, 200, 50}));
    EXPECT_EQ(table.CellCenter(0), (Point2d{50, 25}));
    EXPECT_FALSE(table.CellBox(2));
    EXPECT_FALSE(table.CellBox(-1));
    EXPECT_FALSE(table.CellCenter(2));

    const TableShape grid = MakeTable({0, 10, 20, 30}, {0, 5, 10});
    EXPECT_EQ(grid.CellCount(), 6);
    EXPECT_EQ(grid.CellBox(4), (Box2d{10, 5, 20, 10}));
    EXPECT_EQ(MakeTable({0, 10}, {5}).CellCount(), 0);
}

// The outer width stays fixed. A size of 0 or less means not asked and keeps the current size;
// what is left over is shared equally among the asked cells. Asking 60 and 180 of 300 leaves 60,
// so both get 30 more: 90 and 210. With one asked cell the correction cancels the request, since
// the others do not move.
TEST(TableShapeSetGrid, DistributesTheSpareAmongAskedCells)
{
    struct Case {
        const char* name;
        std::vector<double> xs;
        std::vector<double> sizes;
        std::vector<double> expectedXs;
        std::vector<double> expectedSizes;
    };
    const std::vector<Case> cases = {
        {"first asked too wide", {0, 100, 300}, {150, 0}, {0, 100, 300}, {100, 200}},
        {"second asked too narrow", {0, 100, 300}, {0, 150}, {0, 100, 300}, {100, 200}},
        {"both asked", {0, 100, 300}, {60, 180}, {0, 90, 300}, {90, 210}},
        {"nothing asked", {0, 100, 300}, {0, -5}, {0, 100, 300}, {100, 200}},
        {"one of three asked", {0, 100, 200, 300}, {0, 40, 0}, {0, 100, 200, 300}, {100, 100, 100}},
        // Shares -30 each: sizes 220, -20, 100 would fold the grid, so it stays.
        {"sizes that do not fit", {0, 100, 200, 300}, {250, 10, 0}, {0, 100, 200, 300}, {100, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableShape table = MakeTable(c.xs, {0, 50});
        // SetGrid writes the resulting sizes back into the lists, so it works on copies of the
        // case data. It also returns true when the grid stays as it was; the lists then hold the
        // current sizes.
        std::vector<double> columns = c.sizes;
        std::vector<double> rows = {0};
        ASSERT_TRUE(table.SetGrid(columns, rows));
        EXPECT_EQ(table.Xs(), c.expectedXs);
        EXPECT_EQ(columns, c.expectedSizes);
        EXPECT_EQ(table.Ys(), (std::vector<double>{0, 50}));
        EXPECT_EQ(rows, (std::vector<double>{50}));
    }
}

// The column list needs one size per column, two here, and a refusal leaves both the list and the
// boundaries untouched. A table without cells is refused even though the empty lists would match
// its counts.
TEST(TableShapeSetGrid, RefusesSizeListsOfTheWrongLength)
{
    TableShape table = MakeTable({0, 100, 300}, {0, 50});
    std::vector<double> columns = {10};
    std::vector<double> rows = {10};
    EXPECT_FALSE(table.SetGrid(columns, rows));
    EXPECT_EQ(columns, (std::vector<double>{10}));
    EXPECT_EQ(table.Xs(), (std::vector<double>{0, 100, 300}));

    TableShape empty;
    std::vector<double> none;
    EXPECT_FALSE(empty.SetGrid(none, none));
}

// GetParams appends, so the -1 already in the vector stays in front. The stroke count is the
// number of rules, 3 + 2.
TEST(TableShapeParams, CountsFirstThenBoundaries)
{
    const TableShape table = MakeTable({0, 100, 200}, {5, 50});
    ShapeParams params = {-1};
    table.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{-1, 3, 2, 0, 100, 200, 5, 50}));
    EXPECT_EQ(table.StrokeCount(), 5);
}

// Counts are cut to whole numbers: 2.9 and 1.5 take two x values and one y value, and the 9 is
// left over. Zero counts are accepted and empty the table. The NaN, infinite and huge counts have
// to be turned away before the conversion, because converting a double outside the integer's range
// is undefined in C++.
TEST(TableShapeParams, SetParamsRefusesCountsTheVectorCannotHold)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        ShapeParams params;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    const std::vector<Case> cases = {
        {"counts cut towards zero", {2.9, 1.5, 1, 2, 3, 9}, {1, 2}, {3}},
        {"extra values ignored", {1, 1, 4, 5, 6}, {4}, {5}},
        {"order not checked", {2, 2, 9, 1, 8, 2}, {9, 1}, {8, 2}},
        {"zero counts", {0, 0}, {}, {}},
        {"negative count", {-1, 2, 0, 1, 0, 1}, {7, 8}, {7, 8}},
        {"count beyond the values", {2, 3, 0, 1, 0, 1}, {7, 8}, {7, 8}},
        {"huge count", {2e9, 2, 0, 1}, {7, 8}, {7, 8}},
        {"NaN count", {kNaN, 0}, {7, 8}, {7, 8}},
        {"infinite count", {0, kInf}, {7, 8}, {7, 8}},
        {"no counts", {3}, {7, 8}, {7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from recognisable boundaries so that a refused vector can be told from one that
        // cleared the table.
        TableShape table = MakeTable({7, 8}, {7, 8});
        table.SetParams(c.params);
        EXPECT_EQ(table.Xs(), c.xs);
        EXPECT_EQ(table.Ys(), c.ys);
    }
}

// Increasing is meant strictly: two equal neighbours make a column of no width. Since SetParams
// accepts boundaries in any order, this is the check that finds such tables.
TEST(TableShapeValidity, NeedsTwoIncreasingBoundariesEachWay)
{
    struct Case {
        std::vector<double> xs;
        std::vector<double> ys;
        bool valid;
    };
    const std::vector<Case> cases = {
        {{0, 100}, {0, 50}, true},   {{0, 100, 200}, {0, 50, 80}, true}, {{0}, {0, 50}, false},
        {{0, 100}, {}, false},       {{0, 100, 100}, {0, 50}, false},    {{0, 100}, {50, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeTable(c.xs, c.ys).IsValid(), c.valid);
    }
    EXPECT_FALSE(TableShape{}.IsValid());
}

// The area is the plain 200 x 50, not doubled as for the four-cornered shapes. Points on the outer
// edge count as inside. The point (100, 80) is 30 below the last row rule, hence 900.
TEST(TableShapeGeometry, ReadsTheOuterBoundaries)
{
    TableShape table = MakeTable({0, 100, 200}, {0, 50});
    EXPECT_EQ(table.BoundingBox(), (Box2d{0, 0, 200, 50}));
    EXPECT_EQ(table.Center(), (Point2d{100, 25}));
    EXPECT_EQ(table.Area(), 10000.0);
    EXPECT_TRUE(table.Contains({200, 50}));
    EXPECT_FALSE(table.Contains({201, 25}));
    // Nearer the row rules (25 away) than the column rules (50 away).
    EXPECT_EQ(table.SquaredDistance({50, 25}), 625.0);
    EXPECT_EQ(table.SquaredDistance({100, 80}), 900.0);
    table.Translate({10, -5});
    EXPECT_EQ(table.Xs(), (std::vector<double>{10, 110, 210}));
    EXPECT_EQ(table.Ys(), (std::vector<double>{-5, 45}));
}

// The second table has columns but no rows and has to behave like the empty one. The largest
// double stands for no distance, so such a table cannot win a search for the nearest shape.
TEST(TableShapeGeometry, EmptyTableHasNoExtent)
{
    for (const TableShape& table : {TableShape{}, MakeTable({0, 100}, {})}) {
        EXPECT_TRUE(table.BoundingBox().IsEmpty());
        EXPECT_FALSE(table.Contains({0, 0}));
        EXPECT_EQ(table.Area(), 0.0);
        EXPECT_EQ(table.SquaredDistance({0, 0}), std::numeric_limits<double>::max());
        RecordingCanvas canvas;
        table.Draw(canvas);
        RecordingWriter writer;
        table.Export(writer);
        EXPECT_TRUE(canvas.calls.empty());
        EXPECT_TRUE(writer.calls.empty());
    }
}

// The last two numbers of a row call are its top and bottom, and the second number of a cell call
// is the cell's right edge. A cell is closed before the next one begins, and a row is closed after
// its last cell.
TEST(TableShapeOutput, ExportsEveryCellWithAnEmptyParagraph)
{
    RecordingWriter writer;
    MakeTable({0, 100, 200}, {10, 50, 90}).Export(writer);
    const std::vector<std::string> expected = {
        "BeginTableRow(0, 10, 10, 50)", "AddTableCell(0, 100)", "BeginParagraph(0)", "EndParagraph()",
        "EndTableCell()",               "AddTableCell(0, 200)", "BeginParagraph(0)", "EndParagraph()",
        "EndTableCell()",               "EndTableRow()",        "BeginTableRow(0, 10, 50, 90)",
        "AddTableCell(0, 100)",         "BeginParagraph(0)",    "EndParagraph()",    "EndTableCell()",
        "AddTableCell(0, 200)",         "BeginParagraph(0)",    "EndParagraph()",    "EndTableCell()",
        "EndTableRow()",
    };
    EXPECT_EQ(writer.calls, expected);
}

// Within each group the rules go from the last boundary to the first. Column rules run from the
// first to the last y boundary, row rules from the first to the last x boundary. The order is part
// of what is compared.
TEST(TableShapeOutput, DrawsColumnRulesThenRowRulesFromTheLast)
{
    RecordingCanvas canvas;
    MakeTable({0, 100, 200}, {10, 50}).Draw(canvas);
    const std::vector<std::string> expected = {
        "DrawLine(200, 10, 200, 50)", "DrawLine(100, 10, 100, 50)", "DrawLine(0, 10, 0, 50)",
        "DrawLine(0, 50, 200, 50)",   "DrawLine(0, 10, 200, 10)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

std::string Written(const Shape& shape)
{
    std::ostringstream out;
    ImbueClassic(out);
    shape.Write(out);
    return out.str();
}

// The layout differs from the parameter vector: here the y count follows the x boundaries instead
// of standing beside the x count. An empty table writes two zero counts, which Read does not
// accept.
TEST(TableShapeText, WritesEachCountBeforeItsBoundaries)
{
    EXPECT_EQ(Written(MakeTable({0, 100.5, 200}, {0, 1e7})), "table 0 3 0 100.5 200 2 0 1e+07");
    EXPECT_EQ(Written(TableShape{}), "table 0 0 0");
}

// The input begins at the score, without the kind name. A line break separates numbers as well as
// a space does, and the read stops right after the last boundary so that whatever follows stays
// available.
TEST(TableShapeText, ReadsBackWhatItWrote)
{
    std::istringstream in("0.75 3 0 100 200 2\n5 50 next");
    ImbueClassic(in);
    TableShape table;
    table.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(table.Score(), 0.75);
    EXPECT_EQ(table.Xs(), (std::vector<double>{0, 100, 200}));
    EXPECT_EQ(table.Ys(), (std::vector<double>{5, 50}));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

// The next word shows where the read stopped. A count below 2 fails at once, before its boundaries
// are taken. The count of two billion is followed by too few numbers, so the values are consumed
// until the input ends. A count beyond int fails after its digits are consumed, while a malformed
// boundary stays in the stream.
TEST(TableShapeText, FailedReadsChangeNothing)
{
    struct Case {
        const char* name;
        const char* text;
        // The next word once the stream is cleared; "" when the input is used up.
        const char* next;
    };
    const std::vector<Case> cases = {
        {"first count 1", "0.5 1 5 2 0 1", "5"},
        {"first count 0", "0.5 0 2 0 1", "2"},
        {"negative count", "0.5 -3 1 2 3", "1"},
        {"second count 1", "0.5 2 0 1 1 9", "9"},
        {"missing boundary", "0.5 3 0 100", ""},
        {"damaged count", "0.5 2000000000 0 100 2 0 1", ""},
        {"count beyond int", "0.5 99999999999 0 1 2 0 1", "0"},
        {"malformed boundary", "0.5 2 0 x 2 0 1", "x"},
        {"missing score", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        ImbueClassic(in);
        TableShape table = MakeTable({7, 8}, {7, 8});
        table.Read(in);
        EXPECT_TRUE(in.fail());
        // In all but the last case a score was parsed before the failure, and it must not have
        // been stored.
        EXPECT_EQ(table.Score(), 0.0);
        EXPECT_EQ(table.Xs(), (std::vector<double>{7, 8}));
        EXPECT_EQ(table.Ys(), (std::vector<double>{7, 8}));
        // A failed stream extracts nothing more until its state is cleared.
        in.clear();
        std::string next;
        in >> next;
        EXPECT_EQ(next, c.next);
    }
}

TEST(TableShapeClone, CopiesBoundariesWeightAndScore)
{
    TableShape table = MakeTable({0, 100}, {0, 50});
    table.SetWeight(2.5);
    std::unique_ptr<Shape> clone = table.Clone();
    // The cast to a reference throws if the clone is not a table, which fails the test before the
    // values are compared.
    auto& copy = dynamic_cast<TableShape&>(*clone);
    EXPECT_EQ(copy.Xs(), table.Xs());
    EXPECT_EQ(copy.Ys(), table.Ys());
    EXPECT_EQ(copy.Weight(), 2.5);
    EXPECT_EQ(copy.KindName(), "table");
}

}  // namespace
