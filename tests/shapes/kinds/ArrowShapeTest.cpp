#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shapes/kinds/DrawnArrows.h"
#include "tests/shapes/ShapeValues.h"
#include "ink/text/NumberText.h"
#include "shapes/fits/ArrowHead.h"
#include "shapes/fits/ShaftHeadSplit.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using namespace call_format;
using shape_values::ParamsOf;
using shape_values::Written;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

TEST(ArrowDefaults, ParametersTextAndGeometry)
{
    ArrowShape arrow;
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{0, 2, 0, 0, 0, 0, -1, 1, 1, 1, 0}));
    EXPECT_EQ(arrow.StrokeCount(), 3);
    EXPECT_EQ(arrow.Center(), (Point2d{0, 1}));
    EXPECT_TRUE(arrow.IsValid());
    EXPECT_EQ(Written(arrow), "arrow 0 0 2 0 0 0 0 -1 1 1 1 0");
    EXPECT_EQ(arrow.BoundingBox(), (Box2d{-1, 0, 1, 2}));
    EXPECT_EQ(arrow.SquaredDistance({3, 1}), 4.0);  // to the end of the barb tip-barb2
    EXPECT_EQ(arrow.SquaredDistance({-0.5, 1.5}), 0.25);  // to the shaft

    arrow.head.closed = true;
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
    arrow.SetParams({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -0.5, 99});
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
    EXPECT_TRUE(arrow.head.closed);

    arrow.Translate({10, -1});
    EXPECT_EQ(ParamsOf(arrow), (ShapeParams{11, 1, 13, 3, 15, 5, 17, 7, 19, 9, 1}));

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
    EXPECT_EQ(text, "arrow 0 100.5 200 1.23457e+06 4 5 6 7 8 9 10 1");

    std::istringstream in(text.substr(6));
    ImbueClassic(in);
    ArrowShape read;
    read.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(ParamsOf(read), (ShapeParams{100.5, 200, 1.23457e6, 4, 5, 6, 7, 8, 9, 10, 1}));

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

TEST_F(ArrowFit, TwoStrokeOpenHeadHasItsTipWhereTheBarbLinesMeet)
{
    Draw(OpenArrow());
    EXPECT_EQ(Best(), "arrow");
    EXPECT_GT(arrow().Score(), 0.99);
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
        EXPECT_EQ(arrow().Fit(core, kInfinity), RecognizedShape::kRejected) << c.name;
    }
}

TEST_F(ArrowFit, BackwardHeadIsNotAnArrow)
{
    // The barbs point away from the tail: the head turns half a turn from the
    // shaft, and that alignment penalty alone keeps the arrow below the drawing.
    Draw({drawn::Side(kTail, kTip, 50), drawn::Side(kTip, {1250, 420}, 10), drawn::Side(kTip, {1250, 580}, 10)});
    EXPECT_GT(arrow().Fit(core, kInfinity), 2.0 * kPi * kPi);
    EXPECT_EQ(Best(), "drawing");
}

TEST_F(ArrowFit, DotStrokesWidenTheSpanAcrossTheAxis)
{
    // The extremes across the axis take every stroke the recogniser holds, dots
    // included: a dot 900 units off the shaft makes the ink too wide.
    Strokes strokes = OpenArrow();
    Draw(strokes);
    LineFitGroup shaft;
    LineFitList head;
    EXPECT_TRUE(SplitShaftAndHead(core, shaft, head));
    EXPECT_EQ(shaft.Strokes().size(), 1u);
    EXPECT_EQ(head.Size(), 2);

    strokes.push_back({{600, 1400}});
    Draw(strokes);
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
    EXPECT_EQ(Best(), "arrow");
    EXPECT_NEAR(arrow().head.tip.x, 2147483000.0, 1.0);
}

}  // namespace
