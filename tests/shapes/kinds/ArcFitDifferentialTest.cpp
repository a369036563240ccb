/*
 * Compares the arc fit with a reference form of it on random ink, bit for bit. The first test
 * compares whole fits, with and without leave to stop early, and the second only the refining of
 * the arc's ends. The third runs two full recognisers that differ in their arc model alone, and
 * requires the same ranking, scores and ranked parameters. An early stop may leave another start
 * and end behind, but only in a fit that is rejected. Two tests therefore count how often that
 * happens, so that they cannot pass without meeting it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/kinds/ReferenceArcFit.h"
#include "shapes/kinds/ArcShape.h"
#include "shapes/ShapeModels.h"
#include "shapes/ShapeRecognizerCore.h"

namespace {

using Ink = std::vector<std::vector<Point>>;

// Arcs, closed and thin ellipses, scribbles and the odd huge or tiny one, in
// one to four strokes, with jitter.
class InkMaker {
public:
    explicit InkMaker(std::uint64_t seed) : engine_(seed) {}

    int Between(int lo, int hi) { return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hi - lo + 1)); }
    // The shift leaves 53 random bits, and the divisor is 2 to the power 53, so the result is
    // exact, at least 0 and below 1.
    double Unit() { return static_cast<double>(engine_() >> 11) / 9007199254740992.0; }

    Ink Next()
    {
        const int strokeCount = Between(1, 4);
        const int kind = Between(0, 3);
        // The second draw is made only if the first is not 0: one ink in eight is huge, 7 in 64
        // are tiny, and the rest have a scale of 20 to 600.
        const double scale = Between(0, 7) == 0 ? 1e8 : Between(0, 7) == 0 ? 3.0 : Between(20, 600);
        // One in four is a thin ellipse with a ratio of 0.05. The others have a ratio from 0.2 to
        // just under 1.
        const double b = scale * (Between(0, 3) == 0 ? 0.05 : 0.2 + 0.8 * Unit());
        const double angle = Unit() * std::numbers::pi;
        const double from = Unit() * 2.0 * std::numbers::pi;
        const double sweep = kind == 0 ? 2.0 * std::numbers::pi : 0.3 + 6.0 * Unit();
        const int points = Between(2, 160);
        const int jitter = Between(0, 5);
        // Some strokes may stay empty. With 2 points and 4 strokes, i * 4 / 2 gives 0 and 2, so
        // strokes 1 and 3 get no point.
        Ink ink(static_cast<std::size_t>(strokeCount));
        for (int i = 0; i < points; ++i) {
            double x = 0.0;
            double y = 0.0;
            if (kind == 3) {
                x = (Unit() - 0.5) * scale;
                y = (Unit() - 0.5) * scale;
            } else {
                // The last point stops one step short of the sweep, so a closed ellipse does not
                // repeat its first point.
                const double t = from + sweep * i / points;
                const double u = scale * std::cos(t);
                const double v = b * std::sin(t);
                x = u * std::cos(angle) - v * std::sin(angle);
                y = u * std::sin(angle) + v * std::cos(angle);
            }
            // Strokes in runs, so that each stroke is a piece of the curve.
            ink[static_cast<std::size_t>(i * strokeCount / points)].push_back(
                {static_cast<int>(std::lround(x)) + Between(-jitter, jitter) + 5000,
                 static_cast<int>(std::lround(y)) + Between(-jitter, jitter) - 3000});
        }
        return ink;
    }

private:
    // The tests draw their own values from this engine too, between one ink and the next. One more
    // draw anywhere changes every case after it.
    std::mt19937_64 engine_;
};

// The views point into the ink, which must outlive them and stay unchanged. An empty stroke gives
// a view with count 0.
std::vector<PointArray> Views(const Ink& ink)
{
    std::vector<PointArray> views;
    for (const std::vector<Point>& stroke : ink) {
        views.push_back({stroke.data(), static_cast<int>(stroke.size())});
    }
    return views;
}

void ExpectSameParams(const Shape& actual, const Shape& expected, const std::string& where)
{
    ShapeParams a;
    ShapeParams e;
    actual.GetParams(a);
    expected.GetParams(e);
    ASSERT_EQ(a.size(), e.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(SameBits(a[i], e[i])) << where << " param " << i << ": " << a[i] << " vs " << e[i];
    }
}

TEST(ArcFitDifferential, FitToStrokesMatchesTheFirstFormBitForBit)
{
    InkMaker maker(4141);
    int rangesLeft = 0;
    for (int run = 0; run < 1500; ++run) {
        const Ink ink = maker.Next();
        const std::vector<PointArray> strokes = Views(ink);
        const double maxErrors[] = {1e10, 5.0, 1.0, 0.2, 0.01};
        const double maxError = maxErrors[run % 5];
        // Next() moves all ink by (5000, -3000), so the fit starts within 50 units of the curve's
        // centre on each axis.
        const double x0 = 5000.0 + maker.Between(-50, 50);
        const double y0 = -3000.0 + maker.Between(-50, 50);
        ArcShape actual;
        ArcShape expected;
        const double error = actual.FitToStrokes(strokes, maxError, x0, y0);
        const double expectedError = reference::FitArcToStrokes(expected, strokes, maxError, x0, y0);
        const std::string where = "run " + std::to_string(run);
        ASSERT_TRUE(SameBits(error, expectedError)) << where << ": " << error << " vs " << expectedError;
        ExpectSameParams(actual, expected, where);

        // Allowed to stop before the range: the same error, and the same
        // range whenever the fit is not rejected.
        ArcShape early;
        const double earlyError = early.FitToStrokes(strokes, maxError, x0, y0, true);
        ASSERT_TRUE(SameBits(earlyError, expectedError)) << where << ": " << earlyError << " vs " << expectedError;
        ShapeParams kept;
        early.GetParams(kept);
        // Parameters 5 and 6 are the start and end of the arc.
        if (kept[5] != expected.start || kept[6] != expected.end) {
            // The error already equals that of the full fit, so this also shows that the full fit
            // rejects the same ink.
            ASSERT_EQ(earlyError, RecognizedShape::kRejected) << where;
            ++rangesLeft;
        } else {
            ExpectSameParams(early, expected, where);
        }
    }
    EXPECT_GT(rangesLeft, 50);
}

TEST(ArcFitDifferential, RefineEndsMatchesTheFirstFormAtEveryStepCount)
{
    InkMaker maker(77);
    for (int run = 0; run < 3000; ++run) {
        ArcShape arc;
        const double scale = maker.Between(0, 9) == 0 ? 1e9 : maker.Between(1, 900);
        // The last two values, start and end, lie between -7 and 7, so they can be more than a
        // full turn from zero on either side and in either order.
        arc.SetParams({maker.Unit() * 4000 - 2000, maker.Unit() * 4000 - 2000, scale * (0.1 + maker.Unit()),
                       scale * (0.1 + maker.Unit()), maker.Unit() * 7 - 3.5, maker.Unit() * 14 - 7,
                       maker.Unit() * 14 - 7});
        // Each target lies within 1.5 * scale of the centre on both axes, which puts some inside
        // the ellipse and some well outside it.
        const Point2d first{arc.ellipse.cx + (maker.Unit() - 0.5) * 3 * scale,
                            arc.ellipse.cy + (maker.Unit() - 0.5) * 3 * scale};
        const Point2d last{arc.ellipse.cx + (maker.Unit() - 0.5) * 3 * scale,
                           arc.ellipse.cy + (maker.Unit() - 0.5) * 3 * scale};
        // The fit's own step count, and others that compute every point.
        const int counts[] = {256, 256, 8, 255, 1};
        const int count = counts[run % 5];
        // Copied before the call, because RefineEnds changes the arc it is called on.
        ArcShape expected = arc;
        arc.RefineEnds(first, last, count);
        reference::RefineEnds(expected, first, last, count);
        ASSERT_TRUE(SameBits(arc.start, expected.start)) << "run " << run;
        ASSERT_TRUE(SameBits(arc.end, expected.end)) << "run " << run;
    }
}

// The arc model as first written: it never stops before its range.
class FirstFormArc : public ArcShape {
public:
    double Fit(const ShapeRecognizerCore& core, double maxError) override
    {
        const LineFitGroup& lineFit = core.LineFit();
        // Written as a negation so that a NaN weight is rejected as well as zero. Without the
        // check, ink with no weight would go on to the means below.
        if (!(lineFit.Moments().w > 0.0)) {
            return kRejected;
        }
        return reference::FitArcToStrokes(*this, lineFit.Strokes(), maxError, lineFit.Moments().MeanX(),
                                          lineFit.Moments().MeanY());
    }
};

std::vector<std::unique_ptr<RecognizedShape>> FirstFormModels()
{
    std::vector<std::unique_ptr<RecognizedShape>> models = MakeShapeModels();
    for (std::unique_ptr<RecognizedShape>& model : models) {
        if (model->KindName() == "arc") {
            // The replacement takes the same place in the list and inherits the kind name.
            // Rankings hold indices, so they can be compared only while both recognisers keep
            // their models in the same order.
            model = std::make_unique<FirstFormArc>();
        }
    }
    return models;
}

void Feed(ShapeRecognizerCore& core, const Ink& ink)
{
    for (const std::vector<Point>& stroke : ink) {
        core.AddPoints({stroke.data(), static_cast<int>(stroke.size())});
        core.EndStroke();
    }
}

// The recogniser's ranking and every ranked model's score and parameters are
// those of the arc fit without its early exit, at the layout analysis's one
// candidate and at a few more, under equal and under uneven kind weights
// (a heavy ellipse or circle could rank on an inherited rejection).
TEST(ArcFitDifferential, RankedModelsMatchTheFitWithoutEarlyExit)
{
    InkMaker maker(2026);
    int rangesLeft = 0;
    for (int run = 0; run < 1200; ++run) {
        const Ink ink = maker.Next();
        ShapeRecognizerCore actual;
        ShapeRecognizerCore expected(FirstFormModels());
        if (run % 3 == 2) {
            const double weights[] = {0.0, 0.3, 1.0, 4.0, 1e7};
            for (const char* kind : {"drawing", "arc", "ellipse", "circle"}) {
                // Drawn once and given to both recognisers, so that a difference in rank cannot
                // come from the weights.
                const double weight = weights[maker.Between(0, 4)];
                actual.Model(actual.FindKind(kind)).SetWeight(weight);
                expected.Model(expected.FindKind(kind)).SetWeight(weight);
            }
        }
        Feed(actual, ink);
        Feed(expected, ink);
        const unsigned counts[] = {1, 1, 2, 3, 12};
        // Weights change with run % 3 and counts with run % 5, so 15 runs in a row cover each
        // pairing.
        const unsigned count = counts[run % 5];
        actual.Recognize(count);
        expected.Recognize(count);
        const std::string where = "run " + std::to_string(run);
        ASSERT_EQ(actual.Ranking(), expected.Ranking()) << where;
        for (const int index : actual.Ranking()) {
            ASSERT_TRUE(SameBits(actual.Model(index).Score(), expected.Model(index).Score()))
                << where << " " << actual.Model(index).KindName();
            ExpectSameParams(actual.Model(index), expected.Model(index), where + " " + actual.Model(index).KindName());
        }
        const int arc = actual.FindKind("arc");
        // The arc's score must agree even when it is not ranked. Its parameters need not, and are
        // only counted below.
        ASSERT_TRUE(SameBits(actual.Model(arc).Score(), expected.Model(arc).Score())) << where;
        ShapeParams a;
        ShapeParams e;
        actual.Model(arc).GetParams(a);
        expected.Model(arc).GetParams(e);
        // Ranked models have passed the parameter check above, so in a passing run a difference
        // here belongs to an arc that was not ranked.
        rangesLeft += a == e ? 0 : 1;
    }
    // The early exit is taken often enough to be tested.
    EXPECT_GT(rangesLeft, 50);
}

}  // namespace
