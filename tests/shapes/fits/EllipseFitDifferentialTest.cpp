/*
 * Fits ellipses to random ink with EllipseShape and with a reference fit, and requires the same
 * outcome and the same bits in centre, half-axes and angle. RandomInk supplies the strokes, and
 * each run also draws a random point that both fits receive. The counter at the end makes sure
 * that the ink produced many successful fits and also some failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceEllipseFit.h"
#include "shapes/kinds/EllipseShape.h"

namespace {

// Rough ellipses, arcs and scribbles, some of them as wide as integer pen
// points allow, split into one to four strokes.
std::vector<std::vector<Point>> RandomInk(std::mt19937_64& engine)
{
    // Both bounds are included: the range holds hi - lo + 1 values. It requires lo <= hi, and each
    // call uses up one engine value, so adding or moving a call changes the ink that follows.
    const auto between = [&](int lo, int hi) {
        return lo + static_cast<int>(engine() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    const int strokeCount = between(1, 4);
    const int kind = between(0, 2);
    // About one drawing in six uses the scale 1e9, which with the added jitter still fits the
    // 32-bit integer limit of about 2.1e9.
    const double scale = between(0, 5) == 0 ? 1e9 : between(5, 800);
    std::vector<std::vector<Point>> ink(static_cast<std::size_t>(strokeCount));
    const int points = between(2, 120);
    // The angle covered, in radians. A full turn is about 6.28, so 7 overlaps its own start while
    // small values leave an arc.
    const double sweep = between(1, 7);
    const double b = scale * between(1, 10) / 10.0;
    for (int i = 0; i < points; ++i) {
        double x = 0.0;
        double y = 0.0;
        // One kind in three is a scribble with its points spread over a square; the other two
        // follow the ellipse with a jitter of up to 3 units.
        if (kind == 2) {
            x = between(-1000, 1000) * scale / 1000.0;
            y = between(-1000, 1000) * scale / 1000.0;
        } else {
            const double t = sweep * i / points;
            x = scale * std::cos(t) + between(-3, 3);
            y = b * std::sin(t) + between(-3, 3);
        }
        // Points are dealt out to the strokes in turn, so each stroke samples the whole curve.
        // With 2 points and 4 strokes two strokes stay empty, and both fits must handle that
        // alike.
        ink[static_cast<std::size_t>(i % strokeCount)].push_back(
            {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }
    return ink;
}

TEST(EllipseFitDifferential, MatchesTheFirstFormBitForBit)
{
    std::mt19937_64 engine(1234);
    int fitted = 0;
    for (int run = 0; run < 3000; ++run) {
        const std::vector<std::vector<Point>> ink = RandomInk(engine);
        std::vector<PointArray> strokes;
        for (const std::vector<Point>& stroke : ink) {
            strokes.push_back({stroke.data(), static_cast<int>(stroke.size())});
        }
        // Whole numbers from -1000 to 1000. The remainder is converted to double before the
        // subtraction, which would wrap round if done unsigned.
        const double x0 = static_cast<double>(engine() % 2001) - 1000.0;
        const double y0 = static_cast<double>(engine() % 2001) - 1000.0;
        EllipseShape actual;
        reference::EllipseFit expected;
        const bool actualFits = actual.FitToStrokes(strokes, x0, y0);
        ASSERT_EQ(actualFits, reference::FitEllipseToStrokes(expected, strokes, x0, y0)) << "run " << run;
        fitted += actualFits ? 1 : 0;
        // The values are compared after failed fits too, so a rejected fit must leave the same
        // numbers behind as the reference does.
        ASSERT_TRUE(SameBits(actual.cx, expected.cx)) << "run " << run;
        ASSERT_TRUE(SameBits(actual.cy, expected.cy)) << "run " << run;
        ASSERT_TRUE(SameBits(actual.a, expected.a)) << "run " << run;
        ASSERT_TRUE(SameBits(actual.b, expected.b)) << "run " << run;
        ASSERT_TRUE(SameBits(actual.angle, expected.angle)) << "run " << run;
    }
    // Both outcomes are compared, most of them fits.
    EXPECT_GT(fitted, 1500);
    EXPECT_LT(fitted, 3000);
}

}  // namespace
