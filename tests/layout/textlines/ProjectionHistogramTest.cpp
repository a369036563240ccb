/*
 * Builds histograms from small stroke paths and checks how many segments reach each y, how two
 * histograms merge, and which run of rows is the main one and what the ink outside it costs.
 * Histogram and Counts turn a path into a plain vector of counts, and Bands stacks horizontal
 * strokes by merging. Extreme coordinates are probed at single rows instead, since listing each
 * row would take 2^32 entries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ink/StrokePath.h"
#include "layout/textlines/ProjectionHistogram.h"

namespace {

ProjectionHistogram Histogram(const StrokePath& path)
{
    ProjectionHistogram histogram;
    histogram.Build(path, path.BoundingBox());
    return histogram;
}

std::vector<std::int32_t> Counts(const ProjectionHistogram& histogram)
{
    std::vector<std::int32_t> counts;
    // The counter is 64 bits wide because a 32-bit one could not step past a LastY of INT_MAX to
    // end the loop.
    for (std::int64_t y = histogram.FirstY(); y <= histogram.LastY(); ++y) {
        counts.push_back(histogram.CountAt(static_cast<std::int32_t>(y)));
    }
    return counts;
}

TEST(ProjectionHistogram, CountsEverySegmentReachingEachY)
{
    struct Case {
        const char* name;
        StrokePath path;
        std::int32_t firstY;
        std::vector<std::int32_t> counts;
    };
    // A segment counts once in each row it reaches, both end rows included. In the last case 0..4
    // adds one to five rows and the tick from 4 back to 2 adds one to rows 2 to 4, which gives 1,
    // 1, 2, 2, 2.
    const Case cases[] = {
        {"horizontal stroke: one bin with its segment count", StrokePath{{{0, 5}, {10, 5}, {20, 5}, {30, 5}}}, 5, {3}},
        {"a joint counts for both segments", StrokePath{{{0, 0}, {5, 3}, {10, 0}}}, 0, {2, 2, 2, 2}},
        {"one point", StrokePath{{{7, 9}}}, 9, {1}},
        {"repeated point", StrokePath{{{7, 9}, {7, 9}}}, 9, {1}},
        {"a vertical stroke and a tick", StrokePath{{{0, 0}, {0, 4}, {2, 2}}}, 0, {1, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        const ProjectionHistogram histogram = Histogram(c.path);
        EXPECT_EQ(histogram.FirstY(), c.firstY) << c.name;
        EXPECT_EQ(Counts(histogram), c.counts) << c.name;
    }
}

TEST(ProjectionHistogram, EmptyPathHasNoBins)
{
    const ProjectionHistogram histogram = Histogram(StrokePath{});
    EXPECT_TRUE(histogram.IsEmpty());
    EXPECT_EQ(histogram.CountAt(0), 0);
    EXPECT_EQ(histogram.Penalty(), 0.0);
}

TEST(ProjectionHistogram, MergeAddsOverTheUnionOfRanges)
{
    ProjectionHistogram merged = Histogram(StrokePath{{{0, 2}, {0, 4}}});
    merged.Merge(Histogram(StrokePath{{{0, 3}, {0, 7}}}));
    EXPECT_EQ(merged.FirstY(), 2);
    EXPECT_EQ(Counts(merged), (std::vector<std::int32_t>{1, 2, 2, 1, 1, 1}));

    // The merged range lies wholly before the present one, so the histogram has to grow towards
    // smaller y and fill rows 7 to 9 with zeros.
    ProjectionHistogram apart = Histogram(StrokePath{{{0, 10}, {5, 10}}});
    apart.Merge(Histogram(StrokePath{{{0, 6}, {5, 6}}}));
    EXPECT_EQ(Counts(apart), (std::vector<std::int32_t>{1, 0, 0, 0, 1}));

    ProjectionHistogram empty;
    empty.Merge(apart);
    EXPECT_EQ(Counts(empty), Counts(apart));
    apart.Merge(ProjectionHistogram{});
    EXPECT_EQ(Counts(empty), Counts(apart));
}

ProjectionHistogram Bands(const std::vector<std::vector<std::int32_t>>& horizontalStrokes)
{
    // Each entry: y, then the number of segments of a horizontal stroke at that y.
    ProjectionHistogram histogram;
    for (const auto& stroke : horizontalStrokes) {
        StrokePath path;
        // A stroke of n segments needs n + 1 points, hence the inclusive bound: {6, 3} makes four
        // points and a count of 3 at y 6.
        for (std::int32_t i = 0; i <= stroke[1]; ++i) {
            path.points.push_back({i * 10, stroke[0]});
        }
        histogram.Merge(Histogram(path));
    }
    return histogram;
}

TEST(ProjectionHistogram, MainRunAndPenalty)
{
    struct Case {
        const char* name;
        ProjectionHistogram histogram;
        ProjectionHistogram::Band band;
        double penalty;
    };
    ProjectionHistogram band;
    band.AddSegment(10, 12);
    ProjectionHistogram above = band;
    above.AddSegment(5, 5);
    ProjectionHistogram below = band;
    below.AddSegment(20, 20);
    ProjectionHistogram both = above;
    both.AddSegment(20, 21);
    // Ink before the band costs count times distance to its nearer edge, ink after it twice that:
    // row 5 costs 10 - 5 = 5, row 20 costs 2 x (20 - 12) = 16. For the equal runs the choice shows
    // in the price: with 6 as the main row the 2 segments at 0 cost 12, with 0 as the main row
    // those at 6 would cost 24.
    const Case cases[] = {
        {"ink in one band costs nothing", band, {10, 12}, 0.0},
        {"ink above the band: count times distance", above, {10, 12}, 5.0},
        {"ink below the band costs twice", below, {10, 12}, 16.0},
        {"both sides", both, {10, 12}, 5.0 + 2.0 * (8 + 9)},
        {"the heavier run is the main one", Bands({{0, 1}, {6, 3}}), {6, 6}, 6.0},
        {"equal runs: the one at larger y wins", Bands({{0, 2}, {6, 2}}), {6, 6}, 12.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.histogram.LongestRun(), c.band) << c.name;
        EXPECT_EQ(c.histogram.Penalty(), c.penalty) << c.name;
    }
}

TEST(ProjectionHistogram, WildCoordinatesStayBoundedAndFinite)
{
    const StrokePath wild{{{0, INT_MIN}, {5, INT_MAX}, {10, INT_MIN}, {20, 0}, {30, 1}}};
    ProjectionHistogram histogram = Histogram(wild);
    EXPECT_EQ(histogram.FirstY(), INT_MIN);
    EXPECT_EQ(histogram.LastY(), INT_MAX);
    // Four segments reach y 0: the two that span the whole range, the one from INT_MIN that ends
    // at 0, and the one from 0 to 1.
    EXPECT_EQ(histogram.CountAt(0), 4);
    EXPECT_EQ(histogram.CountAt(INT_MAX), 2);
    histogram.Merge(Histogram(StrokePath{{{0, INT_MAX}, {1, INT_MAX}}}));
    EXPECT_EQ(histogram.CountAt(INT_MAX), 3);
    EXPECT_TRUE(std::isfinite(histogram.Penalty()));
}

}  // namespace
