/*
 * Checks straight and curled arrows from plain parameter values up to recognition of drawn
 * strokes. Some tests set a shape through numbers or text and compare its geometry, written form,
 * exported calls and drawing calls with values worked out by hand. Others build pen strokes from a
 * few corner points, feed them to a recogniser core held by a fixture, and then rank the models or
 * call one model's fit directly. The results are read back from the model inside that core, so the
 * ink must be drawn first, then fitted, and only then inspected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shapes/DrawnCurves.h"
#include "tests/shapes/DrawnPolygons.h"
#include "tests/shapes/ShapeValues.h"
#include "ink/text/NumberText.h"
#include "shapes/fits/ArrowHead.h"
#include "shapes/kinds/ArrowShape.h"
#include "shapes/kinds/CurlArrowShape.h"
#include "shapes/fits/CurlHeadSplit.h"
#include "shapes/fits/ShaftHeadSplit.h"
#include "shapes/ShapeRecognizerCore.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using namespace call_format;
using Strokes = std::vector<std::vector<Point>>;
using shape_values::ParamsOf;
using shape_values::Written;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

ArrowHead HeadWith(Point2d tip, Point2d barb1, Point2d barb2, bool closed = false)
{
    ArrowHead head;
    head.tip = tip;
    head.barb1 = barb1;
    head.barb2 = barb2;
    head.closed = closed;
    return head;
}

// ---- The head on its own ----

TEST(ArrowHeadClasses, SizeClassesStepEvery25Point6Units)
{
    struct Case {
        double barbDistance;
        double tipDistance;
        int widthClass;
        int lengthClass;
    };
    const Case cases[] = {
        {30, 60, 1, 2}, {25, 25, 0, 0}, {25.6, 25.6, 1, 1}, {51.1, 51.2, 1, 2}, {0, 0, 0, 0}, {1e12, 1e300, 2, 2},
    };
    for (const Case& c : cases) {
        const double middle = c.barbDistance / 2;
        // The tip sits above the middle of the two barbs, so the barb distance alone sets the
        // width and the tip's height alone sets the length. A length of 60 is 60 / 25.6 = 2.3
        // steps, which gives class 2. The pair 51.1 and 51.2 straddles the second step exactly,
        // and huge values stay at class 2.
        const ArrowHead head = HeadWith({middle, c.tipDistance}, {0, 0}, {c.barbDistance, 0});
        EXPECT_EQ(head.WidthClass(), c.widthClass) << c.barbDistance;
        EXPECT_EQ(head.LengthClass(), c.lengthClass) << c.tipDistance;
    }
    // Neither value can be turned into a class by division and conversion to an integer, since
    // converting NaN or infinity is undefined in C++. The expected classes fix what each gives
    // instead: the top class for infinity, the bottom class for NaN.
    const ArrowHead broken = HeadWith({std::nan(""), 0}, {0, 0}, {kInfinity, 0});
    EXPECT_EQ(broken.WidthClass(), 2);   // infinitely wide
    EXPECT_EQ(broken.LengthClass(), 0);  // a NaN length
}

TEST(ArrowHeadGeometry, DistanceValidityAndDrawing)
{
    ArrowHead head = HeadWith({0, 0}, {-10, 10}, {10, 10});
    // The nearest point lies on a barb, not at a corner. The barb from (0, 0) to (10, 10) is the
    // line y = x, and (0, 10) is 10 / sqrt(2) away from it, so the square is 50. Closing the head
    // adds the side y = 10, which is 2 units from (0, 12) and gives 4.
    EXPECT_EQ(head.SquaredDistance({0, 10}), 50.0);  // the barbs only: the base is open
    head.closed = true;
    EXPECT_EQ(head.SquaredDistance({0, 12}), 4.0);
    EXPECT_TRUE(head.IsValid());
    // A head needs distinct barbs and a tip apart from its barbs. Here first the two barbs
    // coincide, then the tip falls on barb 1.
    EXPECT_FALSE(HeadWith({0, 0}, {1, 1}, {1, 1}).IsValid());
    EXPECT_FALSE(HeadWith({1, 1}, {1, 1}, {2, 0}).IsValid());

    // The tip comes between the barbs, so an open polyline draws just the two barb lines. A
    // polygon over the same three points adds the base by closing itself.
    const PointF points[] = {{-10, 10}, {0, 0}, {10, 10}};
    for (const bool closed : {false, true}) {
        head.closed = closed;
        RecordingCanvas canvas;
        head.Draw(canvas);
        EXPECT_EQ(canvas.calls,
                  (std::vector<std::string>{Call(closed ? "DrawPolygon" : "DrawLines", {Points(points, 3), Integer(3)})}));
    }
}

TEST(ArrowHeadText, FlagIsAnIntegerAndAnyNonZeroValueCloses)
{
    struct Case {
        const char* text;
        bool ok;
        bool closed;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 0", true, false},
        {"1 2 3 4 5 6 1", true, true},
        {"1 2 3 4 5 6 7", true, true},
        {"1 2 3 4 5 6", false, false},
        {"1 2 3 4 5 6 x", false, false},
        {"1 2 3 4 5 x 1", false, false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        ImbueClassic(in);
        ArrowHead head;
        head.ReadParams(in);
        EXPECT_EQ(!in.fail(), c.ok) << c.text;
        // The head is compared as a whole, so a partly stored read shows up too. In the last case
        // five numbers are read before the x, and none of them may reach the head.
        if (c.ok) {
            EXPECT_EQ(head, HeadWith({1, 2}, {3, 4}, {5, 6}, c.closed)) << c.text;
        } else {
            EXPECT_EQ(head, ArrowHead{}) << c.text;  // a failed read changes nothing
        }
    }
}

// ---- The arrow ----

TEST(ArrowDefaults, ParametersTextAndGeometry)
{
    ArrowShape arrow;
    // The values are tail, shaft end, tip, barb 1 and barb 2 as x, y pairs, followed by the closed
    // flag. By default the shaft runs from (0, 2) to (0, 0), where the tip also lies.
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{0, 2, 0, 0, 0, 0, -1, 1, 1, 1, 0}));
    EXPECT_EQ(arrow.StrokeCount(), 3);
    EXPECT_EQ(arrow.Center(), (Point2d{0, 1}));
    EXPECT_TRUE(arrow.IsValid());
    EXPECT_EQ(Written(arrow), "arrow 0 0 2 0 0 0 0 -1 1 1 1 0");
    EXPECT_EQ(arrow.BoundingBox(), (Box2d{-1, 0, 1, 2}));
    // From (3, 1) the closest ink is the barb end (1, 1), 2 units away. From (-0.5, 1.5) the shaft
    // is 0.5 away, while the barb end (-1, 1) has a squared distance of 0.5, so the shaft's 0.25
    // wins.
    EXPECT_EQ(arrow.SquaredDistance({3, 1}), 4.0);  // to the end of the barb tip-barb2
    EXPECT_EQ(arrow.SquaredDistance({-0.5, 1.5}), 0.25);  // to the shaft

    arrow.head.closed = true;
    // The base of a closed head counts as a stroke of its own: shaft, two barbs and base make
    // four. Closing the head still gives the arrow no inside, so the containment and area checks
    // below expect nothing.
    EXPECT_EQ(arrow.StrokeCount(), 4);
    EXPECT_EQ(Written(arrow).substr(Written(arrow).size() - 2), " 1");
    EXPECT_EQ(arrow.Contains({0, 1}), false);
    EXPECT_EQ(arrow.Area(), 0.0);

    arrow.tail = arrow.headEnd;
    EXPECT_FALSE(arrow.IsValid());
}

TEST(ArrowParams, ElevenValuesSetTheShaftAndHead)
{
    ArrowShape arrow;
    arrow.SetParams({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // too short: unchanged
    EXPECT_EQ(ParamsOf(arrow), ParamsOf(ArrowShape{}));
    // Values past the eleventh are ignored, so the 99 has no effect. The flag -0.5 would become 0
    // if cut to an integer; it has to be compared with zero as it stands, and it is handed back as
    // a plain 1.
    arrow.SetParams({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -0.5, 99});
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_TRUE(arrow.head.closed);

    arrow.Translate({10, -1});
    // All five points move by the same shift: x values gain 10 and y values lose 1. The last value
    // is the flag and must not be shifted with them.
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{11, 1, 13, 3, 15, 5, 17, 7, 19, 9, 1}));

    // GetParams adds to the end of the list it is given. The 42 stays in front and the eleven
    // arrow values follow, which makes twelve, so a caller wanting only the arrow's values has to
    // pass an empty list.
    ShapeParams appended{42};
    arrow.GetParams(appended);
    EXPECT_EQ(appended.size(), 12u);
    EXPECT_EQ(appended[0], 42);
}

TEST(ArrowText, RoundTripAndShortReadChangesNothing)
{
    ArrowShape arrow;
    arrow.SetParams({100.5, 200, 1234567, 4, 5, 6, 7, 8, 9, 10, 1});
    const std::string text = Written(arrow);
    // The number after the keyword is the score, 0 for an arrow that was not fitted. Numbers carry
    // six significant digits, so 1234567 is written as 1.23457e+06 and the read below gets
    // 1234570, not the original value.
    EXPECT_EQ(text, "arrow 0 100.5 200 1.23457e+06 4 5 6 7 8 9 10 1");

    // Skips the six characters of "arrow " because Read begins at the score, not at the keyword.
    std::istringstream in(text.substr(6));
    ImbueClassic(in);
    ArrowShape read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(ParamsOf(read), (ShapeParams{100.5, 200, 1.23457e6, 4, 5, 6, 7, 8, 9, 10, 1}));

    // The texts stop at different places: one lacks only the flag, one ends inside the shaft, and
    // one has a lone minus sign as its flag. The score 0.5 is readable in each, yet it must not be
    // kept when a later value fails.
    for (const char* shortText : {"0.5 1 2 3 4 5 6 7 8 9 10", "0.5 1 2 3", "0.5 1 2 3 4 5 6 7 8 9 10 -"}) {
        std::istringstream partial(shortText);
        ImbueClassic(partial);
        ArrowShape unchanged;
        unchanged.Read(partial);
        EXPECT_TRUE(partial.fail()) << shortText;
        EXPECT_EQ(ParamsOf(unchanged), ParamsOf(ArrowShape{})) << shortText;
        EXPECT_EQ(unchanged.Score(), 0.0) << shortText;
    }
}

TEST(ArrowOutput, ExportsTailTipAndClassesAndDrawsShaftThenHead)
{
    ArrowShape arrow;
    // The tip at 102 lies 2 units past the shaft's end at 100, which tells the two outputs apart.
    // Export runs from the tail to the tip, while Draw ends the shaft line at 100 and leaves the
    // tip to the head.
    arrow.SetParams({0, 0, 100, 0, 102, 0, 70, -20, 70, 20, 1});
    RecordingWriter writer;
    arrow.Export(writer);
    // Barbs 40 apart: class 1; tip 32 from their midpoint: class 1.
    EXPECT_EQ(writer.calls,
              (std::vector<std::string>{Call("WriteArrow", {Number(0), Number(0), Number(102), Number(0), Integer(1),
                                                            Integer(1), Bool(true)})}));
    RecordingCanvas canvas;
    arrow.Draw(canvas);
    const PointF head[] = {{70, -20}, {102, 0}, {70, 20}};
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{Call("DrawLine", {Number(0), Number(0), Number(100), Number(0)}),
                                        Call("DrawPolygon", {Points(head, 3), Integer(3)})}));
}

// Arrows drawn as pen strokes: a shaft from (100, 500) to (1100, 500) and a
// head at (1100, 500).
const Point2d kTail{100, 500};
const Point2d kTip{1100, 500};
// The barbs end 150 units behind the tip and 80 units to either side, so the head is symmetric
// about the shaft and covers 15% of its length.
const Point2d kUpperBarb{950, 420};
const Point2d kLowerBarb{950, 580};

// The shaft comes first and both barbs are drawn outwards from the tip. Tests rely on this order
// when they state which fitted barb belongs to which stroke.
Strokes OpenArrow()
{
    return {drawn::Side(kTail, kTip, 50), drawn::Side(kTip, kUpperBarb, 10), drawn::Side(kTip, kLowerBarb, 10)};
}

// Same shaft, but the head is three separate strokes, one for each side of the triangle, taken
// round from the tip over the upper barb to the lower one.
Strokes ClosedArrow()
{
    Strokes strokes{drawn::Side(kTail, kTip, 50)};
    for (const std::vector<Point>& side : drawn::SideStrokes({kTip, kUpperBarb, kLowerBarb}, 10)) {
        strokes.push_back(side);
    }
    return strokes;
}

// Holds the recogniser and gives access to its arrow models. GoogleTest builds a new fixture for
// each test, so no ink or fit carries over between tests; within one test, Draw replaces the ink.
// The accessors return references into the core, so they show the state after the latest fit.
// Their casts are unchecked and hold only while the two kind names belong to these two classes.
class ArrowFit : public ::testing::Test {
protected:
    ShapeRecognizerCore core;
    ArrowShape& arrow() { return static_cast<ArrowShape&>(core.Model(core.FindKind("arrow"))); }
    CurlArrowShape& curl() { return static_cast<CurlArrowShape&>(core.Model(core.FindKind("curlarrow"))); }
    std::string Best()
    {
        // Recognize has to come first, because the ranking read on the next line is its result.
        // The first entry is the index of the best model, which leads to the kind name.
        core.Recognize(12);
        return core.Model(core.Ranking()[0]).KindName();
    }
    void Draw(const Strokes& strokes)
    {
        // Clearing first lets a loop over cases call Draw again and again without the strokes of
        // one case joining those of the next.
        core.Clear();
        drawn::Feed(core, strokes);
    }
};

TEST_F(ArrowFit, TwoStrokeOpenHeadHasItsTipWhereTheBarbLinesMeet)
{
    Draw(OpenArrow());
    EXPECT_EQ(Best(), "arrow");
    EXPECT_GT(arrow().Score(), 0.99);
    // The tail and shaft end must equal the drawn points exactly. The tip is calculated as the
    // meeting point of two fitted lines, so it is compared with a small tolerance instead.
    EXPECT_EQ(arrow().tail, kTail);
    EXPECT_EQ(arrow().headEnd, kTip);
    const ArrowHead& head = arrow().head;
    EXPECT_FALSE(head.closed);
    EXPECT_NEAR(head.tip.x, kTip.x, 1e-6);
    EXPECT_NEAR(head.tip.y, kTip.y, 1e-6);
    // Barb 1 is the far end of the second barb line, barb 2 of the first.
    EXPECT_NEAR(SquaredDistance2d(head.barb1, kLowerBarb) + SquaredDistance2d(head.barb2, kUpperBarb), 0, 1e-6);
    EXPECT_EQ(arrow().StrokeCount(), 3);
}

TEST_F(ArrowFit, ThreeHeadStrokesGiveAClosedHeadTippedAlongTheShaft)
{
    Draw(ClosedArrow());
    EXPECT_EQ(Best(), "arrow");
    const ArrowHead& head = arrow().head;
    EXPECT_TRUE(head.closed);
    // The head fit alone would put the tip at the upper barb, since it takes the corners in the
    // order of the sides. The arrow fit has to turn the triangle so that the corner at the shaft's
    // end leads, followed by the upper and then the lower barb.
    EXPECT_NEAR(head.tip.x, kTip.x, 1e-6);
    EXPECT_NEAR(head.tip.y, kTip.y, 1e-6);
    EXPECT_NEAR(head.barb1.x, kUpperBarb.x, 1e-6);
    EXPECT_NEAR(head.barb2.x, kLowerBarb.x, 1e-6);
    EXPECT_EQ(arrow().StrokeCount(), 4);
}

TEST(ArrowHeadFit, ClosedAttemptStandsUnlessTheOpenOneIsStrictlyBetter)
{
    struct Case {
        const char* name;
        Strokes pieces;
        bool closed;
    };
    const Case cases[] = {
        {"a triangle", drawn::SideStrokes({kTip, kUpperBarb, kLowerBarb}, 10), true},
        {"two barbs", {drawn::Side(kTip, kUpperBarb, 10), drawn::Side(kTip, kLowerBarb, 10)}, false},
        // Two barbs and a short stroke along one of them: the three lines give
        // a thin closed triangle whose error loses to the open reading.
        {"two barbs and a retrace",
         {drawn::Side(kTip, kUpperBarb, 10), drawn::Side(kTip, kLowerBarb, 10),
          drawn::Side({1050, 473}, {1000, 447}, 5)},
         false},
    };
    for (const Case& c : cases) {
        LineFitList pieces;
        for (const std::vector<Point>& piece : c.pieces) {
            // The stroke is passed as a pointer and a count. The points belong to the case table,
            // which outlives both the list and the fit.
            pieces.AddStroke({piece.data(), static_cast<int>(piece.size())});
        }
        ArrowHead head;
        const double error = head.Fit(pieces);
        EXPECT_LT(error, 0.01) << c.name;
        EXPECT_EQ(head.closed, c.closed) << c.name;
        // Open, the tip is where the barb lines meet; closed, the corners in
        // the order the sides come (the arrow fit moves the tip forward later).
        const Point2d expectedTip = c.closed ? kUpperBarb : kTip;
        EXPECT_NEAR(head.tip.x, expectedTip.x, 1.0) << c.name;
        EXPECT_NEAR(head.tip.y, expectedTip.y, 1.0) << c.name;
    }
    // A single line has no second barb to meet, so neither an open nor a closed head can be built
    // from it and the fit must reject.
    LineFitList single;
    const std::vector<Point> one = drawn::Side(kTip, kUpperBarb, 10);
    single.AddStroke({one.data(), static_cast<int>(one.size())});
    ArrowHead head;
    EXPECT_EQ(head.Fit(single), RecognizedShape::kRejected);
}

TEST_F(ArrowFit, RejectsInkThatIsNoArrow)
{
    struct Case {
        const char* name;
        Strokes strokes;
    };
    // In the third case the barbs end at x = 400, which is 700 units behind the tip on a shaft of
    // 1000. That is 70%, well past the limit. The dots case covers both a one-point stroke and a
    // stroke that repeats one point.
    const Case cases[] = {
        // Too thin across its axis: span / length below 0.022.
        {"a single straight stroke", {drawn::Side(kTail, kTip, 50)}},
        // Two pieces only, and neither is a shaft.
        {"a V with no shaft", {drawn::Side({100, 100}, {500, 600}, 30), drawn::Side({500, 600}, {900, 100}, 30)}},
        // Barbs reaching back past 45% of the shaft.
        {"barbs far behind the tip",
         {drawn::Side(kTail, kTip, 50), drawn::Side(kTip, {400, 350}, 30), drawn::Side(kTip, {400, 650}, 30)}},
        {"only dots", {{{5, 5}}, {{9, 9}, {9, 9}}}},
        {"no strokes", {}},
    };
    for (const Case& c : cases) {
        Draw(c.strokes);
        // Fit is called directly, so the check is for rejection itself and not merely for a low
        // place in the ranking.
        EXPECT_EQ(arrow().Fit(core, kInfinity), RecognizedShape::kRejected) << c.name;
    }
}

TEST_F(ArrowFit, BackwardHeadIsNotAnArrow)
{
    // The barbs point away from the tail: the head turns half a turn from the
    // shaft, and that alignment penalty alone keeps the arrow below the drawing.
    Draw({drawn::Side(kTail, kTip, 50), drawn::Side(kTip, {1250, 420}, 10), drawn::Side(kTip, {1250, 580}, 10)});
    // A half turn is pi, so the bound is twice its square, about 19.7. The head is well formed
    // apart from its direction, which is why the arrow is not rejected outright but ends up ranked
    // below the drawing.
    EXPECT_GT(arrow().Fit(core, kInfinity), 2.0 * kPi * kPi);
    EXPECT_EQ(Best(), "drawing");
}

TEST_F(ArrowFit, DotStrokesWidenTheSpanAcrossTheAxis)
{
    // The extremes across the axis take every stroke the recogniser holds, dots
    // included: a dot 900 units off the shaft makes the ink too wide.
    Strokes strokes = OpenArrow();
    // The same ink is split without the dot first. This shows that the shaft and head are
    // acceptable, so the failure further down can come only from the added dot.
    Draw(strokes);
    LineFitGroup shaft;
    LineFitList head;
    EXPECT_TRUE(SplitShaftAndHead(core, shaft, head));
    EXPECT_EQ(shaft.Strokes().size(), 1u);
    EXPECT_EQ(head.Size(), 2);

    strokes.push_back({{600, 1400}});
    Draw(strokes);
    // Fresh containers keep the pieces found by the first split out of the second.
    LineFitGroup shaftWithDot;
    LineFitList headWithDot;
    EXPECT_FALSE(SplitShaftAndHead(core, shaftWithDot, headWithDot));
    EXPECT_EQ(arrow().Fit(core, kInfinity), RecognizedShape::kRejected);
}

TEST_F(ArrowFit, DegenerateInkGivesNoRankedArrow)
{
    // Ink whose fits would meet coincident points or zero lengths: whatever the
    // fit's arithmetic gives (rejection, infinity or NaN), the recogniser ranks
    // no arrow and stores no NaN score.
    struct Case {
        const char* name;
        Strokes strokes;
    };
    const Case cases[] = {
        {"one barb drawn twice", {drawn::Side(kTail, kTip, 50), drawn::Side(kTip, kUpperBarb, 10),
                                  drawn::Side(kTip, kUpperBarb, 10)}},
        {"barbs on one line through the tip",
         {drawn::Side(kTail, kTip, 50), drawn::Side(kTip, {1000, 400}, 10), drawn::Side({1000, 400}, {900, 300}, 10)}},
    };
    for (const Case& c : cases) {
        Draw(c.strokes);
        // A full recognition is run here, because the rule concerns the score stored in the model.
        // In the first case the barb lines coincide, and in the second both lie on the line
        // through (1100, 500), (1000, 400) and (900, 300), so neither pair of lines has a single
        // meeting point.
        core.Recognize(12);
        for (const int index : {core.FindKind("arrow"), core.FindKind("curlarrow")}) {
            const double score = core.Model(index).Score();
            EXPECT_FALSE(std::isnan(score)) << c.name;
            EXPECT_LT(score, 0.5) << c.name;
        }
    }

    // Near the edges of the int range an arrow is still an arrow.
    Draw({drawn::Side({-2147483000.0, 0}, {2147483000.0, 0}, 50),
          drawn::Side({2147483000.0, 0}, {2000000000.0, -90000000}, 10),
          drawn::Side({2147483000.0, 0}, {2000000000.0, 90000000}, 10)});
    // The shaft is 4294966000 units long, about twice the largest int. Taking coordinate
    // differences in int would overflow, so the fit must widen to double before subtracting.
    EXPECT_EQ(Best(), "arrow");
    EXPECT_NEAR(arrow().head.tip.x, 2147483000.0, 1.0);
}

// ---- The curl arrow ----

TEST(CurlArrowDefaults, ParametersTextAndGeometry)
{
    CurlArrowShape curl;
    // The arc takes seven values: centre, two half axes, tilt, start and end. The head's seven
    // follow in the same order as for the straight arrow, which makes fourteen in all.
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{0, 0, 1, 1, 0, 0, kPi, 0, 0, -1, 1, 1, 1, 0}));
    EXPECT_EQ(curl.StrokeCount(), 3);
    EXPECT_EQ(curl.Center(), (Point2d{0, 0}));
    EXPECT_TRUE(curl.IsValid());
    EXPECT_EQ(Written(curl), "curlarrow 0 0 0 1 1 0 0 3.14159 0 0 -1 1 1 1 0");
    // The arc's box (the lower half of the unit circle) widened by the head.
    EXPECT_EQ(curl.BoundingBox(), (Box2d{-1, 0, 1, 1}));
    // The lowest point of the arc, (0, 1), is 2 units away, which gives 4. The barb ends at (-1,
    // 1) and (1, 1) would give 1 + 4 = 5.
    EXPECT_NEAR(curl.SquaredDistance({0, 3}), 4.0, 1e-9);

    curl.SetParams({1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10});  // 13 values: unchanged
    EXPECT_EQ(ParamsOf(curl), ParamsOf(CurlArrowShape{}));
    curl.SetParams({1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10, 2});
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{1, 2, 3, 4, 0.5, 0.1, 1.1, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_EQ(curl.StrokeCount(), 4);
    curl.Translate({1, 1});
    // Only positions move: the arc's centre and the three head points. The half axes, tilt and
    // parameter range have no position and stay as they were.
    EXPECT_EQ(ParamsOf(curl), (ShapeParams{2, 3, 3, 4, 0.5, 0.1, 1.1, 6, 7, 8, 9, 10, 11, 1}));
    curl.arc.end = curl.arc.start;
    EXPECT_FALSE(curl.IsValid());
}

TEST(CurlArrowText, RoundTripAndShortReadChangesNothing)
{
    CurlArrowShape curl;
    curl.SetParams({10, 20, 30, 15, 0.25, -1, 2, 5, 6, 7, 8, 9, 10, 1});
    const std::string text = Written(curl);
    EXPECT_EQ(text, "curlarrow 0 10 20 30 15 0.25 -1 2 5 6 7 8 9 10 1");
    std::istringstream in(text.substr(10));
    ImbueClassic(in);
    CurlArrowShape read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    // Each value has at most six significant digits, so here the text form loses nothing and the
    // comparison can be exact.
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
        // Shifting by 0.5 puts the centroid at (0.5, 2/3). Its squared distance is 0.69 to the
        // start (1, 0) and 2.69 to the end (-1, 0), so the head counts as being at the start. A
        // tie goes to the end.
        curl.head.Translate(c.headShift);
        EXPECT_EQ(curl.HeadAtStart(), c.headAtStart) << c.name;
        RecordingWriter writer;
        curl.Export(writer);
        // Both size classes are 0, since the barbs are 2 apart and the tip is 1 from their
        // midpoint. Moving the head changes neither, so the final flag is the only argument that
        // differs between cases.
        EXPECT_EQ(writer.calls, (std::vector<std::string>{Call(
                                    "WriteCurlArrow", {Number(0), Number(0), Number(1), Number(1), Number(0), Number(0),
                                                       Number(kPi), Integer(0), Integer(0), Bool(false),
                                                       Bool(c.headAtStart)})}))
            << c.name;
    }

    CurlArrowShape curl;
    RecordingCanvas canvas;
    curl.Draw(canvas);
    const PointF head[] = {{-1, 1}, {0, 0}, {1, 1}};
    EXPECT_EQ(canvas.calls,
              (std::vector<std::string>{Call("DrawArc", {Number(0), Number(0), Number(1), Number(1), Number(0), Number(0),
                                                         Number(static_cast<float>(kPi))}),
                                        Call("DrawLines", {Points(head, 3), Integer(3)})}));
}

TEST(CurlArrowLimits, SweepAndAxisRatioBoundsAreInclusive)
{
    struct Case {
        double sweep;
        double a;
        double b;
        bool accepted;
    };
    // The sweep may run from 0.5 to 5.2, and b / a must be at least 0.15. The case a = 1, b = 10
    // shows that the ratio is not smaller over larger, which would be 0.1 and fail. A NaN sweep
    // must be refused, although every ordering comparison with NaN is false.
    const Case cases[] = {
        {0.5, 10, 10, true},   {0.49, 10, 10, false}, {5.2, 10, 10, true}, {5.21, 10, 10, false},
        {2.0, 10, 1.5, true},  {2.0, 10, 1.49, false}, {2.0, 1, 10, true}, {std::nan(""), 10, 10, false},
    };
    for (const Case& c : cases) {
        ArcShape arc;
        // Starting at 1.0 and not 0 makes the end differ from the sweep, so a limit applied to the
        // end by mistake would show: a sweep of 5.2 ends at 6.2.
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
    // The derivative of the tilted ellipse at the end parameter gives the direction of travel
    // there. For a = b = 300 ending at pi, the tip is (700, 1000) and the direction is (0, -1).
    // With a head size of 60, the point behind the tip is (700, 1060) and the barbs end 36 units
    // to either side, at x = 736 and x = 664.
    double dx = -a * std::sin(to) * std::cos(angle) - b * std::cos(to) * std::sin(angle);
    double dy = -a * std::sin(to) * std::sin(angle) + b * std::cos(to) * std::cos(angle);
    const double length = std::hypot(dx, dy);
    dx /= length;
    dy /= length;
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
        // The rejected cases lie just outside one limit each, apart from the straight arrow: 5.4
        // exceeds the sweep limit of 5.2, and 60 / 600 = 0.1 is below the axis ratio of 0.15,
        // while 120 / 600 = 0.2 passes.
        const double error = curl().Fit(core, kInfinity);
        if (c.accepted) {
            EXPECT_LT(error, 0.5) << c.name;
            EXPECT_FALSE(curl().HeadAtStart()) << c.name;  // the head follows the arc
        } else {
            EXPECT_EQ(error, RecognizedShape::kRejected) << c.name;
        }
    }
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
    // The list holds indices into the points, in stroke order. The corner at 4 comes in along the
    // x axis and leaves by (10, 5), a turn of about 27 degrees, which is too gentle to keep.
    std::vector<int> kept{0, 3, 4, 6};
    KeepSharpCorners(kept, {points.data(), static_cast<int>(points.size())});
    EXPECT_EQ(kept, (std::vector<int>{0, 3, 6}));
}

TEST(CurlSplit, TurningAngleIsSignedAtTheMiddlePoint)
{
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {10, 10}), kPi / 2);
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {10, -10}), -kPi / 2);
    EXPECT_DOUBLE_EQ(TurningAngle({0, 0}, {10, 0}, {20, 0}), 0.0);
    // The step between these points is 4294967294, too large for int, so the differences must be
    // taken in a wider type. An exact reversal counts as plus pi.
    EXPECT_DOUBLE_EQ(TurningAngle({-2147483647, 0}, {2147483647, 0}, {-2147483647, 0}), kPi);
}

TEST(CurlSplit, HeadPiecesOnEitherSideOfTheArc)
{
    const std::list<std::vector<Point>> strokes = [] {
        // One stroke: the arc, then one barb drawn on from the tip; the other barb apart.
        const Strokes curl = CurlArrow(300, 300, 0, 0, kPi, 60);
        std::vector<Point> first = curl[0];
        // The barb's first point is skipped because it is the tip, which already ends the arc.
        // Keeping it would put the same point in the stroke twice.
        first.insert(first.end(), curl[1].begin() + 1, curl[1].end());
        return std::list<std::vector<Point>>{first, curl[2]};
    }();
    std::vector<PointArray> arcRuns;
    LineFitList head;
    ASSERT_TRUE(SplitCurlAndHead(strokes, arcRuns, head, 0.03 * 600));
    ASSERT_EQ(arcRuns.size(), 1u);
    // The run points into the stroke itself and is no copy, so the strokes have to outlive it.
    EXPECT_EQ(arcRuns[0].points, strokes.front().data());
    EXPECT_EQ(arcRuns[0].count, 81);  // up to the tip
    // One piece is the barb at the end of the first stroke, the other is the separate second
    // stroke.
    EXPECT_EQ(head.Size(), 2);

    // The same stroke reversed: the barb comes first and the arc after it.
    std::list<std::vector<Point>> reversed{strokes.front(), strokes.back()};
    std::reverse(reversed.front().begin(), reversed.front().end());
    // A zig-zag head before the arc (barb, tip, barb, tip) puts the longest
    // piece late enough to count as the head drawn first.
    std::vector<Point>& stroke = reversed.front();
    // Index 10 of the reversed stroke is the tip, because the barb now comes first and takes ten
    // steps to reach it. The zig goes from there to the far end of the other barb, and the zag
    // returns to the tip.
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
    // Only the end of the run is checked: with the head drawn first, the arc must reach the last
    // point of the stroke. The three head pieces are the barb, the zig and the zag.
    EXPECT_EQ(arcRuns[0].points + arcRuns[0].count, oneStroke.front().data() + oneStroke.front().size());
    EXPECT_EQ(firstHead.Size(), 3);
}

}  // namespace
