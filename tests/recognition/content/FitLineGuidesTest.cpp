#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/recognition/SyntheticTextLine.h"
#include "recognition/content/FitLineGuides.h"

namespace {

using synthetic_line::ListOf;

// Words of humps from the base line to the mean line (as in "mnmn") along a
// sloped line: every bottom lies on the base line, every top on the mean line.
StrokeList HumpLine(double slope, double base, double xHeight, int words)
{
    std::vector<std::vector<Point>> strokes;
    const auto at = [&](double x, double lift) {
        return Point{static_cast<std::int32_t>(std::lround(x)),
                     static_cast<std::int32_t>(std::lround(slope * x + base - lift))};
    };
    double x = 100.0;
    const double humpWidth = 0.6 * xHeight;
    for (int word = 0; word < words; ++word) {
        std::vector<Point> points{at(x, 0.0)};
        for (int hump = 0; hump < 3 + word % 3; ++hump) {
            for (int step = 1; step <= 8; ++step) {
                const double lift = step == 8 ? 0.0 : std::sin(std::numbers::pi * step / 8.0) * xHeight;
                points.push_back(at(x + humpWidth * step / 8.0, lift));
            }
            x += humpWidth;
        }
        strokes.push_back(points);
        x += xHeight;
    }
    return ListOf(strokes);
}

TEST(FitLineGuides, RecoversTheSlopeBaseAndMeanOfASyntheticLine)
{
    struct Case {
        double slope;
        double xHeight;
    };
    const Case cases[] = {{0.0, 40.0}, {0.05, 40.0}, {-0.08, 30.0}, {0.1, 60.0}, {0.02, 25.0}};
    for (const Case& c : cases) {
        const double base = 500.0;
        double slope = 0.0;
        std::array<double, 4> offsets{};
        ASSERT_TRUE(FitLineGuides(HumpLine(c.slope, base, c.xHeight, 8), slope, offsets)) << c.slope;
        // Points are rounded to integers.
        EXPECT_NEAR(slope, c.slope, 0.005) << c.slope;
        EXPECT_NEAR(offsets[1], base, 0.1 * c.xHeight) << c.slope;
        EXPECT_NEAR(offsets[2], base - c.xHeight, 0.1 * c.xHeight) << c.slope;
        // Without descenders or ascenders those lines keep their priors, below the
        // base line and above the mean line.
        EXPECT_GT(offsets[0], offsets[1]) << c.slope;
        EXPECT_LT(offsets[3], offsets[2]) << c.slope;
    }
}

TEST(FitLineGuides, TheGuideModelFitsTheSameLineWithinTheSameTolerance)
{
    // Both fits side by side on one line: each keeps its own priors, yet both
    // find the base and mean lines of clean ink.
    const StrokeList ink = HumpLine(0.05, 500.0, 40.0, 8);
    double slope = 0.0;
    std::array<double, 4> offsets{};
    ASSERT_TRUE(FitLineGuides(ink, slope, offsets));
    LineGuideModel model;
    ASSERT_TRUE(model.Fit(ink));
    EXPECT_NEAR(model.slope, slope, 0.005);
    EXPECT_NEAR(model.offsets[1], offsets[1], 4.0);
    EXPECT_NE(model.offsets, offsets);
}

TEST(FitLineGuides, NoBottomOrNoTopFailsAndKeepsTheStartValues)
{
    const StrokeList cases[] = {
        StrokeList{},
        ListOf({{{0, 100}, {50, 100}, {200, 100}}}),  // horizontal: no turning point
        ListOf({{{40, 40}}, {{60, 10}}}),              // single points contribute nothing
        ListOf({{{0, 0}, {10, 0}}, {}}),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        double slope = 0.5;
        std::array<double, 4> offsets{4.0, 3.0, 2.0, 1.0};
        EXPECT_FALSE(FitLineGuides(cases[i], slope, offsets)) << i;
        EXPECT_EQ(slope, 0.5) << i;
        EXPECT_EQ(offsets, (std::array<double, 4>{4.0, 3.0, 2.0, 1.0})) << i;
    }
}

TEST(FitLineGuides, SettingsOfTheConvertedTextLines)
{
    const LineGuidePrior prior = ContentLineGuidePrior();
    EXPECT_EQ(prior.priorOffsets, (std::array<double, 4>{2.6, 0.5, -0.65, -3.0}));
    EXPECT_EQ(prior.priorVariances, (std::array<double, 4>{2.0, 4.0, 4.0, 2.0}));
    EXPECT_EQ(prior.componentVariances, (std::array<double, 4>{0.25, 0.25, 0.25, 0.25}));
    EXPECT_EQ(prior.varianceFloor, 0.0);
    EXPECT_EQ(prior.twoPi, 2.0 * 3.141592653589793);
    EXPECT_TRUE(prior.slopeWeightFromCount);
    EXPECT_FALSE(prior.correctXHeight);
    EXPECT_EQ(prior.missingTurningPoints, LineGuidePrior::MissingTurningPoints::Fail);
}

}  // namespace
