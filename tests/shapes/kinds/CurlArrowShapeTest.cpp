/*
 * Checks the curl arrow, an elliptic arc plus a three-point head held in one flat list of 14
 * parameters. The first tests work on a bare shape: parameters, text form, export, drawing and the
 * limits on the arc. The fit tests then draw synthetic ink with CurlArrow, feed it to the
 * recogniser core of the ArrowFit fixture and read the result from the model stored in that core.
 * The last group calls the steps beneath the fit directly: dropping blunt corners, measuring
 * turns, and splitting strokes into arc runs and head pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shapes/DrawnCurves.h"
#include "tests/shapes/kinds/DrawnArrows.h"
#include "tests/shapes/ShapeValues.h"
#include "ink/text/NumberText.h"
#include "shapes/fits/CurlHeadSplit.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using namespace call_format;
using shape_values::ParamsOf;
using shape_values::Written;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// The list holds seven arc values (centre, a, b, angle, start, end), then the three head points
// with the tip first, then a flag that adds a fourth stroke when set.
TEST(CurlArrowDefaults, ParametersTextAndGeometry)
{
    CurlArrowShape curl;
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{0, 0, 1, 1, 0, 0, kPi, 0, 0, -1, 1, 1, 1, 0}));
    EXPECT_EQ(curl.StrokeCount(), 3);
    EXPECT_EQ(curl.Center(), (Point2d{0, 0}));
    EXPECT_TRUE(curl.IsValid());
    EXPECT_EQ(Written(curl), "curlarrow 0 0 0 1 1 0 0 3.14159 0 0 -1 1 1 1 0");
    // The arc's box (the lower half of the unit circle) widened by the head.
    EXPECT_EQ(curl.BoundingBox(), (Box2d{-1, 0, 1, 1}));
    // The nearest ink to (0, 3) is the arc's lowest point (0, 1), two units away, so the squared
    // distance is 4.
    EXPECT_NEAR(curl.SquaredDistance({0, 3}), 4.0, 1e-9);

    curl.SetParams({1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10});  // 13 values: unchanged
    EXPECT_EQ(ParamsOf(curl), ParamsOf(CurlArrowShape{}));
    // The last value is a flag, so the 2 is stored as 1 and reads back as 1.
    curl.SetParams({1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10, 2});
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(curl.StrokeCount(), 4);
    // A move shifts the centre and all three head points. The radii, the angles and the flag must
    // stay as they are.
    curl.Translate({1, 1});
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{2, 3, 3, 4, 0.5, 0.1, 1.1, 6, 7, 8, 9, 10, 11, 1}));
    // An arc with no sweep makes the whole shape invalid, even though its head is still in order.
    curl.arc.end = curl.arc.start;
    EXPECT_FALSE(curl.IsValid());
}

TEST(CurlArrowText, RoundTripAndShortReadChangesNothing)
{
    CurlArrowShape curl;
    curl.SetParams({10, 20, 30, 15, 0.25, -1, 2, 5, 6, 7, 8, 9, 10, 1});
    const std::string text = Written(curl);
    EXPECT_EQ(text, "curlarrow 0 10 20 30 15 0.25 -1 2 5 6 7 8 9 10 1");
    // Read starts at the score, so the keyword and its space, ten characters, are cut off first.
    std::istringstream in(text.substr(10));
    ImbueClassic(in);
    CurlArrowShape read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(ParamsOf(read), ParamsOf(curl));

    // The arc part reads, the head part does not: neither is taken.
    std::istringstream partial("0.5 10 20 30 15 0.25 -1 2 5 6 7");
    ImbueClassic(partial);
    CurlArrowShape unchanged;
    unchanged.Read(partial);
    EXPECT_TRUE(partial.fail());
    EXPECT_EQ(ParamsOf(unchanged), ParamsOf(CurlArrowShape{}));
}

TEST(CurlArrowOutput, HeadAtStartOnlyWhenStrictlyNearerTheStart)
{
    struct Case {
        const char* name;
        Point2d headShift;
        bool headAtStart;
    };
    // The default arc runs from (1, 0) to (-1, 0); the default head's centroid
    // (0, 2/3) is equally far from both.
    const Case cases[] = {
        {"tie", {0, 0}, false},
        {"nearer the start", {0.5, 0}, true},
        {"nearer the end", {-0.5, 0}, false},
    };
    for (const Case& c : cases) {
        CurlArrowShape curl;
        // Moving the head alone changes the outcome. With a shift of 0.5 the centroid is (0.5,
        // 2/3), at squared distance 0.69 from the start and 2.69 from the end, so the head counts
        // as at the start. Unshifted, both are 1.44 and the tie goes to the end.
        curl.head.Translate(c.headShift);
        EXPECT_EQ(curl.HeadAtStart(), c.headAtStart) << c.name;
        RecordingWriter writer;
        curl.Export(writer);
        // The writer gets the arc's numbers but no head coordinates: the shifted head shows up
        // just in the last argument.
        EXPECT_EQ(writer.calls, (std::vector<std::string>{Call(
                                    "WriteCurlArrow", {Number(0), Number(0), Number(1), Number(1), Number(0), Number(0),
                                                       Number(kPi), Integer(0), Integer(0), Bool(false),
                                                       Bool(c.headAtStart)})}))
            << c.name;
    }

    CurlArrowShape curl;
    RecordingCanvas canvas;
    curl.Draw(canvas);
    // The head is drawn barb, tip, barb as one open line, while the parameter list stores the tip
    // first.
    const PointF head[] = {{-1, 1}, {0, 0}, {1, 1}};
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{Call("DrawArc", {Number(0), Number(0), Number(1), Number(1), Number(0), Number(0),
                                                         Number(static_cast<float>(kPi))}),
                                        Call("DrawLines", {Points(head, 3), Integer(3)})}));
}

// The sweep is end minus start. Starting at 1.0 rather than 0 shows this: a sweep of 0.49 ends at
// 1.49, which a lower bound of 0.5 on the end alone would let through.
TEST(CurlArrowLimits, SweepAndAxisRatioBoundsAreInclusive)
{
    struct Case {
        double sweep;
        double a;
        double b;
        bool accepted;
    };
    // The ratio bound is b against a, at 0.15: 1.5 / 10 passes and 1.49 / 10 does not. It works
    // one way, so a = 1 with b = 10 is accepted although that ellipse is just as thin as a
    // rejected one. A NaN sweep must fail, so the comparisons have to be written such that NaN
    // does not slip through.
    const Case cases[] = {
        {0.5, 10, 10, true},   {0.49, 10, 10, false}, {5.2, 10, 10, true}, {5.21, 10, 10, false},
        {2.0, 10, 1.5, true},  {2.0, 10, 1.49, false}, {2.0, 1, 10, true}, {std::nan(""), 10, 10, false},
    };
    for (const Case& c : cases) {
        ArcShape arc;
        arc.start = 1.0;
        arc.end = 1.0 + c.sweep;
        arc.ellipse.a = c.a;
        arc.ellipse.b = c.b;
        EXPECT_EQ(CurlArrowShape::ArcWithinLimits(arc), c.accepted) << c.sweep << " " << c.a << " " << c.b;
    }
}

// A curl drawn along an ellipse from `from` to `to`, with two barb strokes at
// its end, `headSize` long and leaning back along the arc.
Strokes CurlArrow(double a, double b, double angle, double from, double to, double headSize)
{
    const std::vector<Point> arc = drawn::EllipseStroke(1000, 1000, a, b, angle, 80, from, to);
    // The derivative of the rotated ellipse at `to`, scaled to unit length below, is the direction
    // of travel at the tip. This assumes the arc is drawn with rising parameter.
    double dx = -a * std::sin(to) * std::cos(angle) - b * std::cos(to) * std::sin(angle);
    double dy = -a * std::sin(to) * std::sin(angle) + b * std::cos(to) * std::cos(angle);
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
    // Taken from the last ink point, not from the ellipse formula, so the barbs start exactly
    // where the arc stops. For a half circle of radius 300 and headSize 60 the tip is (700, 1000),
    // the direction (0, -1), and the barbs end at (736, 1060) and (664, 1060).
    const Point2d tip(arc.back());
    const Point2d back{tip.x - dx * headSize, tip.y - dy * headSize};
    const Point2d barb1{back.x - dy * headSize * 0.6, back.y + dx * headSize * 0.6};
    const Point2d barb2{back.x + dy * headSize * 0.6, back.y - dx * headSize * 0.6};
    return {arc, drawn::Side(tip, barb1, 10), drawn::Side(tip, barb2, 10)};
}

TEST_F(ArrowFit, CurlArrowsAcceptedAndRejectedByTheirArc)
{
    struct Case {
        const char* name;
        Strokes strokes;
        bool accepted;
    };
    // The arcs sit on both sides of the limits: sweeps 5.0 and 5.4 around 5.2, ratios 120 / 600 =
    // 0.2 and 60 / 600 = 0.1 around 0.15.
    const Case cases[] = {
        {"half circle", CurlArrow(300, 300, 0, 0, kPi, 60), true},
        {"sweep 5.0", CurlArrow(400, 400, 0, 0, 5.0, 100), true},
        {"sweep 5.4, nearly closed", CurlArrow(400, 400, 0, 0, 5.4, 100), false},
        {"ellipse with b = 0.2 a", CurlArrow(600, 120, 0, 0, 3.1, 80), true},
        {"ellipse with b = 0.1 a", CurlArrow(600, 60, 0, 0, 3.1, 80), false},
        {"a straight arrow", OpenArrow(), false},
    };
    for (const Case& c : cases) {
        Draw(c.strokes);
        // An infinite error limit leaves the fit no reason to give up early, so a rejection comes
        // from the shape itself.
        const double error = curl().Fit(core, kInfinity);
        if (c.accepted) {
            EXPECT_LT(error, 0.5) << c.name;
            EXPECT_FALSE(curl().HeadAtStart()) << c.name;  // the head follows the arc
        } else {
            EXPECT_EQ(error, RecognizedShape::kRejected) << c.name;
        }
    }
    // The loop ended on a straight arrow, so the half circle is drawn again. Best() runs the
    // recognition, and the checks after it read the model which that run filled.
    Draw(CurlArrow(300, 300, 0, 0, kPi, 60));
    EXPECT_EQ(Best(), "curlarrow");
    EXPECT_NEAR(curl().arc.ellipse.a, 300, 2);
    EXPECT_NEAR(curl().arc.end - curl().arc.start, kPi, 0.05);
}

TEST(CurlSplit, CornerNeighboursComeFromTheListAfterEarlierDrops)
{
    // Kept 0, 3, 4, 6. The corner at 4 turns gently and goes first; the corner
    // at 3 is then measured towards point 5 (two on, as 6 is now its neighbour),
    // a right angle, and stays. Measured towards its old neighbour 4 it would
    // be straight and go too.
    const std::vector<Point> points{{-10, 0}, {0, 0}, {5, 0}, {10, 0}, {20, 0}, {10, 10}, {30, 5}};
    // These are rising indexes into points, edited in place. The first and last have a neighbour
    // on one side alone and stay.
    std::vector<int> kept{0, 3, 4, 6};
    KeepSharpCorners(kept, {points.data(), static_cast<int>(points.size())});
    EXPECT_EQ(kept, (std::vector<int>{0, 3, 6}));
}

TEST(CurlSplit, TurningAngleIsSignedAtTheMiddlePoint)
{
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {10, 10}), kPi / 2);
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {10, -10}), -kPi / 2);
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {20, 0}), 0.0);
    // The x difference is 4294967294, too large for int, so it must be taken in a wider type. A
    // full reversal counts as +pi, not -pi.
    EXPECT_DOUBLE_EQ(TurningAngle({-2147483647, 0}, {2147483647, 0}, {-2147483647, 0}), kPi);
}

TEST(CurlSplit, HeadPiecesOnEitherSideOfTheArc)
{
    const std::list<std::vector<Point>> strokes = [] {
        // One stroke: the arc, then one barb drawn on from the tip; the other barb apart.
        const Strokes curl = CurlArrow(300, 300, 0, 0, kPi, 60);
        std::vector<Point> first = curl[0];
        // The barb's first point is the tip, which already ends the arc, so it is skipped to avoid
        // a doubled point.
        first.insert(first.end(), curl[1].begin() + 1, curl[1].end());
        return std::list<std::vector<Point>>{first, curl[2]};
    }();
    std::vector<PointArray> arcRuns;
    LineFitList head;
    ASSERT_TRUE(SplitCurlAndHead(strokes, arcRuns, head, 0.03 * 600));
    ASSERT_EQ(arcRuns.size(), 1u);
    // A run points into the stroke's own memory and is no copy, so the strokes must outlive
    // arcRuns.
    EXPECT_EQ(arcRuns[0].points, strokes.front().data());
    EXPECT_EQ(arcRuns[0].count, 81);  // up to the tip
    EXPECT_EQ(head.Size(), 2);

    // The same stroke reversed: the barb comes first and the arc after it.
    std::list<std::vector<Point>> reversed{strokes.front(), strokes.back()};
    std::reverse(reversed.front().begin(), reversed.front().end());
    // A zig-zag head before the arc (barb, tip, barb, tip) puts the longest
    // piece late enough to count as the head drawn first.
    std::vector<Point>& stroke = reversed.front();
    // After the reversal ten barb points come first, so stroke[10] is the tip. The zig runs from
    // there to the end of the other barb and the zag returns, which leaves the pen at the tip
    // where the arc goes on.
    const std::vector<Point> zig = drawn::Side(Point2d(stroke[10]), Point2d(strokes.back().back()), 10);
    const std::vector<Point> zag = drawn::Side(Point2d(strokes.back().back()), Point2d(stroke[10]), 10);
    std::vector<Point> headFirst(stroke.begin(), stroke.begin() + 11);
    headFirst.insert(headFirst.end(), zig.begin() + 1, zig.end());
    headFirst.insert(headFirst.end(), zag.begin() + 1, zag.end());
    headFirst.insert(headFirst.end(), stroke.begin() + 11, stroke.end());
    const std::list<std::vector<Point>> oneStroke{headFirst};
    arcRuns.clear();
    LineFitList firstHead;
    ASSERT_TRUE(SplitCurlAndHead(oneStroke, arcRuns, firstHead, 0.03 * 600));
    ASSERT_EQ(arcRuns.size(), 1u);
    // With the head first, the arc run must reach the stroke's last point. The head then has three
    // pieces: barb, zig and zag.
    EXPECT_EQ(arcRuns[0].points + arcRuns[0].count, oneStroke.front().data() + oneStroke.front().size());
    EXPECT_EQ(firstHead.Size(), 3);
}


}  // namespace
