/*
 * Pins down how a triangle shape behaves: its geometry, its parameters and text form, what it
 * hands to a writer or canvas, and how it is fitted to drawn ink. The plain tests build a
 * triangle, set its six numbers (x and y of three corners in turn) and compare the results with
 * values worked out by hand. The fitting tests share a fixture whose recognizer core holds both
 * the ink and the model. They feed strokes to the core, call Fit on the model and then read the
 * corners that Fit left there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "tests/shapes/DrawnPolygons.h"
#include "tests/shapes/ShapeValues.h"
#include "ink/text/NumberText.h"
#include "shapes/kinds/TriangleShape.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using namespace call_format;
using shape_values::ParamsOf;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A new triangle has the corners (0,0), (1,0) and (1,1). They enclose 0.5, so Area gives 1.0, and
// the center is the mean of the corners: (0+1+1)/3 and (0+0+1)/3.
TEST(TriangleGeometry, DefaultTriangle)
{
    const TriangleShape triangle;
    EXPECT_EQ(ParamsOf(triangle), (ShapeParams{0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(triangle.Area(), 1.0);  // twice the enclosed area, on the quadrilaterals' scale
    EXPECT_DOUBLE_EQ(triangle.Center().x, 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(triangle.Center().y, 1.0 / 3.0);
    EXPECT_EQ(triangle.BoundingBox(), (Box2d{0, 0, 1, 1}));
    EXPECT_TRUE(triangle.IsValid());
    EXPECT_EQ(triangle.StrokeCount(), 3);
}

TEST(TriangleGeometry, ContainsValidityAndDistance)
{
    struct Case {
        const char* name;
        ShapeParams corners;
        Point2d probe;
        bool contains;
        bool valid;
    };
    // The slanted side of the first triangle is the line x + y = 6, so (1,1) is inside and (4,4),
    // with a sum of 8, is outside. A point exactly on a side does not count as contained. With all
    // corners on one line the triangle is still valid and contains (-5,-5), which is on that line
    // but beyond the corners; two equal corners make it invalid.
    const Case cases[] = {
        {"inside", {0, 0, 6, 0, 0, 6}, {1, 1}, true, true},
        {"inside, other winding", {0, 0, 0, 6, 6, 0}, {1, 1}, true, true},
        {"on a side", {0, 0, 6, 0, 0, 6}, {3, 0}, false, true},
        {"outside", {0, 0, 6, 0, 0, 6}, {4, 4}, false, true},
        {"corners on one line, point on it", {0, 0, 1, 1, 2, 2}, {-5, -5}, true, true},
        {"two equal corners", {0, 0, 6, 0, 0, 0}, {9, 9}, false, false},
    };
    for (const Case& c : cases) {
        TriangleShape triangle;
        triangle.SetParams(c.corners);
        EXPECT_EQ(triangle.Contains(c.probe), c.contains) << c.name;
        EXPECT_EQ(triangle.IsValid(), c.valid) << c.name;
    }

    TriangleShape triangle;
    triangle.SetParams({0, 0, 6, 0, 0, 6});
    // The distance is to the outline, so a point inside does not give zero: (1,2) is 1 from the
    // side x = 0. From (6,6) the nearest point is (3,3) on the slanted side, which gives 9 + 9 =
    // 18.
    EXPECT_EQ(triangle.SquaredDistance({1, 2}), 1.0);
    EXPECT_EQ(triangle.SquaredDistance({6, 6}), 18.0);
    triangle.Translate({1, -1});
    EXPECT_EQ(ParamsOf(triangle), (ShapeParams{1, -1, 7, -1, 1, 5}));
}

TEST(TriangleParams, NeedSixValues)
{
    TriangleShape triangle;
    // Five values are too few and leave the default corners as they were; none of the five is
    // taken over. Of seven values the first six are used and the last is ignored.
    triangle.SetParams({1, 2, 3, 4, 5});
    EXPECT_EQ(ParamsOf(triangle), (ShapeParams{0, 0, 1, 0, 1, 1}));
    triangle.SetParams({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ParamsOf(triangle), (ShapeParams{1, 2, 3, 4, 5, 6}));
}

TEST(TriangleText, RoundTripAndShortRead)
{
    TriangleShape triangle;
    triangle.SetParams({0.5, 1, 2, 3, 4, 1234567});
    std::ostringstream out;
    triangle.Write(out);
    // The text is the kind, the score and the six parameters. Numbers keep six significant digits,
    // so 1234567 comes out rounded and would not survive a round trip exactly.
    EXPECT_EQ(out.str(), "triangle 0 0.5 1 2 3 4 1.23457e+06");

    // Read starts at the score: the kind word that Write puts first is not part of its input.
    std::istringstream good("0.75 1 2 3 4 5 6");
    ImbueClassic(good);
    TriangleShape read;
    read.Read(good);
    ASSERT_FALSE(good.fail());
    EXPECT_EQ(read.Score(), 0.75);
    EXPECT_EQ(ParamsOf(read), (ShapeParams{1, 2, 3, 4, 5, 6}));

    // One number is missing here. The stream must fail and the shape must keep its old state as a
    // whole, including the score, although 0.75 itself could be read.
    std::istringstream shortText("0.75 1 2 3 4 5");
    ImbueClassic(shortText);
    TriangleShape unchanged;
    unchanged.Read(shortText);
    EXPECT_TRUE(shortText.fail());
    EXPECT_EQ(unchanged.Score(), 0.0);
    EXPECT_EQ(ParamsOf(unchanged), (ShapeParams{0, 0, 1, 0, 1, 1}));
}

TEST(TriangleOutput, ExportsTheCornersAndDrawsOnePolygon)
{
    TriangleShape triangle;
    triangle.SetParams({0, 0, 4, 0.5, 2, 3});
    RecordingWriter writer;
    triangle.Export(writer);
    EXPECT_EQ(writer.calls, (std::vector<std::string>{Call(
                                "WriteTriangle", {Number(0), Number(0), Number(4), Number(0.5), Number(2), Number(3)})}));
    RecordingCanvas canvas;
    triangle.Draw(canvas);
    const PointF polygon[] = {{0, 0}, {4, 0.5f}, {2, 3}};
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{Call("DrawPolygon", {Points(polygon, 3), Integer(3)})}));
}

class TriangleFit : public ::testing::Test {
protected:
    ShapeRecognizerCore core{drawn::Models<TriangleShape>()};
    // The cast is unchecked and relies on model 1 of the core being the TriangleShape that the
    // fixture asked for.
    TriangleShape& triangle() { return static_cast<TriangleShape&>(core.Model(1)); }
};

const std::vector<Point2d> kCorners{{1000, 1000}, {3000, 1200}, {1800, 2800}};

TEST_F(TriangleFit, OneStrokeFromACornerGivesTheThreeCorners)
{
    drawn::Feed(core, {drawn::ClosedStroke(kCorners, 30)});
    EXPECT_LT(triangle().Fit(core, kInfinity), 0.01);
    // Each fitted corner is compared with the nearest drawn one, so the test does not depend on
    // the corner Fit starts with. The tolerance of 2 is small against sides about 2000 long.
    for (const Point2d& corner : triangle().Corners()) {
        double nearest = kInfinity;
        for (const Point2d& expected : kCorners) {
            nearest = std::min(nearest, std::sqrt(SquaredDistance2d(corner, expected)));
        }
        EXPECT_LT(nearest, 2.0);
    }
    core.Recognize(1);
    EXPECT_EQ(core.Ranking(), (std::vector<int>{1}));
}

TEST_F(TriangleFit, RejectsInkThatGivesNoThreeCorners)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point>> strokes;
    };
    // Two lines meet in one point only, and the sides at y = 0 and y = 800 never meet, so neither
    // case can yield three corners. Dots, whether one point or a repeated one, have no direction
    // to make a side from.
    const Case cases[] = {
        {"two straight strokes", {drawn::Side({0, 0}, {1000, 0}, 10), drawn::Side({0, 0}, {300, 900}, 10)}},
        {"two of the sides parallel",
         {drawn::Side({0, 0}, {1000, 0}, 10), drawn::Side({1000, 0}, {1000, 800}, 10),
          drawn::Side({1000, 800}, {0, 800}, 10)}},
        {"only dots", {{{5, 5}}, {{9, 9}, {9, 9}}}},
        {"no strokes", {}},
    };
    for (const Case& c : cases) {
        // The core is shared by all cases, so the ink of the previous case has to go before new
        // strokes are fed.
        core.Clear();
        drawn::Feed(core, c.strokes);
        EXPECT_EQ(triangle().Fit(core, kInfinity), RecognizedShape::kRejected) << c.name;
    }
}

TEST_F(TriangleFit, OverTheBoundReturnsTheRunningSum)
{
    // Sides that stop short of the corners leave gaps, so every side has an error.
    drawn::Feed(core, {drawn::Side({1100, 1000}, {2900, 1000}, 20), drawn::Side({2950, 1100}, {2050, 2700}, 20),
                       drawn::Side({1950, 2700}, {1050, 1100}, 20)});
    const double fullError = triangle().Fit(core, kInfinity);
    // Makes sure there is a real error to split; with a sum near zero the comparisons below would
    // say nothing.
    ASSERT_GT(fullError, 0.001);
    const double stopped = triangle().Fit(core, 0.0);
    EXPECT_GT(stopped, 0.0);
    EXPECT_LT(stopped, fullError);  // the first side's third only
    // A bound equal to the full error does not stop the fit: only a sum above the bound does.
    EXPECT_EQ(triangle().Fit(core, fullError), fullError);
}

TEST_F(TriangleFit, DotStrokesAmongTheStrokesChangeNothing)
{
    const std::vector<Point> stroke = drawn::ClosedStroke(kCorners, 30);
    drawn::Feed(core, {stroke});
    const double error = triangle().Fit(core, kInfinity);
    // Kept before the ink is replaced, because the second Fit works on the same model.
    const TriangleShape::Corners3 corners = triangle().Corners();

    core.Clear();
    drawn::Feed(core, {{{2000, 2000}}, stroke, {{1500, 1500}, {1500, 1500}, {1500, 1500}}});
    // Compared exactly, not within a tolerance: the dots before and after the stroke must not
    // enter the calculation at all.
    EXPECT_EQ(triangle().Fit(core, kInfinity), error);
    EXPECT_EQ(triangle().Corners(), corners);
}

}  // namespace
