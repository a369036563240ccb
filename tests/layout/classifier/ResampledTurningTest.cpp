#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ink/StrokePath.h"
#include "layout/classifier/ResampledTurning.h"

namespace {

StrokePath Circle(std::int32_t radius, int points)
{
    StrokePath path;
    for (int i = 0; i <= points; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / points;
        path.points.push_back({static_cast<std::int32_t>(std::lround(radius * std::cos(angle))),
                               static_cast<std::int32_t>(std::lround(radius * std::sin(angle)))});
    }
    return path;
}

// The bounds must hold at every step the writing-size estimate uses and at a
// widened one, on strokes where rounding is at its worst: coordinates at the
// edges of the int range, segments folding back on themselves, repeated points.
TEST(ResampledTurningBounds, HoldOnEveryKindOfStroke)
{
    constexpr std::int32_t kFar = 2'000'000'000;
    struct Case {
        const char* name;
        StrokePath path;
    };
    const Case cases[] = {
        {"empty", StrokePath{}},
        {"a dot", StrokePath{{{5, 5}}}},
        {"a straight stroke of 385,000", StrokePath{{{0, 0}, {385'000, 0}}}},
        {"a diagonal across the int range", StrokePath{{{-kFar, -kFar}, {kFar, kFar - 7}}}},
        {"folding back on itself", StrokePath{{{0, 0}, {900, 0}, {0, 1}, {900, 2}, {0, 3}}}},
        {"repeated points", StrokePath{{{0, 0}, {0, 0}, {300, 40}, {300, 40}, {300, 40}, {0, 90}}}},
        {"far zigzag", StrokePath{{{kFar, 0}, {-kFar, 1}, {kFar, 3}, {-kFar, kFar}, {0, -kFar}}}},
        {"a circle of many points", Circle(400, 200)},
        {"a wide circle of few points", Circle(1'000'000, 12)},
    };
    for (const Case& c : cases) {
        const double length = c.path.Length();
        for (const double step : {1.0, 2.0, 2.5, 7.0, 23.5, 64.0, 1e7}) {
            const ResampledTurning measured = MeasureResampledTurning(c.path, step);
            const TurningBounds bounds = BoundResampledTurning(c.path, length, step);
            EXPECT_LE(measured.turning, bounds.mostTurning) << c.name << " at " << step;
            EXPECT_GE(measured.angleCount, bounds.fewestAngles) << c.name << " at " << step;
        }
    }
}

// What makes the bound worth having: a long stroke of two points, resampled to
// thousands of points, can turn by its ends alone.
TEST(ResampledTurningBounds, ALongStrokeOfFewPointsTurnsLittleForItsAngles)
{
    const StrokePath line{{{0, 0}, {30'000, 0}}};
    const TurningBounds bounds = BoundResampledTurning(line, line.Length(), 2.0);
    EXPECT_GT(bounds.fewestAngles, 15'000 - 8);
    EXPECT_LT(bounds.mostTurning, 4.0 * std::numbers::pi + 0.001 * 15'000);
}

// Strokes longer than any real one are resampled to the smaller bound, those
// up to that length to the larger one only.
TEST(ResampledTurningBounds, OnlyWildStrokesTakeTheSmallerPointBound)
{
    EXPECT_EQ(BoundedStep(kWildStrokeLength, 2.0), 2.0);
    EXPECT_EQ(BoundedStep(kWildStrokeLength, 1.0), kWildStrokeLength / (kMaxResampledPoints - 1));
    EXPECT_EQ(BoundedStep(kWildStrokeLength + 1.0, 2.0), (kWildStrokeLength + 1.0) / (kMaxWildResampledPoints - 1));
    EXPECT_EQ(BoundedStep(kWildStrokeLength + 1.0, 1e6), 1e6);
    const StrokePath wild{{{0, 0}, {2'000'000'000, 0}}};
    EXPECT_LE(ResampleBounded(wild, 2.0).size(), static_cast<std::size_t>(kMaxWildResampledPoints) + 1);
}

}  // namespace
