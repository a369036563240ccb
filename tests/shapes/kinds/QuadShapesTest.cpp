/*
 * Checks the parallelogram, rectangle and diamond shapes as plain corner lists first, then as fits
 * to drawn ink. The early tests set eight corner values and read back area, distance, text, and
 * the calls made on a recording writer or canvas. The QuadFits tests share a core whose model list
 * starts with a triangle; they feed it strokes and either rank the models or call one model's fit
 * directly. The rectangle and diamond fits start from the score and corners held by the core's
 * parallelogram model, so a parallelogram result has to be in place before them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "tests/shapes/DrawnPolygons.h"
#include "tests/shapes/ShapeValues.h"
#include "ink/text/NumberText.h"
#include "shapes/kinds/DiamondShape.h"
#include "shapes/kinds/ParallelogramShape.h"
#include "shapes/kinds/RectangleShape.h"
#include "shapes/kinds/TriangleShape.h"
#include "testing/ink/CallFormat.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using namespace call_format;
using shape_values::ParamsOf;
using shape_values::Written;

// Used as the error bound of a fit when the full error is wanted, and as the start value of a
// minimum search.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(QuadShapeGeometry, DefaultUnitSquare)
{
    const ParallelogramShape square;
    EXPECT_EQ(ParamsOf(square), (ShapeParams{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(square.Area(), 2.0);  // twice the enclosed area, as the display layout's sort expects
    EXPECT_EQ(square.Center(), (Point2d{0.5, 0.5}));
    EXPECT_EQ(square.BoundingBox(), (Box2d{0, 0, 1, 1}));
    EXPECT_TRUE(square.IsValid());
    EXPECT_EQ(square.StrokeCount(), 4);
}

// The clockwise case gives the same positive 2.0, so the sign of the sum is dropped. The 3 x 4
// rectangle encloses 12 and reports 24; four corners on one line report 0.
TEST(QuadShapeGeometry, AreaIsTheUnhalvedShoelaceSumInEitherWinding)
{
    struct Case {
        const char* name;
        ShapeParams params;
        double area;
    };
    const Case cases[] = {
        {"unit square", {0, 0, 1, 0, 1, 1, 0, 1}, 2.0},
        {"unit square clockwise", {0, 0, 0, 1, 1, 1, 1, 0}, 2.0},
        {"3 x 4 rectangle off the origin", {10, 10, 13, 10, 13, 14, 10, 14}, 24.0},
        {"all corners on one line", {0, 0, 1, 1, 2, 2, 3, 3}, 0.0},
    };
    for (const Case& c : cases) {
        RectangleShape shape;
        shape.SetParams(c.params);
        EXPECT_EQ(shape.Area(), c.area) << c.name;
    }
}

// Corners are equal when both coordinates match. The pairs compared include opposite corners, not
// just neighbours. Validity says nothing about area: four different points on the line x = 0 are
// still valid.
TEST(QuadShapeGeometry, ValidOnlyWithFourDistinctCorners)
{
    struct Case {
        const char* name;
        ShapeParams params;
        bool valid;
    };
    const Case cases[] = {
        {"distinct", {0, 0, 4, 0, 4, 3, 0, 3}, true},
        {"c1 = c3", {0, 0, 4, 0, 0, 0, 0, 3}, false},
        {"c2 = c4", {0, 0, 4, 0, 4, 3, 4, 0}, false},
        {"same x, different y", {0, 0, 0, 1, 0, 2, 0, 3}, true},
    };
    for (const Case& c : cases) {
        RectangleShape shape;
        shape.SetParams(c.params);
        EXPECT_EQ(shape.IsValid(), c.valid) << c.name;
    }
}

TEST(QuadShapeGeometry, AreaDistanceContainsAndTranslate)
{
    DiamondShape diamond;
    diamond.SetParams({0, -2, 3, 0, 0, 2, -3, 0});
    EXPECT_EQ(diamond.Area(), 24.0);
    // The side from (3, 0) to (0, 2) lies on 2x + 3y = 6, which is 6 / sqrt(13) from the origin.
    // Squared, that is 36 / 13.
    EXPECT_DOUBLE_EQ(diamond.SquaredDistance({0, 0}), 36.0 / 13.0);
    EXPECT_TRUE(diamond.Contains({1, 0}));
    EXPECT_FALSE(diamond.Contains({0, 2}));  // a corner
    EXPECT_FALSE(diamond.Contains({3, 1}));

    diamond.Translate({10, 20});
    EXPECT_EQ(ParamsOf(diamond), (ShapeParams{10, 18, 13, 20, 10, 22, 7, 20}));
    EXPECT_EQ(diamond.Center(), (Point2d{10, 20}));
}

// Seven values leave the whole default square in place rather than changing the first three
// corners. With nine values the ninth is dropped.
TEST(QuadShapeParams, NeedEightValuesAndIgnoreTheRest)
{
    ParallelogramShape shape;
    shape.SetParams({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(ParamsOf(shape), (ShapeParams{0, 0, 1, 0, 1, 1, 0, 1}));
    shape.SetParams({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(ParamsOf(shape), (ShapeParams{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(QuadShapeText, WritesAndReadsTheEightCorners)
{
    RectangleShape rectangle;
    rectangle.SetParams({0.5, 1, 2, 3, 4, 5, 1234567, -8});
    // The text is the kind name, the score, then x and y of the corners in order. Numbers carry
    // six significant digits, so 1234567 is written as 1.23457e+06 and would read back as 1234570.
    EXPECT_EQ(Written(rectangle), "rectangle 0 0.5 1 2 3 4 5 1.23457e+06 -8");

    // Read starts at the score; the kind name that Write puts first must already have been taken
    // off the stream.
    std::istringstream in("0.25 1 2 3 4 5 6 7 8");
    ImbueClassic(in);
    DiamondShape diamond;
    diamond.Read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(diamond.Score(), 0.25);
    EXPECT_EQ(ParamsOf(diamond), (ShapeParams{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The score and seven coordinates parse before the x stops the read. The score still has to stay
// 0, so nothing may be stored until all nine numbers are in.
TEST(QuadShapeText, ShortReadFailsAndChangesNothing)
{
    std::istringstream in("0.25 1 2 3 4 5 6 7 x");
    ImbueClassic(in);
    ParallelogramShape shape;
    shape.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(shape.Score(), 0.0);
    EXPECT_EQ(ParamsOf(shape), (ShapeParams{0, 0, 1, 0, 1, 1, 0, 1}));
}

TEST(QuadShapeOutput, EachKindExportsItsCallAndDrawsOnePolygon)
{
    // The corner at 0.5 makes the four points differ from a plain rectangle. It is exact in both
    // float and double, so the narrowing to PointF for drawing changes no value.
    const ShapeParams params{0, 0, 4, 0, 4, 3, 0.5, 3};
    ParallelogramShape parallelogram;
    RectangleShape rectangle;
    DiamondShape diamond;
    struct Case {
        QuadShape& shape;
        const char* call;
    };
    const Case cases[] = {{parallelogram, "WriteParallelogram"}, {rectangle, "WriteRectangle"}, {diamond, "WriteDiamond"}};
    const PointF polygon[] = {{0, 0}, {4, 0}, {4, 3}, {0.5f, 3}};
    for (const Case& c : cases) {
        c.shape.SetParams(params);
        RecordingWriter writer;
        c.shape.Export(writer);
        // The whole call list is compared, so an additional call fails the test just as a wrong
        // one does.
        EXPECT_EQ(writer.calls, (std::vector<std::string>{Call(
                                    c.call, {Number(0), Number(0), Number(4), Number(0), Number(4), Number(3),
                                             Number(0.5), Number(3)})}));
        RecordingCanvas canvas;
        c.shape.Draw(canvas);
        // The polygon has four points; the first corner is not repeated at the end.
        EXPECT_EQ(canvas.calls, (std::vector<std::string>{Call("DrawPolygon", {Points(polygon, 4), Integer(4)})}));
    }
}

// For the 80 x 40 box the inset is 80 / 8 = 10 across and 40 / 8 = 5 down, which leaves x from 10
// to 70 and y from 5 to 35.
TEST(RectangleInset, AnEighthInFromEachEdge)
{
    RectangleShape rectangle;
    rectangle.SetInsetFromBox(Box2d{0, 0, 80, 40});
    EXPECT_EQ(ParamsOf(rectangle), (ShapeParams{10, 5, 70, 5, 70, 35, 10, 35}));
    EXPECT_EQ(rectangle.Weight(), 1.0);
    EXPECT_EQ(rectangle.Score(), 0.0);
}

// A core over the four-cornered kinds in model order.
class QuadFits : public ::testing::Test {
protected:
    ShapeRecognizerCore core{drawn::Models<TriangleShape, ParallelogramShape, RectangleShape, DiamondShape>()};
    // Model numbers start at 1 and follow the type list above, where the triangle takes 1. The
    // accessors below cast without a check, so a change to that list needs the same change here.
    static constexpr int kParallelogram = 2;
    static constexpr int kRectangle = 3;
    static constexpr int kDiamond = 4;

    ParallelogramShape& parallelogram() { return static_cast<ParallelogramShape&>(core.Model(kParallelogram)); }
    RectangleShape& rectangle() { return static_cast<RectangleShape&>(core.Model(kRectangle)); }
    DiamondShape& diamond() { return static_cast<DiamondShape&>(core.Model(kDiamond)); }

    // Sets the parallelogram model's score and corners as a fit would.
    void GivenParallelogram(double score, const ShapeParams& corners)
    {
        // Read takes the score and the corners together, so the state goes in as text. Seventeen
        // significant digits bring a double back unchanged, which the 1e-12 tolerances below
        // depend on. A failing ASSERT here leaves this helper but not the test that called it.
        std::ostringstream text;
        text << std::setprecision(17) << score;
        for (double v : corners) {
            text << ' ' << v;
        }
        std::istringstream in(text.str());
        ImbueClassic(in);
        ASSERT_FALSE(parallelogram().Read(in).fail());
    }
};

// Each corner lies within `tolerance` of some expected corner.
void ExpectCornersNear(const CornerPoints& actual, const std::vector<Point2d>& expected, double tolerance)
{
    // The order of the corners and the one they start from do not matter. The check runs one way:
    // two actual corners may match the same expected one. With no expected corners the distance
    // stays infinite and the check fails.
    for (const Point2d& corner : actual) {
        double nearest = kInfinity;
        for (const Point2d& e : expected) {
            nearest = std::min(nearest, std::sqrt(SquaredDistance2d(corner, e)));
        }
        EXPECT_LT(nearest, tolerance) << corner.x << ", " << corner.y;
    }
}

TEST_F(QuadFits, SquareOnACornerIsADiamondAndOnASideARectangle)
{
    struct Case {
        double degrees;
        int best;
        int rejected;
    };
    const Case cases[] = {{45.0, kDiamond, kRectangle}, {30.0, kRectangle, kDiamond}, {0.0, kRectangle, kDiamond}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const std::vector<Point2d> square = drawn::TurnedSquare({5000, 5000}, 2000, c.degrees);
        // The core is shared by all turns of the loop, so the ink of the previous square has to go
        // first.
        core.Clear();
        drawn::Feed(core, drawn::SideStrokes(square, 40));
        core.Recognize(12);

        const double parallelogramScore = parallelogram().Score();
        EXPECT_GT(parallelogramScore, 0.99);
        EXPECT_EQ(core.Ranking().front(), c.best);
        // The chosen kind takes over the parallelogram's error times 0.999, and a score is 1 /
        // (error + 1), so it comes out at least as high as the parallelogram's.
        EXPECT_GE(core.Model(c.best).Score(), parallelogramScore);
        EXPECT_EQ(core.Model(c.rejected).Score(), 1.0 / (RecognizedShape::kRejected + 1.0));
        ExpectCornersNear(static_cast<const QuadShape&>(core.Model(c.best)).Corners(), square, 2.0);
        // Area is doubled, so a side of 2000 gives 8,000,000. The tolerance is 16,000, or 0.2
        // percent of that.
        EXPECT_NEAR(core.Model(c.best).Area(), 2.0 * 2000.0 * 2000.0, 0.004 * 2000.0 * 2000.0);
    }
}

TEST_F(QuadFits, ClosedStrokeStartedMidSideMakesFourSides)
{
    const std::vector<Point2d> corners{{1000, 1000}, {3000, 1200}, {3400, 2800}, {1400, 2600}};
    // (1200, 1800) is the midpoint between the last corner and the first. That side is therefore
    // drawn in two halves, one at each end of the stroke, and the fit has to take them as a single
    // side.
    const std::vector<Point2d> fromMidSide{{1200, 1800}, corners[0], corners[1], corners[2], corners[3]};
    drawn::Feed(core, {drawn::ClosedStroke(fromMidSide, 30)});
    const double error = parallelogram().Fit(core, kInfinity);
    EXPECT_LT(error, 0.01);
    ExpectCornersNear(parallelogram().Corners(), corners, 3.0);
}

// Two separate strokes give two straight pieces, too few for four sides. All three models must
// then end with the score that belongs to a rejected error.
TEST_F(QuadFits, FewerThanFourPiecesRejectAllThree)
{
    drawn::Feed(core, {drawn::Side({0, 0}, {1000, 0}, 10), drawn::Side({0, 500}, {1000, 600}, 10)});
    core.Recognize(12);
    const double rejectedScore = 1.0 / (RecognizedShape::kRejected + 1.0);
    EXPECT_EQ(parallelogram().Score(), rejectedScore);
    EXPECT_EQ(rectangle().Score(), rejectedScore);
    EXPECT_EQ(diamond().Score(), rejectedScore);
}

TEST_F(QuadFits, ParallelogramOverTheBoundIsExactlyRejected)
{
    // Sides that stop short of the corners leave gaps, so the error is well above 0.
    const std::vector<std::vector<Point>> strokes{
        drawn::Side({100, 0}, {900, 0}, 10), drawn::Side({1000, 100}, {1000, 900}, 10),
        drawn::Side({900, 1000}, {100, 1000}, 10), drawn::Side({0, 900}, {0, 100}, 10)};
    drawn::Feed(core, strokes);
    const double fullError = parallelogram().Fit(core, kInfinity);
    // The error has to be above 0 for half of it to be a tighter bound.
    ASSERT_GT(fullError, 0.001);
    ASSERT_LT(fullError, 1.0);
    // Past the bound the fit returns kRejected itself, not the error reached so far. The bound is
    // inclusive: an error equal to it is returned unchanged, and refitting the same ink repeats it
    // exactly.
    EXPECT_EQ(parallelogram().Fit(core, fullError / 2.0), RecognizedShape::kRejected);
    EXPECT_EQ(parallelogram().Fit(core, fullError), fullError);
}

TEST_F(QuadFits, NoParallelogramModelRejectsBoth)
{
    // Without the triangle and parallelogram, the rectangle is model 1 and the diamond model 2.
    // The ink is a square on its corner, a shape the diamond accepts when a parallelogram model is
    // present.
    ShapeRecognizerCore without{drawn::Models<RectangleShape, DiamondShape>()};
    drawn::Feed(without, drawn::SideStrokes(drawn::TurnedSquare({500, 500}, 400, 45), 10));
    EXPECT_EQ(without.Model(1).Fit(without, kInfinity), RecognizedShape::kRejected);
    EXPECT_EQ(without.Model(2).Fit(without, kInfinity), RecognizedShape::kRejected);
}

TEST_F(QuadFits, SixtyDegreeParallelogramBecomesAnEqualSidedDiamond)
{
    const double h = 8.0 * std::sin(std::numbers::pi / 3.0);
    // The sides are 10 and sqrt(4 x 4 + h x h) = 8. The diamond gives all four sides their mean,
    // 9, and keeps the centre: (0 + 10 + 14 + 4) / 4 = 7.
    GivenParallelogram(0.5, {0, 0, 10, 0, 14, h, 4, h});
    // The result is above the 0.0 passed as the bound, so this fit does not hold its error against
    // it.
    EXPECT_DOUBLE_EQ(diamond().Fit(core, 0.0), 0.999);  // (1 / 0.5 - 1) x 0.999
    const CornerPoints& c = diamond().Corners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::sqrt(SquaredDistance2d(c[i], c[(i + 1) % 4])), 9.0, 1e-12) << "side " << i;
    }
    EXPECT_NEAR(diamond().Center().x, 7.0, 1e-12);
    EXPECT_NEAR(diamond().Center().y, h / 2.0, 1e-12);
}

// Sides of 10 and 8 pass in the test above, while 10 and 6 fail here at either angle. Equal sides
// are not enough: a square lying on its side is refused, and the same form standing on a corner is
// accepted.
TEST_F(QuadFits, DiamondNeedsSidesOfSimilarLength)
{
    struct Case {
        const char* name;
        ShapeParams corners;
        bool accepted;
    };
    const double h6 = 6.0 * std::sin(std::numbers::pi / 3.0);
    const Case cases[] = {
        {"60 degrees, sides 10 and 6", {0, 0, 10, 0, 13, h6, 3, h6}, false},
        {"square on its side", {0, 0, 10, 0, 10, 10, 0, 10}, false},
        {"square on a corner", {0, 0, 5, 5, 0, 10, -5, 5}, true},
        {"rectangle on a corner, sides 10 and 6", {0, 0, 7.07, 7.07, 2.83, 11.31, -4.24, 4.24}, false},
    };
    for (const Case& c : cases) {
        GivenParallelogram(0.5, c.corners);
        EXPECT_EQ(diamond().Fit(core, 0.0) != RecognizedShape::kRejected, c.accepted) << c.name;
    }
}

TEST_F(QuadFits, RectangleAndDiamondNeedAParallelogramScoreOfAtLeastOneMillionth)
{
    const ShapeParams square{0, 0, 10, 0, 10, 10, 0, 10};
    const ShapeParams onCorner{0, 0, 5, 5, 0, 10, -5, 5};
    GivenParallelogram(1e-6, square);
    EXPECT_NEAR(rectangle().Fit(core, 0.0), (1e6 - 1.0) * 0.999, 1e-3);
    GivenParallelogram(1e-6, onCorner);
    EXPECT_NEAR(diamond().Fit(core, 0.0), (1e6 - 1.0) * 0.999, 1e-3);
    GivenParallelogram(1.0 / (1e6 + 1.0), square);
    EXPECT_EQ(rectangle().Fit(core, 0.0), RecognizedShape::kRejected);
    GivenParallelogram(1.0 / (1e6 + 1.0), onCorner);
    EXPECT_EQ(diamond().Fit(core, 0.0), RecognizedShape::kRejected);
}

// The rectangle corners are held beside the eight parameters, so a clone has to carry them
// separately.
TEST_F(QuadFits, CloneKeepsTheRectangleCorners)
{
    drawn::Feed(core, drawn::SideStrokes(drawn::TurnedSquare({1000, 1000}, 600, 10), 20));
    ASSERT_LT(parallelogram().Fit(core, kInfinity), 0.01);
    const std::unique_ptr<Shape> copy = parallelogram().Clone();
    EXPECT_EQ(static_cast<const ParallelogramShape&>(*copy).RectangleCorners(), parallelogram().RectangleCorners());
    // Rules out that the two sides above match merely because both still hold default corners.
    EXPECT_NE(parallelogram().RectangleCorners(), CornerPoints{});
}

}  // namespace
