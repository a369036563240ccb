/*
 * Tests pens, point paths, rectangles and whole strokes: their text form, drawing, rotation,
 * resampling and distances. PathOf builds a bare path where the pen does not matter, while
 * FromPoints joins a pen with points where it does. Output is checked through recording objects
 * that keep calls as strings, so the order of calls is tested as well as their arguments. Written
 * and NumberStream carry a stroke to text and back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"
#include "support/CommaDecimalLocale.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

StrokePath PathOf(std::vector<Point> points)
{
    return StrokePath{std::move(points)};
}

std::string Written(const InkStroke& stroke)
{
    std::ostringstream out;
    stroke.Write(out);
    return out.str();
}

// Sets the locale before any number is read, so the text parses the same way under any global
// locale.
std::istringstream NumberStream(const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    return in;
}

TEST(PenStyleText, WritesSixSignificantDigitsWithoutTrailingZeros)
{
    struct Case {
        float width;
        const char* expected;
    };
    // The colour is written as a decimal number: 4278190256 is 0xff0000b0. The third width has
    // seven digits and is rounded to six, from 0.1234567 to 0.123457.
    const Case cases[] = {
        {3.0f, "4278190256 3 3 0\n"},
        {2.5f, "4278190256 2.5 2.5 0\n"},
        {0.1234567f, "4278190256 0.123457 0.123457 0\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        PenStyle(PenStyle::kDefaultColour, c.width, c.width, 0).Write(out);
        EXPECT_EQ(out.str(), c.expected) << c.width;
    }
}

TEST(InkStrokeText, RoundTripsPenAndPoints)
{
    // The last point holds both ends of the int range. The minimum is spelled as a subtraction
    // because 2147483648 alone does not fit in an int.
    const Point points[] = {{1, 2}, {-3, 4}, {2147483647, -2147483647 - 1}};
    const InkStroke stroke = InkStroke::FromPoints(PenStyle(0x80112233u, 1.5f, 4.0f, 1), points, points + 3);
    EXPECT_EQ(Written(stroke), "2148606515 1.5 4 1\n3\n1 2\n-3 4\n2147483647 -2147483648\n");

    auto in = NumberStream(Written(stroke));
    InkStroke read;
    read.Read(in);
    // The final line end keeps the last number from running into the end of input, so the stream
    // is still good and not merely unfailed.
    ASSERT_TRUE(in.good());
    EXPECT_EQ(read, stroke);
}

TEST(InkStrokeText, FailedReadLeavesStrokeUnchanged)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // Width and height must be above 0, the cap flag 0 or 1, and the count at least 1 and matched
    // by that many points. Several cases break only after a valid pen has been read, so the pen
    // may not be stored until the points are in as well. The count of 2000000000 has one point
    // behind it and has to end as an ordinary read failure.
    const Case cases[] = {
        {"width 0", "4278190256 0 3 0\n1\n5 5\n"},
        {"height negative", "4278190256 3 -1 0\n1\n5 5\n"},
        {"cap flag 2", "4278190256 3 3 2\n1\n5 5\n"},
        {"count 0", "4278190256 3 3 0\n0\n"},
        {"count negative", "4278190256 3 3 0\n-4\n"},
        {"malformed number", "4278190256 3 3 0\n2\n1 x\n"},
        {"short points", "4278190256 3 3 0\n3\n1 1\n2 2\n"},
        {"huge count at end of input", "4278190256 3 3 0\n2000000000\n1 1\n"},
        {"coordinate out of int range", "4278190256 3 3 0\n1\n99999999999 0\n"},
        {"empty", ""},
    };
    const Point original[] = {{7, 8}, {9, 10}};
    const InkStroke before = InkStroke::FromPoints(PenStyle(0xff123456u, 2.0f, 2.0f, 1), original, original + 2);
    for (const Case& c : cases) {
        InkStroke stroke = before;
        auto in = NumberStream(c.text);
        stroke.Read(in);
        EXPECT_TRUE(in.fail()) << c.name;
        EXPECT_EQ(stroke, before) << c.name;
    }
}

TEST(InkStrokeText, ReadsUnderCommaDecimalGlobalLocale)
{
    const ScopedCommaDecimalLocale comma;
    std::istringstream in("4278190256 2.5 2.5 0\n1\n5 5\n");
    ImbueClassic(in);
    InkStroke stroke;
    stroke.Read(in);
    // This stream keeps the comma locale it was made with, so the point in 2.5 has to come from
    // Write itself.
    std::ostringstream out;
    stroke.Write(out);
    EXPECT_EQ(stroke.pen.width, 2.5f);
    EXPECT_EQ(out.str(), "4278190256 2.5 2.5 0\n1\n5 5\n");
}

TEST(StrokePathDraw, DotsLinesAndNothing)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        std::vector<std::string> expected;
    };
    // Points that are all equal collapse into one DrawPoint call, since a line of no length would
    // have nothing to show.
    const Case cases[] = {
        {"empty path draws nothing", {}, {}},
        {"one point is a dot", {{4, 5}}, {"DrawPoint(4, 5)"}},
        {"equal points are a dot", {{4, 5}, {4, 5}, {4, 5}}, {"DrawPoint(4, 5)"}},
        {"polyline", {{0, 0}, {10, 0}}, {"DrawPolyline([0 0, 10 0], 2)"}},
    };
    for (const Case& c : cases) {
        RecordingCanvas canvas;
        PathOf(c.points).Draw(canvas);
        EXPECT_EQ(canvas.calls, c.expected) << c.name;
    }
}

TEST(InkStrokeDraw, AppliesPenThenPath)
{
    const Point points[] = {{1, 1}, {2, 2}};
    const InkStroke stroke = InkStroke::FromPoints(PenStyle(0xff000000u, 2.0f, 3.0f, 1), points, points + 2);
    RecordingCanvas canvas;
    stroke.Draw(canvas);
    stroke.DrawHighlighted(canvas);
    // Highlighting repeats the same calls with 5 added to both pen sizes, so 2 and 3 become 7 and
    // 8; colour, cap and path stay.
    const std::vector<std::string> expected = {
        "SetPenColor(0xff000000)", "SetPenSize(2, 3)", "SetPenCap(1)", "DrawPolyline([1 1, 2 2], 2)",
        "SetPenColor(0xff000000)", "SetPenSize(7, 8)", "SetPenCap(1)", "DrawPolyline([1 1, 2 2], 2)",
    };
    EXPECT_EQ(canvas.calls, expected);
}

TEST(PenStyleWriter, DropsAlphaAndUsesMeanSize)
{
    RecordingWriter writer;
    PenStyle(0x80a0b0c0u, 2.0f, 3.0f, 0).ApplyToWriter(writer);
    // The alpha byte 0x80 is cleared, and the two sizes merge into one width: (2 + 3) / 2 = 2.5.
    const std::vector<std::string> expected = {"SetLineColor(0x00a0b0c0)", "SetLineWidth(2.5)"};
    EXPECT_EQ(writer.calls, expected);
}

TEST(StrokePathRotate, TurnsWithinThePage)
{
    struct Case {
        int angle;
        Point expected;
    };
    // Coordinates run from 0 to size - 1, so the origin lands on 2969 or 2099 and not on 2970 or
    // 2100. A turn by 90 maps (x, y) to (height - 1 - y, x). Angles other than the three quarter
    // turns leave the point alone.
    const Case cases[] = {{90, {2969, 0}}, {180, {2099, 2969}}, {270, {0, 2099}}, {45, {0, 0}}, {0, {0, 0}}};
    for (const Case& c : cases) {
        StrokePath path = PathOf({{0, 0}});
        path.Rotate(2100, 2970, c.angle);
        EXPECT_EQ(path.points[0], c.expected) << c.angle;
    }
}

TEST(IntRectRotate, PutsCornersInOrder)
{
    IntRect rect(10, 20, 30, 40);
    rect.Rotate(2100, 2970, 90);
    // Corner (10, 20) goes to (2949, 10) and (30, 40) to (2929, 30), so left and right have to be
    // exchanged afterwards.
    EXPECT_EQ(rect, IntRect(2929, 10, 2949, 30));

    IntRect unturned(30, 40, 10, 20);
    unturned.Rotate(2100, 2970, 45);
    // Even an angle that turns nothing leaves the corners sorted.
    EXPECT_EQ(unturned, IntRect(10, 20, 30, 40));
}

TEST(StrokePathResample, PointsAtMultiplesOfTheStep)
{
    std::vector<Point2d> out;
    PathOf({{0, 0}, {25, 0}, {35, 0}}).Resample(10.0, out);
    // Distance is measured along the whole path, not afresh for each segment: the point at 30 lies
    // 5 beyond the corner at 25. The end at 35 is no multiple of 10 and is left out.
    const std::vector<Point2d> expected = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    EXPECT_EQ(out, expected);

    std::vector<Point2d> repeated;
    PathOf({{0, 0}, {0, 0}, {0, 20}}).Resample(10.0, repeated);
    // The repeated first point adds no length and no extra output, and an end that falls exactly
    // on a multiple, 20, is included.
    const std::vector<Point2d> expectedRepeated = {{0, 0}, {0, 10}, {0, 20}};
    EXPECT_EQ(repeated, expectedRepeated);

    std::vector<Point2d> none;
    // A step of 0 could never advance along the path, so it yields no points; neither does an
    // empty path.
    PathOf({{0, 0}, {5, 0}}).Resample(0.0, none);
    PathOf({}).Resample(1.0, none);
    EXPECT_TRUE(none.empty());
}

TEST(StrokePathDistance, ToSegmentsPointsAndEmpty)
{
    EXPECT_EQ(PathOf({{0, 0}, {10, 0}}).DistanceSquared({5, 5}), 25.0);
    EXPECT_EQ(PathOf({{0, 0}}).DistanceSquared({5, 5}), 50.0);
    // Beyond the end of a segment the nearest end point counts: (13, 4) is 3 and 4 away from (10,
    // 0), so 9 + 16 = 25.
    EXPECT_EQ(PathOf({{0, 0}, {10, 0}}).DistanceSquared({13, 4}), 25.0);
    EXPECT_EQ(PathOf({{0, 0}, {10, 0}}).DistanceSquared({-3, -4}), 25.0);
    // An empty path is farther than anything else, so it can never win a search for the nearest.
    EXPECT_EQ(PathOf({}).DistanceSquared({0, 0}), std::numeric_limits<double>::max());
    // Wild coordinates stay finite and exact in ordering.
    EXPECT_GT(PathOf({{-2147483647 - 1, 0}, {2147483647, 0}}).DistanceSquared({0, 2147483647}), 4.6e18);
}

TEST(StrokePathDistance, MinPointDistance)
{
    EXPECT_EQ(PathOf({}).MinPointDistance(PathOf({{0, 0}})), 2147483647);
    // The result is squared and compares points only: (10, 10) to (13, 14) gives 9 + 16 = 25.
    EXPECT_EQ(PathOf({{0, 0}, {10, 10}}).MinPointDistance(PathOf({{13, 14}, {100, 100}})), 25);
    // A square too large for int stops at the maximum instead of wrapping round, which is also the
    // answer for an empty path.
    EXPECT_EQ(PathOf({{-2147483647 - 1, 0}}).MinPointDistance(PathOf({{2147483647, 0}})), 2147483647);
}

TEST(StrokePathGeometry, LengthBoxAndSinglePoint)
{
    // The repeated point adds 0, so the sum is 5 + 0 + 5.
    EXPECT_EQ(PathOf({{0, 0}, {3, 4}, {3, 4}, {6, 8}}).Length(), 10.0);
    EXPECT_EQ(PathOf({{1, 1}}).Length(), 0.0);
    EXPECT_EQ(PathOf({{5, -2}, {-1, 7}}).BoundingBox(), IntRect(-1, -2, 5, 7));
    EXPECT_TRUE(PathOf({}).BoundingBox().IsEmpty());
    // An empty path counts as a single point here although it draws nothing, so callers that need
    // a point must check for empty first.
    EXPECT_TRUE(PathOf({}).IsSinglePoint());
    EXPECT_FALSE(PathOf({{0, 0}, {0, 1}}).IsSinglePoint());
}

TEST(InkStrokeGeometry, BoundingBoxIncludesThePen)
{
    const Point points[] = {{10, 20}, {30, 40}};
    const InkStroke stroke = InkStroke::FromPoints(PenStyle(0xff000000u, 4.0f, 2.0f, 0), points, points + 2);
    // Half the pen is added on both sides: width 4 widens x by 2, from 10..30 to 8..32, and height
    // 2 widens y by 1, from 20..40 to 19..41.
    const Box2d box = stroke.BoundingBox();
    EXPECT_EQ(box.left, 8.0);
    EXPECT_EQ(box.top, 19.0);
    EXPECT_EQ(box.right, 32.0);
    EXPECT_EQ(box.bottom, 41.0);
}

TEST(InkStrokeTranslucency, AlphaBelowOpaque)
{
    EXPECT_TRUE(InkStroke(PenStyle(0xfe000000u, 1, 1, 0)).IsTranslucent());
    EXPECT_FALSE(InkStroke(PenStyle(0xff000000u, 1, 1, 0)).IsTranslucent());
}

TEST(InkStrokeEquality, PenAndPointsBothCount)
{
    const Point points[] = {{1, 2}};
    const InkStroke a = InkStroke::FromPoints(PenStyle(), points, points + 1);
    InkStroke differentPen = a;
    differentPen.pen.capFlag = 1;
    InkStroke differentPoints = a;
    differentPoints.Translate(1, 0);
    EXPECT_EQ(a, InkStroke::FromPoints(PenStyle(), points, points + 1));
    EXPECT_FALSE(a == differentPen);
    EXPECT_FALSE(a == differentPoints);
    EXPECT_TRUE(a.pen.Differs(differentPen.pen));
}

}  // namespace
