/*
 * Checks the per-stroke sums that feed the cost of a text line: the length-weighted integrals of
 * y, the price of placing a stroke after a line's right end, and the price of a spread in y that
 * differs from that of one line. Segments go in first and the stroke's last point closes it,
 * because a segment enters only its start into the extents.
 */
#include <gtest/gtest.h>

#include "layout/textlines/StrokeLineStats.h"

namespace {

// Sets just the fields the placement cases vary; the stroke has no width, and its y extents keep
// their defaults.
StrokeLineStats StrokeFrom(std::int32_t minX, double length)
{
    StrokeLineStats stroke;
    stroke.minX = minX;
    stroke.maxX = minX;
    stroke.length = length;
    return stroke;
}

TEST(StrokeLineStatsMoments, SegmentAndLastPointGiveTheLengthWeightedIntegrals)
{
    // A vertical segment from y 0 to y 30, then its end point: length 30 + 1,
    // integral of y 450 + 30, integral of y squared 9000 + 900.
    StrokeLineStats stroke;
    stroke.AddSegment(5, 0, 5, 30);
    EXPECT_EQ(stroke.maxY, 0) << "the segment's end enters the extents only later";
    stroke.AddPoint(5, 30);
    EXPECT_EQ(stroke.minX, 5);
    EXPECT_EQ(stroke.maxY, 30);
    EXPECT_DOUBLE_EQ(stroke.length, 31.0);
    EXPECT_DOUBLE_EQ(stroke.yIntegral, 480.0);
    EXPECT_DOUBLE_EQ(stroke.ySquaredIntegral, 9900.0);
}

TEST(StrokeLineStatsPlacementCost, ChargesGapsAndOverlapsPerWritingSize)
{
    struct Case {
        const char* name;
        std::int32_t strokeMinX;
        double strokeLength;
        std::int32_t lineMaxX;
        double expected;
    };
    const double s = 20.0;
    // The overlap factor 1.25 x length / s + 0.1 stops at 1: length 100 would give 6.35 and is
    // charged in full, 40 x 0.45 / 20 = 0.9. The dot of length 1 gets 0.1625, so the same overlap
    // costs 0.14625.
    const Case cases[] = {
        {"gap to the right: 0.4 per writing size", 140, 100.0, 100, 40 * 0.4 / s},
        {"touching costs nothing", 100, 100.0, 100, 0.0},
        {"long stroke overlap: 0.45 per writing size", 60, 100.0, 100, 40 * 0.45 / s},
        {"dot overlap scaled by 1.25 x length / s + 0.1", 60, 1.0, 100, 40 * (1.25 / s + 0.1) * 0.45 / s},
        {"gap far beyond the int range difference", 2147483647, 1.0, -2147483647 - 1, 4294967295.0 * 0.4 / s},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StrokeFrom(c.strokeMinX, c.strokeLength).PlacementCost(c.lineMaxX, s), c.expected) << c.name;
    }
}

TEST(StrokeLineStatsShapeCost, ComparesTheVarianceOfYWithOneLine)
{
    StrokeLineStats dot;
    dot.AddPoint(0, 50);
    EXPECT_DOUBLE_EQ(dot.ShapeCost(20.0), 28.0 * 0.04) << "a point has no spread";

    // y spread uniformly over 0..20 along a long vertical stroke: variance near s^2 / 12.
    StrokeLineStats stroke;
    // The end point weighs as much as a length of 1, so on a stroke this long it moves the
    // variance far less than the tolerance. The expected cost is about 1.213.
    stroke.AddSegment(0, 0, 0, 20000);
    stroke.AddPoint(0, 20000);
    EXPECT_NEAR(stroke.ShapeCost(20000.0), 28.0 * (1.0 / 12.0 - 0.04), 1e-3);

    EXPECT_EQ(StrokeLineStats{}.ShapeCost(20.0), 0.0) << "no points: no shape, and no NaN";
}

}  // namespace
