/*
 * Checks StrokeList as text, as exported polylines, as canvas calls and as geometry. The reading
 * tests start from a list that already holds a stroke, since Read must either replace the whole
 * list or leave it untouched. Export and drawing go to recording doubles whose calls are compared
 * in full, which fixes their order too. The geometry and transform tests use small coordinates
 * whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ink/StrokeList.h"
#include "ink/text/NumberText.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

// Without a pen argument the stroke gets the default PenStyle, which the tests below see as colour
// 0xff0000b0, size 3 by 3 and cap 0.
InkStroke StrokeOf(std::vector<Point> points, PenStyle pen = PenStyle())
{
    InkStroke stroke(pen);
    stroke.path.points = std::move(points);
    return stroke;
}

StrokeList ListOf(std::vector<InkStroke> strokes)
{
    return StrokeList{std::move(strokes)};
}

std::string Written(const StrokeList& list)
{
    std::ostringstream out;
    list.Write(out);
    return out.str();
}

std::istringstream NumberStream(const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    return in;
}

// Its point (7, 8) occurs in none of the texts read below, so a list that was replaced or partly
// filled can't pass for this one.
const StrokeList kOldList = ListOf({StrokeOf({{7, 8}})});

TEST(StrokeListText, WritesCountThenStrokes)
{
    EXPECT_EQ(Written(StrokeList{}), "0\n");
    // A stroke is written as a pen line (colour in decimal, width, height, cap), a point count and
    // one line for each point. 4278190256 is 0xff0000b0.
    EXPECT_EQ(Written(ListOf({StrokeOf({{10, 20}, {30, 40}})})), "1\n4278190256 3 3 0\n2\n10 20\n30 40\n");
}

TEST(StrokeListText, RoundTripsSeveralStrokes)
{
    // Negative coordinates, a fractional width and a colour that isn't opaque must all survive the
    // text form.
    const StrokeList list = ListOf({StrokeOf({{1, 2}}), StrokeOf({{-3, 4}, {5, -6}}, PenStyle(0x80102030u, 2.5f, 1, 1))});
    auto in = NumberStream(Written(list));
    StrokeList read;
    read.Read(in);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(read, list);
}

TEST(StrokeListText, ReadReplacesOnlyWhenEverythingWasRead)
{
    struct Case {
        const char* name;
        std::string text;
        bool replaced;
        std::size_t expectedCount;
    };
    const std::string goodStroke = "4278190256 3 3 0\n1\n5 5\n";
    // Success needs a stream that is still good after the last number, so a character has to
    // follow it: "0" with a line end replaces the list, a bare "0" does not. The huge count fits
    // an int and fails for want of a third stroke, while 99999999999 doesn't fit one at all. In
    // the second-stroke cases a good first stroke must not leak into the list.
    const Case cases[] = {
        {"count 0", "0\n", true, 0},
        {"one stroke", "1\n" + goodStroke, true, 1},
        {"count -1", "-1\n", false, 0},
        {"count not a number", "x\n", false, 0},
        {"empty input", "", false, 0},
        {"bad pen on the second stroke", "2\n" + goodStroke + "4278190256 0 3 0\n1\n6 6\n", false, 0},
        {"bad point on the second stroke", "2\n" + goodStroke + "4278190256 3 3 0\n1\n6 y\n", false, 0},
        {"last number is the last byte", "1\n4278190256 3 3 0\n1\n5 5", false, 0},
        {"count 0 without line end", "0", false, 0},
        {"fewer strokes than counted", "3\n" + goodStroke + goodStroke, false, 0},
        {"huge count", "2000000000\n" + goodStroke + goodStroke, false, 0},
        {"count beyond int", "99999999999\n" + goodStroke, false, 0},
    };
    for (const Case& c : cases) {
        auto in = NumberStream(c.text);
        StrokeList list = kOldList;
        list.Read(in);
        if (c.replaced) {
            EXPECT_TRUE(in.good()) << c.name;
            EXPECT_EQ(list.Count(), c.expectedCount) << c.name;
        } else {
            // Either state is accepted, because a number that ends the text parses well and raises
            // end-of-file alone.
            EXPECT_TRUE(in.fail() || in.eof()) << c.name;
            EXPECT_EQ(list, kOldList) << c.name;
        }
    }
}

TEST(StrokeListText, FailedStrokeLeavesTheStreamFailed)
{
    // Every token here is a plain number and the text ends with a line end, so the failure has to
    // come from rejecting a value: the cap 2 of the second stroke.
    auto in = NumberStream("2\n4278190256 3 3 0\n1\n5 5\n4278190256 3 3 2\n1\n6 6\n");
    StrokeList list = kOldList;
    list.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(list, kOldList);
}

TEST(StrokeListText, LastNumberAtTheEndOfTheStreamEndsWithEndOfFile)
{
    // Every number is valid, but the stream ends on the last one: the end-of-file
    // state alone keeps the list as it was.
    auto in = NumberStream("1\n4278190256 3 3 0\n1\n5 5");
    StrokeList list = kOldList;
    list.Read(in);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(list, kOldList);
}

TEST(StrokeListExport, GroupsOnlyMoreThanOneStroke)
{
    struct Case {
        const char* name;
        StrokeList list;
        std::vector<std::string> expected;
    };
    // The 2 by 4 pen is exported as line width 3, and the top byte of its colour is cleared.
    const PenStyle wide(0xff112233u, 2.0f, 4.0f, 0);
    // Polyline boxes cover the bare points without the pen: (10, 20) and (30, 5) give 10, 5, 30,
    // 20, followed by the point count. The group box is the union of its strokes' boxes, so -4 and
    // 40 come from the second stroke.
    const Case cases[] = {
        {"empty", StrokeList{}, {}},
        {"one stroke",
         ListOf({StrokeOf({{10, 20}, {30, 5}}, wide)}),
         {"SetLineColor(0x00112233)", "SetLineWidth(3)", "BeginPolyline(10, 5, 30, 20, 2)", "AddPolylinePoint(10, 20)",
          "AddPolylinePoint(30, 5)", "EndPolyline()"}},
        {"two strokes",
         ListOf({StrokeOf({{10, 20}, {30, 5}}, wide), StrokeOf({{-4, 40}})}),
         {"BeginGroup(-4, 5, 30, 40)", "SetLineColor(0x00112233)", "SetLineWidth(3)",
          "BeginPolyline(10, 5, 30, 20, 2)", "AddPolylinePoint(10, 20)", "AddPolylinePoint(30, 5)", "EndPolyline()",
          "SetLineColor(0x000000b0)", "SetLineWidth(3)", "BeginPolyline(-4, 40, -4, 40, 1)",
          "AddPolylinePoint(-4, 40)", "EndPolyline()", "EndGroup()"}},
    };
    for (const Case& c : cases) {
        RecordingWriter writer;
        c.list.ExportPolylines(writer);
        EXPECT_EQ(writer.calls, c.expected) << c.name;
    }
}

TEST(StrokeListDraw, DrawsEveryStrokeFirstToLast)
{
    RecordingCanvas canvas;
    // One point is drawn with DrawPoint, two with DrawPolyline and their count. Each stroke sets
    // its own colour, size and cap first.
    ListOf({StrokeOf({{1, 1}}), StrokeOf({{2, 2}, {3, 3}}, PenStyle(0xff00ff00u, 1, 2, 1))}).Draw(canvas);
    const std::vector<std::string> expected = {
        "SetPenColor(0xff0000b0)", "SetPenSize(3, 3)", "SetPenCap(0)", "DrawPoint(1, 1)",
        "SetPenColor(0xff00ff00)", "SetPenSize(1, 2)", "SetPenCap(1)", "DrawPolyline([2 2, 3 3], 2)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

TEST(StrokeListGeometry, DistanceTruncatesTowardZero)
{
    // The results are squared distances: (2, -2) to (0, 0) is 4 + 4. Rounding down instead of
    // toward zero would use (2, -3) and give 13.
    const StrokeList list = ListOf({StrokeOf({{0, 0}}), StrokeOf({{10, 10}})});
    EXPECT_EQ(list.DistanceTo(2.9, -2.9), 8.0);  // from (2, -2)
    EXPECT_EQ(list.DistanceTo(9.9, 9.9), 2.0);   // from (9, 9)
    EXPECT_EQ(StrokeList{}.DistanceTo(0, 0), std::numeric_limits<double>::max());
}

TEST(StrokeListGeometry, EmptyListBoxAndLength)
{
    const Box2d box = StrokeList{}.BoundingBox();
    // The box is inverted, with the largest int as its minimum and the smallest as its maximum, so
    // callers can't take it for a real area.
    EXPECT_EQ(box, (Box2d{2147483647.0, 2147483647.0, -2147483648.0, -2147483648.0}));
    EXPECT_EQ(StrokeList{}.TotalLength(), 0.0);
}

TEST(StrokeListGeometry, BoxIncludesHalfThePenAndLengthSums)
{
    // The first stroke reaches from (-1, -2) to (4, 6), and the second, with the default 3 by 3
    // pen, from (8.5, 8.5) to (11.5, 21.5). The lengths are 5 and 10; the gap between the strokes
    // adds nothing.
    const StrokeList list = ListOf({StrokeOf({{0, 0}, {3, 4}}, PenStyle(0xff000000u, 2, 4, 0)),
                                    StrokeOf({{10, 10}, {10, 20}})});
    EXPECT_EQ(list.BoundingBox(), (Box2d{-1.0, -2.0, 11.5, 21.5}));
    EXPECT_EQ(list.TotalLength(), 15.0);
}

TEST(StrokeListTransform, RotatesTranslatesAndSwaps)
{
    StrokeList list = ListOf({StrokeOf({{0, 0}, {5, 6}})});
    // A quarter turn maps (x, y) to (2970 - 1 - y, x), so (5, 6) becomes (2963, 5). The -1 keeps
    // row 0 on the last column, 2969.
    list.Rotate(2100, 2970, 90);
    EXPECT_EQ(list.strokes[0].Points(), (std::vector<Point>{{2969, 0}, {2963, 5}}));
    list.Translate(1, -1);
    EXPECT_EQ(list.strokes[0].Points(), (std::vector<Point>{{2970, -1}, {2964, 4}}));

    StrokeList other;
    list.Swap(other);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(other.Count(), 1u);
}

}  // namespace
