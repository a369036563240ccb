/*
 * Tests the fit of four parallel guides, from descender to ascender, to the strokes of a
 * handwritten line. The turning points of the strokes are collected, each is assigned to one of
 * two neighbouring guides or left out, and FitGuideLines repeats this under a prior until the
 * result settles or the passes run out. LineGuideModel::Fit wraps these steps and keeps one slope
 * and four offsets. Synthetic lines with known guides supply the expected values. Throughout, y
 * grows downwards, so a lower guide has the larger y.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "ink/StrokeList.h"
#include "recognition/GuideLineFit.h"
#include "recognition/GuideTurningPoints.h"
#include "recognition/LineGuideModel.h"
#include "SyntheticTextLine.h"

namespace {

using synthetic_line::ListOf;
using synthetic_line::SyntheticLine;
using synthetic_line::WriteLine;

TEST(LineGuideModelFit, RecoversTheSlopeAndGuidesOfASyntheticLine)
{
    struct Case {
        double slope;
        double xHeight;
        unsigned seed;
    };
    const Case cases[] = {{0.0, 40.0, 1}, {0.05, 40.0, 2}, {-0.08, 30.0, 3}, {0.1, 60.0, 4}, {0.02, 25.0, 5}};
    for (const Case& c : cases) {
        SyntheticLine line;
        line.slope = c.slope;
        line.xHeight = c.xHeight;
        line.seed = c.seed;
        const StrokeList strokes = WriteLine(line);
        LineGuideModel model;
        ASSERT_TRUE(model.Fit(strokes));
        // A letter advances by 0.8 * 1.3 x-heights from x = 100, which is 41.6 for an x-height of
        // 40, and half of that total is the middle of the line. Guides are compared there because
        // a small slope error shifts them least at that place.
        const double middle = 100.0 + line.letters * line.xHeight * 0.8 * 1.3 / 2.0;
        // Points are rounded to integers: a slope error of 0.005 moves a guide by
        // under 3 units over the line's half width.
        EXPECT_NEAR(model.slope, c.slope, 0.005) << "seed " << c.seed;
        // The loop starts at the base. The descender guide, index 0, is left to the looser check
        // below.
        for (int k = LineGuideModel::kBase; k <= LineGuideModel::kAscender; ++k) {
            // The priors pull each line a little towards their guess; a tenth of
            // the x-height is well below the distance between guides.
            EXPECT_NEAR(model.GuideY(middle, k), line.Guide(middle, k), 0.1 * c.xHeight)
                << "guide " << k << ", seed " << c.seed;
        }
        // A line has few descenders, so their guide keeps much of its prior (three
        // spreads below the mean y): it lies below the base by at least the x-height.
        EXPECT_GE(model.GuideY(middle, LineGuideModel::kDescender) - model.GuideY(middle, LineGuideModel::kBase),
                  c.xHeight)
            << "seed " << c.seed;
    }
}

TEST(LineGuideModelFit, NothingToFitFailsAndKeepsTheModel)
{
    // Neither an empty list nor a list of empty strokes has a point to start from.
    const StrokeList cases[] = {StrokeList{}, ListOf({{}, {}})};
    for (const StrokeList& strokes : cases) {
        LineGuideModel model;
        // Recognisable values are set first, so that a failed fit which still wrote to the model
        // would be noticed.
        model.slope = 0.25;
        model.offsets = {4.0, 3.0, 2.0, 1.0};
        EXPECT_FALSE(model.Fit(strokes));
        EXPECT_EQ(model.slope, 0.25);
        EXPECT_EQ(model.offsets, (std::array<double, 4>{4.0, 3.0, 2.0, 1.0}));
    }
}

TEST(LineGuideModelFit, InkWithoutTurningPointsCollapsesOnTheFirstPoint)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point>> strokes;
        std::int32_t y;
    };
    // Level strokes and dots have no turning points, so the first point found decides: with
    // strokes at 300 and 320 the guides lie at 300 and not at 310. Empty strokes are passed over
    // in the search for that point.
    const Case cases[] = {
        {"one level stroke", {{{10, 300}, {200, 300}}}, 300},
        {"level strokes: the first one's point", {{{10, 300}, {200, 300}}, {{250, 320}, {400, 320}}}, 300},
        {"a dot", {{{50, 77}}}, 77},
        {"an empty stroke first", {{}, {{10, 300}, {200, 300}}}, 300},
    };
    for (const Case& c : cases) {
        LineGuideModel model;
        ASSERT_TRUE(model.Fit(ListOf(c.strokes))) << c.name;
        EXPECT_EQ(model.slope, 0.0) << c.name;
        for (int k = 0; k < 4; ++k) {
            // The variance is 1e-6 / 2: every guide lies within a hair of the point.
            EXPECT_NEAR(model.GuideY(1000.0, k), c.y, 0.01) << c.name << ", guide " << k;
        }
    }
}

TEST(GuideTurningPoints, BottomsWhereThePenTurnsUpTopsWhereItTurnsDown)
{
    struct Case {
        const char* name;
        std::vector<Point> stroke;
        std::vector<Point2d> bottoms;
        std::vector<Point2d> tops;
    };
    // The ends of a stroke count too: a stroke that starts downwards has a top at its first point,
    // and one that ends downwards has a bottom at its last. On the plateau from (5, 0) to (8, 0)
    // the later point is taken. Ink that never changes its y gives neither kind.
    const Case cases[] = {
        {"a V: top, bottom, top", {{0, 0}, {5, 10}, {10, 0}}, {{5, 10}}, {{0, 0}, {10, 0}}},
        {"a hump: bottom, top, bottom", {{0, 10}, {5, 0}, {10, 10}}, {{0, 10}, {10, 10}}, {{5, 0}}},
        {"on a plateau the top is where the descent starts", {{0, 10}, {5, 0}, {8, 0}, {10, 10}}, {{0, 10}, {10, 10}}, {{8, 0}}},
        {"a descent only", {{0, 0}, {0, 5}, {0, 9}}, {{0, 9}}, {{0, 0}}},
        {"level", {{0, 3}, {9, 3}}, {}, {}},
        {"one point", {{4, 4}}, {}, {}},
    };
    for (const Case& c : cases) {
        GuideTurningPoints points;
        AddStrokeTurningPoints(c.stroke.data(), c.stroke.data() + c.stroke.size(), points);
        EXPECT_EQ(points.bottoms, c.bottoms) << c.name;
        EXPECT_EQ(points.tops, c.tops) << c.name;
    }
}

TEST(GuideLineFitAssignment, LikelierComponentUnlessBelowTheThreshold)
{
    GuideComponents components;
    // With variances and peaks of 1 the likelihood is e^(-r*r/2): a residual of 0.5 gives 0.88 and
    // one of 1.5 gives 0.32, so the smaller residual wins.
    components.variances = {1.0, 1.0, 1.0, 1.0};
    components.peaks = {1.0, 1.0, 1.0, 1.0};
    struct Case {
        double residualFirst;
        double residualSecond;
        int first;
        double threshold;
        std::optional<int> expected;
    };
    // The third number is the first guide of the pair and the second guide is the one after it, so
    // the result is that number, that number plus 1, or nothing.
    const Case cases[] = {
        {0.5, 1.5, 0, 0.1, 0},
        {1.5, 0.5, 0, 0.1, 1},
        {1.0, -1.0, 2, 0.1, 2},             // a tie goes to the first
        {3.0, 4.0, 0, 0.1, std::nullopt},   // e^-4.5 = 0.011: left out
        {0.0, 9.0, 2, 1.0, std::nullopt},   // exactly at the threshold: not above it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssignTurningPoint(c.residualFirst, c.residualSecond, c.first, components, c.threshold), c.expected)
            << c.residualFirst << " " << c.residualSecond;
    }
}

TEST(GuideLineFitPrior, SinglePrecisionConstantsAreKeptExactly)
{
    // The odd digits are single-precision values widened to double, such as 1.06f. Writing 1.06 as
    // a double would be a different number and fail the exact comparison. twoPi likewise is a
    // short decimal, not the double nearest to 2 pi.
    const LineGuidePrior prior = TextAreaLineGuidePrior();
    EXPECT_EQ(prior.priorOffsets, (std::array<double, 4>{3.0, 1.059999942779541, 0.10000000149011612, -1.3200000524520874}));
    EXPECT_EQ(prior.slopeVariance, 0.10000000149011612);
    EXPECT_EQ(prior.priorVariances, (std::array<double, 4>{2.0, 4.0, 1.0, 2.0}));
    EXPECT_EQ(prior.twoPi, 6.2831852);
    EXPECT_EQ(prior.varianceFloor, 1e-6);
}

TEST(GuideLineFitIterations, StopsAfterTheLastPassEvenWhenStillMoving)
{
    SyntheticLine line;
    line.slope = 0.05;
    const GuideTurningPoints points = CollectTurningPoints(WriteLine(line));
    LineGuidePrior prior = TextAreaLineGuidePrior();
    const auto converged = FitGuideLines(points, std::nullopt, prior);
    ASSERT_TRUE(converged);
    EXPECT_LT(converged->iterations, 20);

    // A change between two passes cannot be smaller than a negative tolerance, so the fit has to
    // use up its 20 passes.
    prior.tolerance = -1.0;  // never met
    const auto capped = FitGuideLines(points, std::nullopt, prior);
    // Running out of passes is not a failure: the last state is still returned.
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->iterations, 20);
}

TEST(GuideLineFitXHeight, TheMeanLineKeepsHalfTheAscentAboveTheBase)
{
    // Letters barely taller than a stroke under tall ascenders: fitted freely, the
    // mean line would hug the base.
    SyntheticLine line;
    line.xHeight = 6.0;
    line.ascent = 12.0;
    line.descent = 12.0;
    const GuideTurningPoints points = CollectTurningPoints(WriteLine(line));
    LineGuidePrior free = TextAreaLineGuidePrior();
    free.correctXHeight = false;
    const auto uncorrected = FitGuideLines(points, std::nullopt, free);
    const auto corrected = FitGuideLines(points, std::nullopt, TextAreaLineGuidePrior());
    ASSERT_TRUE(uncorrected && corrected);
    const auto& u = uncorrected->offsets;
    const auto& o = corrected->offsets;
    // The offsets run from 0 for the descender through base and mean line to 3 for the ascender.
    // The correction applies if the mean line lies less than halfway from base to ascender.
    ASSERT_LT(u[1] - u[2], (u[1] - u[3]) / 2.0) << "the case must need the correction";
    // The corrected mean line sits exactly halfway: a base at 10 and an ascender at -10 would put
    // it at 10 - 20 / 2 = 0. The other three offsets must stay as they were, to the last bit.
    EXPECT_DOUBLE_EQ(o[2], o[1] - (o[1] - o[3]) / 2.0);
    EXPECT_EQ(o[0], u[0]);
    EXPECT_EQ(o[1], u[1]);
    EXPECT_EQ(o[3], u[3]);
}

TEST(LineGuideModelFit, WildCoordinatesGiveFiniteGuides)
{
    LineGuideModel model;
    // The difference between INT_MAX and INT_MIN does not fit into 32 bits, so the fit must not
    // subtract such coordinates as plain integers. The second stroke adds ordinary ink beside the
    // extreme one.
    ASSERT_TRUE(model.Fit(ListOf({{{INT_MIN, INT_MAX}, {0, INT_MIN}, {INT_MAX, INT_MAX}}, {{5, 5}, {6, 7}, {7, 5}}})));
    EXPECT_TRUE(std::isfinite(model.slope));
    for (const double offset : model.offsets) {
        EXPECT_TRUE(std::isfinite(offset));
    }
}

}  // namespace
