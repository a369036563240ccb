/*
 * Checks polyline simplification and the point-array queries beside it against hand-worked values.
 * Simplify runs the library routine on a view of a vector, while ReferenceSimplify repeats the job
 * with a full scan per removal. The fixed cases hold both to the same expected indices, and the
 * random strokes hold them to each other. The remaining tests cover lengths, distances and extreme
 * offsets, including coordinates at the limits of int.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "shapes/PointArray.h"
#include "shapes/fits/PolylineSimplification.h"

namespace {

// Passes on the vector's own data pointer, so the vector must stay alive and keep its size while
// the result is in use. An empty vector gives count 0, and its pointer may be null.
PointArray ViewOf(const std::vector<Point>& points)
{
    return {points.data(), static_cast<int>(points.size())};
}

// The literal algorithm: one linear scan per removal. The library's version
// must remove the same points in the same order.
std::vector<int> ReferenceSimplify(const std::vector<Point>& points, double tolerance)
{
    const int n = static_cast<int>(points.size());
    std::vector<int> kept;
    for (int i = 0; i < n; ++i) {
        kept.push_back(i);
    }
    // Indexed by original point number, not by position in kept, so erasing from kept leaves these
    // values in place. The two ends keep 0.0, which does no harm because the scan below skips
    // them.
    std::vector<double> dev(n, 0.0);
    for (int i = 1; i + 1 < n; ++i) {
        dev[i] = SegmentDeviation(points[i], points[i - 1], points[i + 1]);
    }
    // Deviations are squared distances, so the tolerance is squared once here instead of taking a
    // root for each vertex.
    const double limit = tolerance * tolerance;
    for (;;) {
        if (kept.size() < 3) {
            break;
        }
        int chosen = -1;
        double best = limit;
        // Walking backwards with a strict comparison lets the later of two equal deviations win.
        // Since best starts at the limit, a vertex exactly on the limit is not chosen.
        for (int j = static_cast<int>(kept.size()) - 2; j >= 1; --j) {
            if (dev[kept[j]] < best) {
                best = dev[kept[j]];
                chosen = j;
            }
        }
        if (chosen < 0) {
            break;
        }
        kept.erase(kept.begin() + chosen);
        const int size = static_cast<int>(kept.size());
        // After the erase, position chosen - 1 is the left neighbour and position chosen is the
        // right one. Only these two got a new neighbour, so only they are recomputed, and an end
        // point is left out. Removing position 2 from {0, 1, 2, 3} gives {0, 1, 3}: point 1 is
        // measured again against 0 and 3, while point 3 is an end and is skipped.
        if (chosen > 1) {
            dev[kept[chosen - 1]] =
                SegmentDeviation(points[kept[chosen - 1]], points[kept[chosen - 2]], points[kept[chosen]]);
        }
        if (chosen < size - 1) {
            dev[kept[chosen]] =
                SegmentDeviation(points[kept[chosen]], points[kept[chosen - 1]], points[kept[chosen + 1]]);
        }
    }
    return kept;
}

std::vector<int> Simplify(const std::vector<Point>& points, double tolerance)
{
    std::vector<int> kept = {99, 98};  // replaced, not appended to
    SimplifyPolyline(kept, ViewOf(points), tolerance);
    return kept;
}

TEST(SegmentDeviationValues, NearestPointOfTheSegment)
{
    struct Case {
        Point p, a, b;
        double expected;
    };
    // All expected values are squared. For example, {5, 5} lies beyond {3, 0}, so the result is 2
    // * 2 + 5 * 5 = 29, not the 25 of the endless line.
    const Case cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, 25},          // above the inside
        {{5, 5}, {0, 0}, {0, 0}, 50},           // degenerate segment: distance to a
        {{5, 5}, {0, 0}, {3, 0}, 29},           // beyond b
        {{-4, 3}, {0, 0}, {10, 0}, 25},         // before a
        {{3, 4}, {0, 0}, {6, 8}, 0},            // on the segment
        {{2147483647, 2147483647}, {-2147483647 - 1, -2147483647 - 1}, {-2147483647 - 1, -2147483647 - 1},
         2.0 * 4294967295.0 * 4294967295.0},    // extreme coordinates do not overflow
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SegmentDeviation(c.p, c.a, c.b), c.expected);
        EXPECT_DOUBLE_EQ(SquaredDistanceToSegment(c.p, c.a, c.b), c.expected);
    }
}

TEST(SimplifyPolylineCases, KeepsCornersAndEnds)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        double tolerance;
        std::vector<int> expected;
    };
    // In the last case points 1 and 2 both deviate by 900 / 409, about 2.2, under the limit of
    // 6.25. Once point 2 is gone, point 1 is measured against the line from {0, 0} to {30, 0} and
    // gives 9, so it stays.
    const Case cases[] = {
        {"empty", {}, 1.0, {}},
        {"one point", {{4, 4}}, 1.0, {0}},
        {"two points", {{4, 4}, {9, 9}}, 1.0, {0, 1}},
        {"collinear with positive tolerance", {{0, 0}, {5, 0}, {10, 0}}, 0.001, {0, 2}},
        {"collinear with tolerance 0 (0 is not below 0)", {{0, 0}, {5, 0}, {10, 0}}, 0.0, {0, 1, 2}},
        {"L shape", {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {20, 20}}, 1.0, {0, 2, 4}},
        {"deviation equal to the limit stays", {{0, 0}, {5, 2}, {10, 0}}, 2.0, {0, 1, 2}},
        {"deviation just below the limit goes", {{0, 0}, {5, 2}, {10, 0}}, 2.0001, {0, 2}},
        // Points 1 and 2 deviate equally; the later one goes first, after which
        // point 1 deviates too much against its new neighbours.
        {"equal deviations remove the later point first", {{0, 0}, {10, 3}, {20, 3}, {30, 0}}, 2.5, {0, 1, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Simplify(c.points, c.tolerance), c.expected) << c.name;
        EXPECT_EQ(ReferenceSimplify(c.points, c.tolerance), c.expected) << c.name;
    }
}

TEST(SimplifyPolylineCases, MatchesTheLiteralAlgorithmOnRandomStrokes)
{
    // A fixed seed repeats the same strokes on each run with one standard library; the
    // distributions may draw differently on another.
    std::mt19937 random(2024);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 1 + static_cast<int>(random() % 120);
        // Small steps on a coarse grid give many equal deviations, so ties matter.
        const int step = trial % 3 == 0 ? 2 : 12;
        std::uniform_int_distribution<int> move(-step, step);
        std::vector<Point> points;
        Point p{0, 0};
        for (int i = 0; i < n; ++i) {
            p.x += move(random);
            p.y += move(random);
            points.push_back(p);
        }
        const double tolerance = std::uniform_real_distribution<double>(0.0, 8.0)(random);
        // ASSERT stops at the first differing trial, whose number is enough to find the stroke
        // again.
        ASSERT_EQ(Simplify(points, tolerance), ReferenceSimplify(points, tolerance)) << "trial " << trial;
    }
}

TEST(PointArrayQueries, DotsLengthsAndDistances)
{
    const std::vector<Point> empty;
    const std::vector<Point> single = {{3, 4}};
    const std::vector<Point> repeated = {{3, 4}, {3, 4}, {3, 4}};
    const std::vector<Point> bend = {{0, 0}, {3, 4}, {3, 10}};
    EXPECT_TRUE(ViewOf(empty).IsDot());
    EXPECT_TRUE(ViewOf(single).IsDot());
    EXPECT_TRUE(ViewOf(repeated).IsDot());
    EXPECT_FALSE(ViewOf(bend).IsDot());

    EXPECT_EQ(ViewOf(single).Length(), 0.0);
    // The two sides measure 5 and 6. A single point adds nothing, so the total below is 11 + 0 +
    // 11.
    EXPECT_DOUBLE_EQ(ViewOf(bend).Length(), 11.0);
    EXPECT_DOUBLE_EQ(TotalStrokeLength({ViewOf(bend), ViewOf(single), ViewOf(bend)}), 22.0);

    EXPECT_EQ(ViewOf(empty).SquaredDistanceTo(0, 0), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(ViewOf(single).SquaredDistanceTo(0, 0), 25.0);
    // The nearest place is {3, 7}, inside the second side, at squared distance 4. Measuring to
    // vertices alone would give 13.
    EXPECT_DOUBLE_EQ(ViewOf(bend).SquaredDistanceTo(5, 7), 4.0);

    EXPECT_TRUE(ViewOf(bend).HasVertex(3, 10));
    EXPECT_FALSE(ViewOf(bend).HasVertex(10, 3));
}

TEST(PointArrayQueries, IntegerDistancesDoNotOverflow)
{
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(IntPointDistance({0, 0}, {3, 4}), 5.0);
    // The difference of these coordinates is 4294967295, which does not fit in a 32-bit int, so it
    // must be formed in a wider type. The minimum is written as -2147483647 - 1 because 2147483648
    // is not an int literal.
    EXPECT_DOUBLE_EQ(IntPointDistance({-2147483647 - 1, 0}, {2147483647, 0}), 4294967295.0);
    EXPECT_DOUBLE_EQ(SquaredDistance({1, 1}, {4, 5}), 25.0);
    EXPECT_DOUBLE_EQ(SquaredDistance({-2147483647 - 1, 0}, {2147483647, 0}), 4294967295.0 * 4294967295.0);
    EXPECT_TRUE(PointsDiffer({1, 2}, {1, 3}));
    EXPECT_FALSE(PointsDiffer({1, 2}, {1, 2}));
}

TEST(PointArrayQueries, ExtremeOffsetsKeepTheFirstPointAtAnExtreme)
{
    // Along +x from the origin the offset is (p.x - ox) dy - (p.y - oy) dx = -y.
    const std::vector<Point> points = {{0, 5}, {1, -3}, {2, 5}, {3, -3}, {4, 0}};
    // Both limits start at 0, so the first point sets lo to -5 and the second sets hi to 3. Points
    // 2 and 3 reach the same offsets again and must not replace the stored points.
    ExtremeOffsets offsets;
    offsets.directionX = 1.0;
    offsets.lo = 0.0;
    offsets.hi = 0.0;
    ViewOf(points).TrackExtremeOffsets(offsets);
    EXPECT_EQ(offsets.lo, -5.0);
    EXPECT_EQ(offsets.loPoint, (Point{0, 5}));
    EXPECT_EQ(offsets.hi, 3.0);
    EXPECT_EQ(offsets.hiPoint, (Point{1, -3}));
}

TEST(IntRectDiagonal, EmptyIsZero)
{
    EXPECT_EQ(IntRect{}.DiagonalLength(), 0.0);
    EXPECT_DOUBLE_EQ(IntRect(0, 0, 30, 40).DiagonalLength(), 50.0);
    EXPECT_DOUBLE_EQ(IntRect(-2147483647 - 1, 0, 2147483647, 0).DiagonalLength(), 4294967295.0);
}

}  // namespace
