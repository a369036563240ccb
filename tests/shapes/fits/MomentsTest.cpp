/*
 * Checks the running sums from which lines and ellipses are fitted. PointMoments is compared with
 * integrals worked by hand, with split segments, and with its polyline form, which has to match
 * segment-by-segment adding bit for bit. ConicMoments carries 15 sums up to degree four; these are
 * compared with an independent quadrature and then used to recover ellipses from chords. Sums from
 * any number of segments simply add up, and most of the tests build on that.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "shapes/fits/ConicMoments.h"
#include "shapes/fits/PointMoments.h"
#include "tests/shapes/BitIdentical.h"

namespace {

// Sums are integrals over arc length, not sums over the end points: along x from 0 to 10 the
// weight is 10, the integral of x is 50 and that of x squared is 1000 / 3. The mean is therefore
// 50 / 10 = 5.
TEST(PointMomentsSegment, IntegratesAlongArcLength)
{
    PointMoments m;
    m.AddSegment(0, 0, 10, 0);
    EXPECT_DOUBLE_EQ(m.w, 10.0);
    EXPECT_DOUBLE_EQ(m.sx, 50.0);
    EXPECT_DOUBLE_EQ(m.sy, 0.0);
    EXPECT_NEAR(m.sxx, 333.333333, 1e-5);
    EXPECT_DOUBLE_EQ(m.syy, 0.0);
    EXPECT_DOUBLE_EQ(m.sxy, 0.0);
    EXPECT_DOUBLE_EQ(m.MeanX(), 5.0);
    EXPECT_DOUBLE_EQ(m.Orientation(), 0.0);
    EXPECT_NEAR(m.LineResidual(), 0.0, 1e-12);
}

TEST(PointMomentsSegment, HalvesSumToTheWhole)
{
    struct Case {
        double x1, y1, x2, y2;
    };
    const Case cases[] = {{0, 0, 10, 0}, {-3, 7, 41, -12}, {5, 5, 5, 90}};
    for (const Case& c : cases) {
        PointMoments whole;
        whole.AddSegment(c.x1, c.y1, c.x2, c.y2);
        PointMoments halves;
        const double mx = (c.x1 + c.x2) / 2;
        const double my = (c.y1 + c.y2) / 2;
        halves.AddSegment(c.x1, c.y1, mx, my);
        halves.AddSegment(mx, my, c.x2, c.y2);
        EXPECT_NEAR(halves.w, whole.w, 1e-9);
        // The tolerance has a relative and an absolute part, because a horizontal segment on y = 0
        // has y sums of zero, where a relative tolerance alone would vanish.
        EXPECT_NEAR(halves.sx, whole.sx, 1e-9 * std::fabs(whole.sx) + 1e-9);
        EXPECT_NEAR(halves.sy, whole.sy, 1e-9 * std::fabs(whole.sy) + 1e-9);
        EXPECT_NEAR(halves.sxx, whole.sxx, 1e-9 * std::fabs(whole.sxx) + 1e-9);
        EXPECT_NEAR(halves.syy, whole.syy, 1e-9 * std::fabs(whole.syy) + 1e-9);
        EXPECT_NEAR(halves.sxy, whole.sxy, 1e-9 * std::fabs(whole.sxy) + 1e-9);
    }
}

TEST(PointMomentsSegment, ZeroLengthAddsNothing)
{
    PointMoments m;
    m.AddSegment(4, 4, 4, 4);
    EXPECT_EQ(m.w, 0.0);
    EXPECT_EQ(m.sxx, 0.0);
}

// Polylines of every length from none up, with repeated points (segments of
// zero length), onto sums that already hold something, in the page range and
// across the whole integer range.
TEST(PointMomentsPolyline, GivesTheBitsOfOneSegmentAtATime)
{
    std::mt19937_64 engine(4145);
    for (int round = 0; round < 400; ++round) {
        const bool wide = round % 4 == 3;
        // Counts run from 0 to 23. With 0 or 1 points there is no segment, and the sums must stay
        // as they are.
        const int count = static_cast<int>(engine() % 24);
        std::vector<Point> points;
        for (int i = 0; i < count; ++i) {
            if (i > 0 && engine() % 4 == 0) {
                points.push_back(points.back());
                continue;
            }
            const auto coordinate = [&] {
                return wide ? static_cast<int>(static_cast<std::int32_t>(engine() >> 32))
                            : static_cast<int>(engine() % 2001) - 1000;
            };
            const int x = coordinate();
            points.push_back({x, coordinate()});
        }
        PointMoments expected;
        // Both sides start from the same non-zero sums, so a polyline that overwrites the sums or
        // adds up its own total first can show as a difference.
        expected.AddSegment(1, 2, 7, 3);
        PointMoments got = expected;
        for (int i = 1; i < count; ++i) {
            expected.AddSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        }
        // For a count of 0 the pointer comes from an empty vector and may be null.
        got.AddPolyline(points.data(), count);
        for (const auto& [a, b] : {std::pair{got.w, expected.w}, std::pair{got.sx, expected.sx},
                                   std::pair{got.sy, expected.sy}, std::pair{got.sxx, expected.sxx},
                                   std::pair{got.syy, expected.syy}, std::pair{got.sxy, expected.sxy}}) {
            EXPECT_TRUE(SameBits(a, b)) << "round " << round << ", " << count << " points";
        }
    }
}

TEST(PointMomentsLine, EquationPassesThroughMeanAlongPrincipalAxis)
{
    PointMoments m;
    m.AddSegment(0, 10, 100, 60);
    const PointMoments::Line line = m.LineEquation();
    // The segment rises 50 over 100 and has its mean at (50, 35). The fitted line must pass
    // through that mean and also through the end point (0, 10).
    EXPECT_NEAR(m.Orientation(), std::atan2(50.0, 100.0), 1e-12);
    EXPECT_NEAR(line.a * m.MeanX() + line.b * m.MeanY() + line.c, 0.0, 1e-9);
    EXPECT_NEAR(line.a * 0 + line.b * 10 + line.c, 0.0, 1e-9);
    EXPECT_FALSE(m.IsMostlyVertical());

    PointMoments vertical;
    vertical.AddSegment(3, 0, 4, 50);
    EXPECT_TRUE(vertical.IsMostlyVertical());
    // Ink spread evenly over a length L has variance L * L / 12, here 2500 / 12, about 208.3.
    EXPECT_NEAR(vertical.VarianceY(), 50.0 * 50.0 / 12.0, 1e-9);
}

// Gauss-Legendre with three nodes is exact up to degree five, so it integrates
// every conic monomial (degree four at most) along a segment exactly.
std::array<double, 15> GaussLegendreSums(double x1, double y1, double x2, double y2)
{
    const double nodes[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
    const double weights[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double length = std::hypot(x2 - x1, y2 - y1);
    std::array<double, 15> sums{};
    for (int k = 0; k < 3; ++k) {
        // The nodes are given for the range -1 to 1 and are mapped to t from 0 to 1. The weights
        // add up to 2, so the sum below halves them; multiplying by the length turns the result
        // into an integral over arc length.
        const double t = (nodes[k] + 1.0) / 2.0;
        const double x = x1 + t * (x2 - x1);
        const double y = y1 + t * (y2 - y1);
        const double monomials[15] = {1, x, y, x * x, x * y, y * y, x * x * x, x * x * y, x * y * y, y * y * y,
                                      x * x * x * x, x * x * x * y, x * x * y * y, x * y * y * y, y * y * y * y};
        for (int i = 0; i < 15; ++i) {
            sums[i] += length * weights[k] / 2.0 * monomials[i];
        }
    }
    return sums;
}

// The order must match the monomials in GaussLegendreSums, since the two arrays are compared by
// index.
std::array<double, 15> SumsOf(const ConicMoments& m)
{
    return {m.w, m.x, m.y, m.xx, m.xy, m.yy, m.xxx, m.xxy, m.xyy, m.yyy, m.x4, m.x3y, m.x2y2, m.xy3, m.y4};
}

TEST(ConicMomentsSegment, MatchesExactQuadratureOnRandomSegments)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-200.0, 200.0);
    for (int trial = 0; trial < 200; ++trial) {
        const double x1 = coordinate(random), y1 = coordinate(random);
        const double x2 = coordinate(random), y2 = coordinate(random);
        ConicMoments m;
        m.AddSegment(x1, y1, x2, y2);
        const std::array<double, 15> expected = GaussLegendreSums(x1, y1, x2, y2);
        const std::array<double, 15> actual = SumsOf(m);
        for (int i = 0; i < 15; ++i) {
            // Adding 1 keeps the tolerance from shrinking to nothing when a sum happens to lie
            // near zero.
            EXPECT_NEAR(actual[i], expected[i], 1e-9 * (std::fabs(expected[i]) + 1.0)) << "sum " << i;
        }
    }
}

TEST(ConicMomentsSegment, WeightScalesTheLength)
{
    ConicMoments plain;
    plain.AddSegment(1, 2, 30, -4);
    ConicMoments weighted;
    weighted.AddWeightedSegment(1, 2, 30, -4, 2.5);
    const auto a = SumsOf(plain);
    const auto b = SumsOf(weighted);
    for (int i = 0; i < 15; ++i) {
        EXPECT_NEAR(b[i], 2.5 * a[i], 1e-9 * std::fabs(b[i]) + 1e-12);
    }
}

TEST(ConicMomentsPoint, AddsEachMonomial)
{
    ConicMoments m;
    m.AddWeightedPoint(2, 3, 0.5);
    // Each entry is half a monomial of (2, 3): x cubed gives 8 / 2 = 4 and y to the fourth 81 / 2
    // = 40.5. All of them are exact in binary, so plain equality works.
    const std::array<double, 15> expected = {0.5, 1, 1.5, 2, 3, 4.5, 4, 6, 9, 13.5, 8, 12, 18, 27, 40.5};
    EXPECT_EQ(SumsOf(m), expected);
}

// The 64 chords of an ellipse, as a pen sampling its outline would give.
ConicMoments ChordsOfEllipse(double cx, double cy, double a, double b, double angle)
{
    ConicMoments m;
    auto point = [&](int i) {
        const double t = 2.0 * M_PI * i / 64;
        const double u = a * std::cos(t);
        const double v = b * std::sin(t);
        return std::array<double, 2>{cx + u * std::cos(angle) - v * std::sin(angle),
                                     cy + u * std::sin(angle) + v * std::cos(angle)};
    };
    // The last chord runs from point 63 to point 64, which is a full turn and so closes the
    // outline up to rounding.
    for (int i = 0; i < 64; ++i) {
        const auto p = point(i);
        const auto q = point(i + 1);
        m.AddSegment(p[0], p[1], q[0], q[1]);
    }
    return m;
}

TEST(ConicMomentsFitEllipse, RecoversEllipsesFromTheirChords)
{
    struct Case {
        double a, b, angle;
        double expectedA, expectedB, expectedAngle;
    };
    // Chords lie inside the curve, so the fitted axes come out slightly short, 19.98 for 20. The
    // fit reports the longer axis as a: in the second case 12 and 30 change places and the angle
    // turns back by a quarter turn, from 0.5 to about -1.07.
    const Case cases[] = {
        {20, 10, 0.3, 19.98, 9.99, 0.3},
        {12, 30, 0.5, 29.98, 11.99, 0.5 - M_PI / 2},
    };
    for (const Case& c : cases) {
        const auto fit = ChordsOfEllipse(5, -3, c.a, c.b, c.angle).FitEllipse();
        ASSERT_TRUE(fit.has_value());
        EXPECT_NEAR(fit->cx, 5.0, 1e-6);
        EXPECT_NEAR(fit->cy, -3.0, 1e-6);
        EXPECT_NEAR(fit->a, c.expectedA, 0.005);
        EXPECT_NEAR(fit->b, c.expectedB, 0.005);
        EXPECT_NEAR(fit->angle, c.expectedAngle, 1e-6);
        EXPECT_GE(fit->error, 0.0);
    }
}

// Points on y = 2x + 1 determine no ellipse, and neither do empty sums; both must give an empty
// optional.
TEST(ConicMomentsFitEllipse, FailsOnCollinearPointsAndEmptySums)
{
    ConicMoments line;
    for (int i = 0; i < 20; ++i) {
        line.AddPoint(i, 2 * i + 1);
    }
    EXPECT_FALSE(line.FitEllipse().has_value());
    EXPECT_FALSE(ConicMoments{}.FitEllipse().has_value());
}

}  // namespace
