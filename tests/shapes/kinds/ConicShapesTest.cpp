/*
 * Checks the arc, ellipse and circle shapes, together with the resampling and sampling steps used
 * in fitting them. The recognition tests feed drawn curves to a fresh core and compare the three
 * models, whose results are linked: the ellipse is taken from the fitted arc and the circle from
 * the ellipse, so a change to the arc fit reaches all three. The other tests set parameters
 * directly and compare boxes, distances, text and output calls with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <vector>

#include "tests/shapes/DrawnCurves.h"
#include "ink/text/NumberText.h"
#include "shapes/kinds/ArcShape.h"
#include "shapes/kinds/CircleShape.h"
#include "shapes/kinds/EllipseShape.h"
#include "shapes/ShapeRecognizerCore.h"
#include "shapes/StrokeResampling.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

void Feed(ShapeRecognizerCore& core, const std::vector<std::vector<Point>>& strokes)
{
    for (const std::vector<Point>& stroke : strokes) {
        for (const Point& p : stroke) {
            core.AddPoint(p.x, p.y);
        }
        // Ending the stroke after its last point keeps the next stroke's points from being joined
        // to it.
        core.EndStroke();
    }
}

struct ConicResult {
    ArcShape arc;
    EllipseShape ellipse;
    CircleShape circle;
};

ConicResult Recognize(const std::vector<std::vector<Point>>& strokes)
{
    ShapeRecognizerCore core;
    Feed(core, strokes);
    core.Recognize(12);
    // The models belong to the local core and are gone when the function returns, so the result
    // holds copies. Each cast names the concrete class, so the copy keeps the fields of that kind.
    return {static_cast<const ArcShape&>(core.Model(core.FindKind("arc"))),
            static_cast<const EllipseShape&>(core.Model(core.FindKind("ellipse"))),
            static_cast<const CircleShape&>(core.Model(core.FindKind("circle")))};
}

TEST(ConicFits, ClosedCircleRanksCircleOverEllipseOverArc)
{
    const ConicResult r = Recognize({drawn::EllipseStroke(300, 200, 100, 100, 0, 200)});
    // A closed curve gets the exact range 0 to 2 pi, not one measured from its points, so both
    // ends can be compared without a tolerance.
    EXPECT_EQ(r.arc.start, 0.0);
    EXPECT_EQ(r.arc.end, kTwoPi);
    EXPECT_NEAR(r.arc.ellipse.cx, 300, 0.5);
    EXPECT_NEAR(r.arc.ellipse.cy, 200, 0.5);
    EXPECT_EQ(r.ellipse.a, r.arc.ellipse.a);
    EXPECT_EQ(r.ellipse.b, r.arc.ellipse.b);
    EXPECT_EQ(r.circle.r, (r.ellipse.a + r.ellipse.b) / 2.0);
    EXPECT_NEAR(r.circle.r, 100, 0.5);
    EXPECT_GT(r.circle.Score(), r.ellipse.Score());
    EXPECT_GT(r.ellipse.Score(), r.arc.Score());
    EXPECT_GT(r.arc.Score(), 0.9);
}

TEST(ConicFits, HalfCircleIsAnArcOnly)
{
    const ConicResult r = Recognize({drawn::EllipseStroke(300, 200, 100, 100, 0, 100, 0, kPi)});
    EXPECT_NEAR(r.arc.end - r.arc.start, kPi, 0.05);
    EXPECT_GT(r.arc.Score(), 0.5);
    // A rejected fit has an error of 1e6 and scores 1 / (error + 1). The arc covers only half a
    // turn here, so the ellipse built from it is rejected.
    EXPECT_NEAR(r.ellipse.Score(), 1.0 / (1e6 + 1.0), 1e-12);
    EXPECT_LT(r.circle.Score(), 2e-6);
}

TEST(ConicFits, EllipseWithHalfAxisRatioIsNoCircle)
{
    const ConicResult r = Recognize({drawn::EllipseStroke(300, 200, 120, 60, 0.3, 200)});
    EXPECT_NEAR(r.arc.ellipse.b / r.arc.ellipse.a, 0.5, 0.01);
    // With b / a = 0.5 the circle is rejected outright, while the ellipse still scores above the
    // arc it came from.
    EXPECT_NEAR(r.circle.Score(), 1.0 / (1e6 + 1.0), 1e-12);
    EXPECT_GT(r.ellipse.Score(), r.arc.Score());
}

TEST(ConicFits, FlatEllipseCarriesTheThinnessPenalty)
{
    const std::vector<Point> stroke = drawn::EllipseStroke(500, 500, 400, 40, 0, 400);
    const std::vector<PointArray> strokes{PointArray{stroke.data(), static_cast<int>(stroke.size())}};
    ArcShape arc;
    const double error = arc.FitToStrokes(strokes, 1e10, 500, 500);
    ASSERT_NEAR(arc.ellipse.b / arc.ellipse.a, 0.1, 0.005);
    // With half axes 400 and 40 the ratio is 0.1, so the penalty is 200 * (0.2 - 0.1)^2 = 2. It is
    // calculated from the fitted ratio because the fit only comes close to 0.1.
    const double penalty = 200 * std::pow(0.2 - arc.ellipse.b / arc.ellipse.a, 2);
    EXPECT_NEAR(penalty, 2.0, 0.2);
    EXPECT_GE(error, penalty);
    // Below the penalty the fit gives up before sampling.
    EXPECT_EQ(arc.FitToStrokes(strokes, penalty - 0.01, 500, 500), RecognizedShape::kRejected);
}

TEST(ConicFits, DotStrokesAreNotPartOfTheArc)
{
    const std::vector<Point> circle = drawn::EllipseStroke(300, 200, 100, 100, 0, 200);
    const ConicResult alone = Recognize({circle});
    const ConicResult withDot = Recognize({circle, {{900, 900}}, {{-500, 40}, {-500, 40}}});
    // The results must match exactly, with no tolerance, so the far-off dots may not enter the
    // arithmetic at all. One dot is a single point and the other repeats its point.
    EXPECT_EQ(withDot.arc.ellipse.cx, alone.arc.ellipse.cx);
    EXPECT_EQ(withDot.arc.Score(), alone.arc.Score());
    EXPECT_EQ(withDot.circle.Score(), alone.circle.Score());
}

TEST(ConicFits, NoInkRejectsEveryConic)
{
    const ConicResult r = Recognize({{{5, 5}}});
    const double rejected = 1.0 / (1e6 + 1.0);
    EXPECT_EQ(r.arc.Score(), rejected);
    EXPECT_EQ(r.ellipse.Score(), rejected);  // the default arc covers only pi
}

TEST(ConicFits, SwitchedOffArcGivesTheEllipseAndCircleScoreZero)
{
    ShapeRecognizerCore core;
    Feed(core, {drawn::EllipseStroke(300, 200, 100, 100, 0, 200)});
    core.Recognize(12);
    const int arc = core.FindKind("arc");
    const int ellipse = core.FindKind("ellipse");
    const int circle = core.FindKind("circle");
    // Confirms that the first run gave the ellipse a high score. Without this, the zeros below
    // could come from ink that never fitted.
    ASSERT_GT(core.Model(ellipse).Score(), 0.9);

    // The arc keeps its full range from the first run but is not fitted again.
    core.Model(arc).SetWeight(0.0);
    core.Recognize(12);
    EXPECT_EQ(core.Model(arc).Score(), 0.0);
    EXPECT_EQ(core.Model(ellipse).Score(), 0.0);
    EXPECT_EQ(core.Model(circle).Score(), 0.0);
    // A zero score is not enough: neither shape may appear in the ranking, even in last place.
    for (const int ranked : core.Ranking()) {
        EXPECT_NE(ranked, ellipse);
        EXPECT_NE(ranked, circle);
    }
}

TEST(ArcGeometry, ValidityLimits)
{
    struct Case {
        double start, end;
        bool valid;
    };
    // A full turn is 6.283185, so 6.2832 is slightly too long yet accepted, while 6.2833 is not.
    // The limit leaves a little room for rounding. Empty and reversed ranges fail, but a negative
    // start is fine.
    for (const Case& c : {Case{0, 6.2832, true}, Case{0, 6.2833, false}, Case{1, 1, false}, Case{2, 1, false},
                          Case{-0.5, 0.5, true}}) {
        ArcShape arc;
        arc.SetParams({0, 0, 1, 1, 0, c.start, c.end});
        EXPECT_EQ(arc.IsValid(), c.valid) << c.start << " " << c.end;
    }
}

TEST(ArcGeometry, ContainsParameterAcrossTheWrap)
{
    struct Case {
        double start, end, t;
        bool inside;
    };
    // The parameter may differ from the range by whole turns. For the range -0.5 to 0.5, the value
    // 6.0 is the same as 6.0 - 6.283 = -0.283 and lies inside. For 5 to 7, the value 0.5 becomes
    // 6.783 and is inside, while 1.0 becomes 7.283 and is not.
    const Case cases[] = {
        {-0.5, 0.5, 6.0, true},  {-0.5, 0.5, 0.2, true},   {-0.5, 0.5, 1.0, false}, {-0.5, 0.5, -0.2, true},
        {1.0, 2.0, 1.5, true},   {1.0, 2.0, 2.5, false},   {1.0, 2.0, 1.5 + kTwoPi, true},
        {5.0, 7.0, 0.5, true},   {5.0, 7.0, 1.0, false},   {-7.0, -6.0, -6.5 + kTwoPi, true},
        {-1e300, 1.0, 0.5, true},  // countless turns below zero: answers without looping
    };
    for (const Case& c : cases) {
        ArcShape arc;
        arc.start = c.start;
        arc.end = c.end;
        EXPECT_EQ(arc.ContainsParameter(c.t), c.inside) << c.start << " " << c.end << " " << c.t;
    }
}

void ExpectBox(const Box2d& box, double left, double top, double right, double bottom, const char* name)
{
    EXPECT_NEAR(box.left, left, 1e-9) << name;
    EXPECT_NEAR(box.top, top, 1e-9) << name;
    EXPECT_NEAR(box.right, right, 1e-9) << name;
    EXPECT_NEAR(box.bottom, bottom, 1e-9) << name;
}

TEST(ConicGeometry, BoundingBoxes)
{
    EllipseShape unit;
    ExpectBox(unit.BoundingBox(), -1, -1, 1, 1, "default ellipse");
    EllipseShape upright;
    // A quarter turn swaps the extents, so the box reaches 10 sideways and 20 up and down from the
    // centre (50, 60).
    upright.SetParams({50, 60, 20, 10, kPi / 2});
    ExpectBox(upright.BoundingBox(), 40, 40, 60, 80, "a = 20, b = 10 turned a quarter");
    EllipseShape tilted;
    tilted.SetParams({0, 0, 20, 10, kPi / 4});
    // The half width of a tilted ellipse is sqrt(a^2 cos^2 + b^2 sin^2). At 45 degrees both
    // squares are one half, which gives sqrt(250), about 15.8, in both directions.
    const double half = std::sqrt((400.0 + 100.0) / 2.0);
    ExpectBox(tilted.BoundingBox(), -half, -half, half, half, "tilted 45 degrees");
    EllipseShape flat;
    flat.SetParams({5, 5, 0, 0, 0.7});
    ExpectBox(flat.BoundingBox(), 5, 5, 5, 5, "zero axes");

    CircleShape circle;
    circle.SetParams({1, 2, 3});
    ExpectBox(circle.BoundingBox(), -2, -1, 4, 5, "circle");

    struct ArcCase {
        const char* name;
        ShapeParams params;
        double left, top, right, bottom;
    };
    // The box needs both ends and just those extremes that the range passes. From -0.5 to 0.5 the
    // arc passes parameter 0, so its right side is the full 10, but its left side comes from the
    // ends at 10 cos 0.5, about 8.8. In the upright half, parameter pi / 2 lands at (-10, 0), so
    // the box stops at 0 on the right.
    const ArcCase arcs[] = {
        {"lower half (y down)", {0, 0, 10, 10, 0, 0, kPi}, -10, 0, 10, 10},
        {"quarter", {0, 0, 10, 10, 0, 0, kPi / 2}, 0, 0, 10, 10},
        {"across the wrap", {0, 0, 10, 5, 0, -0.5, 0.5}, 10 * std::cos(0.5), -5 * std::sin(0.5), 10, 5 * std::sin(0.5)},
        {"upright half", {0, 0, 20, 10, kPi / 2, 0, kPi}, -10, -20, 0, 20},
        {"zero axes", {3, 4, 0, 0, 0.3, 0, 1}, 3, 4, 3, 4},
    };
    for (const ArcCase& c : arcs) {
        ArcShape arc;
        arc.SetParams(c.params);
        ExpectBox(arc.BoundingBox(), c.left, c.top, c.right, c.bottom, c.name);
    }
}

TEST(ConicGeometry, DistanceContainsAndArea)
{
    CircleShape circle;
    circle.SetParams({0, 0, 10});
    EXPECT_DOUBLE_EQ(circle.SquaredDistance({13, 0}), 9);
    EXPECT_TRUE(circle.Contains({5, 0}));
    // A point exactly on the outline is not inside; the ellipse below follows the same rule at (0,
    // 10).
    EXPECT_FALSE(circle.Contains({10, 0}));
    EXPECT_DOUBLE_EQ(circle.Area(), 100 * kPi);

    EllipseShape unit;
    EXPECT_DOUBLE_EQ(unit.Area(), kPi);
    EllipseShape wide;
    wide.SetParams({0, 0, 20, 10, 0});
    EXPECT_TRUE(wide.Contains({19, 0}));
    EXPECT_FALSE(wide.Contains({0, 10}));
    EXPECT_NEAR(wide.SquaredDistance({30, 0}), 100, 1e-9);  // a chord end lies on the axis
    // The outline is measured as a chain of chords, which run slightly inside the true curve. The
    // distance from the centre therefore comes out near 10 but not exact, hence the wider
    // tolerance.
    EXPECT_NEAR(wide.SquaredDistance({0, 0}), 100, 0.1);
    EXPECT_TRUE(wide.IsValid());
    wide.SetParams({0, 0, 20, 0, 0});
    EXPECT_FALSE(wide.IsValid());

    ArcShape arc;  // the lower half of the unit circle
    arc.SetParams({0, 0, 10, 10, 0, 0, kPi});
    EXPECT_NEAR(arc.SquaredDistance({0, 13}), 9, 1e-9);
    // The point faces the missing half of the circle. Both ends, (10, 0) and (-10, 0), are 10
    // across and 10 down from it, so the square is 200.
    EXPECT_NEAR(arc.SquaredDistance({0, -10}), 200, 1e-9);  // nearest is an end
    EXPECT_FALSE(arc.Contains({0, 5}));
    EXPECT_EQ(arc.Area(), 0.0);
}

TEST(ConicGeometry, ParameterOfInvertsPointAt)
{
    EllipseShape ellipse;
    ellipse.SetParams({10, -5, 30, 12, 0.4});
    // The values stay between -pi and pi, so the parameter returned can be compared directly,
    // without a whole turn between them.
    for (const double t : {-3.0, -1.0, 0.0, 0.5, 2.0, 3.1}) {
        EXPECT_NEAR(ellipse.ParameterOf(ellipse.PointAt(t)), t, 1e-12) << t;
    }
}

TEST(ConicOutput, TextFormsExportAndDrawing)
{
    struct Case {
        std::unique_ptr<RecognizedShape> shape;
        ShapeParams params;
        std::string text;
        std::string exported;
        std::string drawn;
    };
    // The cases are added one at a time because they hold unique pointers, and a braced list of
    // cases would have to copy them.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<EllipseShape>(), {1, 2, 3, 4, 0.5}, "ellipse 0 1 2 3 4 0.5",
                     "WriteEllipse(1, 2, 3, 4, 0.5)", "DrawEllipse(1, 2, 3, 4, 0.5)"});
    cases.push_back(
        {std::make_unique<CircleShape>(), {1, 2, 3}, "circle 0 1 2 3", "WriteCircle(1, 2, 3)", "DrawCircle(1, 2, 3)"});
    // Text and export carry the arc's end, 1.5, but drawing takes the sweep, 1.5 - 0.25 = 1.25.
    cases.push_back({std::make_unique<ArcShape>(), {1, 2, 3, 4, 0.5, 0.25, 1.5}, "arc 0 1 2 3 4 0.5 0.25 1.5",
                     "WriteArc(1, 2, 3, 4, 0.5, 0.25, 1.5)", "DrawArc(1, 2, 3, 4, 0.5, 0.25, 1.25)"});
    for (Case& c : cases) {
        c.shape->SetParams(c.params);
        ShapeParams params;
        c.shape->GetParams(params);
        EXPECT_EQ(params, c.params) << c.text;
        std::ostringstream out;
        c.shape->Write(out);
        EXPECT_EQ(out.str(), c.text);

        std::istringstream in(out.str());
        ImbueClassic(in);
        std::string keyword;
        in >> keyword;
        const std::unique_ptr<Shape> read = c.shape->Clone();
        // Filling the clone with nines first means that the right values afterwards can come only
        // from Read.
        read->SetParams(ShapeParams(c.params.size(), 9.0));
        read->Read(in);
        EXPECT_FALSE(in.fail()) << c.text;
        params.clear();
        read->GetParams(params);
        EXPECT_EQ(params, c.params) << c.text;

        // A bad last value changes nothing.
        std::string truncated = c.text.substr(c.text.find(' ') + 1);
        truncated = truncated.substr(0, truncated.rfind(' ')) + " x";
        std::istringstream bad(truncated);
        ImbueClassic(bad);
        read->SetParams(ShapeParams(c.params.size(), 9.0));
        read->Read(bad);
        EXPECT_TRUE(bad.fail()) << c.text;
        params.clear();
        read->GetParams(params);
        EXPECT_EQ(params, ShapeParams(c.params.size(), 9.0)) << c.text;

        RecordingWriter writer;
        c.shape->Export(writer);
        EXPECT_EQ(writer.calls, std::vector<std::string>{c.exported});
        RecordingCanvas canvas;
        c.shape->Draw(canvas);
        EXPECT_EQ(canvas.calls, std::vector<std::string>{c.drawn});
        EXPECT_EQ(c.shape->StrokeCount(), 1);

        // Moving comes last because it changes the shape that the checks above compare. All three
        // cases start at centre (1, 2), so one expected centre serves them all.
        c.shape->Translate({10, 20});
        EXPECT_EQ(c.shape->Center(), Point2d(11, 22)) << c.text;
    }
}

TEST(StrokeResampling, SamplesAtEvenArcLengths)
{
    const std::vector<Point> stroke{{0, 0}, {10, 0}, {10, 5}};
    const PointArray view{stroke.data(), 3};
    std::vector<Point2d> out;
    ASSERT_TRUE(ResampleStroke(view, out, 4.0));
    // The stroke is 15 long, and the steps run on round the corner: 12 units is 10 along the first
    // side and 2 along the second. The next step, 16, is past the end, and the end point is not
    // added. A step of 5 does include it, as 15 is a multiple.
    EXPECT_EQ(out, (std::vector<Point2d>{{0, 0}, {4, 0}, {8, 0}, {10, 2}}));

    out.clear();
    ASSERT_TRUE(ResampleStroke(view, out, 5.0));
    EXPECT_EQ(out, (std::vector<Point2d>{{0, 0}, {5, 0}, {10, 0}, {10, 5}}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double step : {0.0, -1.0, nan, inf}) {
        out.clear();
        EXPECT_FALSE(ResampleStroke(view, out, step)) << step;
        // An unusable step must be refused before anything is added, so the list stays empty.
        EXPECT_FALSE(ResampleStrokes({view, view}, out, step)) << step;
        EXPECT_TRUE(out.empty()) << step;
    }

    out.clear();
    // Measuring starts afresh with each stroke. Even a step longer than the stroke keeps its first
    // point, and so a one-point stroke gives one sample.
    ASSERT_TRUE(ResampleStrokes({view, PointArray{stroke.data() + 2, 1}}, out, 100.0));
    EXPECT_EQ(out, (std::vector<Point2d>{{0, 0}, {10, 5}}));
}

TEST(StrokeResampling, NearestSumStopsPastItsBound)
{
    const std::vector<Point2d> from{{0, 0}, {0, 3}, {0, 10}};
    const std::vector<Point2d> to{{0, 0}, {0, 1}, {0, 2}};
    EXPECT_DOUBLE_EQ(NearestSquaredDistanceSum(from, to, 3, 1e9), 64 + 1 + 0);
    // Last first: 64 alone passes 50.
    EXPECT_DOUBLE_EQ(NearestSquaredDistanceSum(from, to, 3, 50), 128);
}

TEST(ArcSampling, PointsFromStartToEnd)
{
    ArcShape arc;
    arc.SetParams({0, 0, 10, 10, 0, 0, kPi});
    // Two points are the least that can mark both a start and an end, so smaller counts give an
    // empty list.
    EXPECT_TRUE(arc.Sample(1).empty());
    EXPECT_TRUE(arc.Sample(0).empty());
    const std::vector<Point2d> points = arc.Sample(3);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, 10, 1e-12);
    EXPECT_NEAR(points[1].y, 10, 1e-12);
    EXPECT_NEAR(points[2].x, -10, 1e-12);
}

TEST(ArcSampling, RefineEndsSnapsOnlyWhenStrictlyCloser)
{
    ArcShape arc;
    arc.SetParams({0, 0, 100, 100, 0, 0.3, 2.0});
    // Samples exactly on parameters 1/4 pi and 3/4 pi.
    arc.RefineEnds(arc.ellipse.PointAt(kPi / 4), arc.ellipse.PointAt(3 * kPi / 4), 256);
    EXPECT_NEAR(arc.start, kPi / 4, 1e-12);
    EXPECT_NEAR(arc.end, 3 * kPi / 4, 1e-12);

    // An end that snaps below the start moves up a turn.
    arc.SetParams({0, 0, 100, 100, 0, 2.5, 4.0});
    arc.RefineEnds(arc.ellipse.PointAt(2.5), arc.ellipse.PointAt(-kPi / 2), 256);
    // The start already lies on its target, so no sample can be strictly closer and it keeps its
    // exact value. The end first lands at -pi / 2, below the start, and one turn more makes it 3
    // pi / 2.
    EXPECT_EQ(arc.start, 2.5);
    EXPECT_NEAR(arc.end, 3 * kPi / 2, 1e-12);

    // A range of exactly two turns loses one turn only: a full turn is no
    // more than a full turn.
    arc.SetParams({0, 0, 100, 100, 0, -kPi, 3 * kPi});
    arc.RefineEnds(arc.ellipse.PointAt(-kPi), arc.ellipse.PointAt(3 * kPi), 256);
    // The start moves up a turn while the end stays, leaving a range from pi to 3 pi.
    EXPECT_EQ(arc.start, -kPi + 2 * kPi);
    EXPECT_EQ(arc.end, 3 * kPi);
}

}  // namespace
