/*
 * Checks the chain that turns pen strokes into a graph of nearby strokes and scores how well their
 * ends join. Raw points give a resampled count and a turning, which decide whether a stroke is
 * straight; the stroke distance mixes that with nearest points and writing order; a threshold on
 * the distance gives the adjacency table, from which neighbours, group borders and end scores
 * follow. Small cases pin values worked out by hand, while seeded random inks are compared with a
 * plain scan or a dense reference. Tables, groups, corners and neighbour lists name a stroke by
 * its position in the stroke array, so that order must agree between them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "layout/EndConnection.h"
#include "layout/StrokeDistance.h"
#include "layout/classifier/StrokeFeatures.h"
#include "testing/layout/SparseFromDense.h"
#include "testing/layout/SquareMatrix.h"
#include "tests/layout/ReferenceEndScoreMatrix.h"

namespace {

struct Features {
    // Resampled points less two, which is the number of inner points where the path can turn.
    // Strokes that resample to two points or fewer give 0, not a negative number.
    double resampledCount;
    double turning;
};

// The input stroke is built on a pointer into the caller's points, and the results are written
// back into it through the span. The two numbers are returned by value, so a temporary list of
// points can be passed.
Features FeaturesOf(const std::vector<Point>& points)
{
    LayoutInputStroke input{points.data(), static_cast<std::int32_t>(points.size())};
    ComputeStrokeFeatures(std::span<LayoutInputStroke>(&input, 1));
    return {input.resampledCount, input.turning};
}

TEST(ComputeStrokeFeatures, CountsSixteenUnitStepsAndTurning)
{
    struct Case {
        const char* name;
        std::vector<Point> points;
        double resampledCount;
        double turning;
        bool straight;
    };
    // Points are taken 16 units apart along the path, starting at the first. A length of 100 gives
    // 0, 16, ... 96, seven points and a count of 5; 80 gives six points and 4, which is no longer
    // enough to be straight. The way out and back is 128 long, so nine points and 7, but its
    // turning of pi rules out straightness.
    const Case cases[] = {
        {"100 units: 7 points", {{0, 0}, {100, 0}}, 5, 0, true},
        {"80 units: 6 points", {{0, 0}, {80, 0}}, 4, 0, false},
        {"short steps accumulate to 2 points", {{0, 0}, {10, 0}, {20, 0}}, 0, 0, false},
        {"all within 16 units", {{0, 0}, {5, 5}, {-10, 3}, {15, 0}}, 0, 0, false},
        {"one point", {{7, 7}}, 0, 0, false},
        {"no points", {}, 0, 0, false},
        {"back and forth turns by pi", {{0, 0}, {64, 0}, {0, 0}}, 7, std::numbers::pi, false},
    };
    for (const Case& c : cases) {
        const Features features = FeaturesOf(c.points);
        EXPECT_EQ(features.resampledCount, c.resampledCount) << c.name;
        EXPECT_NEAR(features.turning, c.turning, 1e-6) << c.name;
        EXPECT_EQ(IsStraightStroke(features.resampledCount, features.turning), c.straight) << c.name;
    }
}

TEST(ComputeStrokeFeatures, RightAngleTurnsAboutAQuarter)
{
    // The path is 320 long, so 20 steps and 21 points, a count of 19. The tolerance is wider than
    // in the table above because the turning is that of the resampled path.
    const Features features = FeaturesOf({{0, 0}, {160, 0}, {160, 160}});
    EXPECT_EQ(features.resampledCount, 19);
    EXPECT_NEAR(features.turning, std::numbers::pi / 2, 0.05);
}

TEST(ComputeStrokeFeatures, WildCoordinatesStopAtTheResamplingBound)
{
    // The first segment alone is 4e9 long, or 250 million steps of 16, so the bound is reached
    // inside it. The turning stays exactly 0 because the reversal, which would add pi, is not
    // reached.
    const Features features = FeaturesOf({{-2000000000, 0}, {2000000000, 0}, {-2000000000, 5}});
    EXPECT_EQ(features.resampledCount, kMaxResampledStrokePoints - 2);
    EXPECT_EQ(features.turning, 0.0);
}

// Features default to 0, which makes the stroke not straight; tests that care about straightness
// pass their own values.
StrokeRecord Record(std::vector<Point> points, double resampledCount = 0, double turning = 0)
{
    StrokeRecord record;
    record.points = std::move(points);
    record.resampledCount = resampledCount;
    record.turning = turning;
    return record;
}

TEST(StrokeDistance, MixesNearestPointsStraightnessAndWritingOrder)
{
    const StrokeRecord straightA = Record({{0, 0}, {100, 0}}, 5, 0);
    const StrokeRecord straightB = Record({{100, 0}, {100, 100}}, 5, 0);
    const StrokeRecord curly = Record({{100, 0}, {50, 50}}, 1, 3);
    // The strokes share the point (100, 0) and are both straight, so only the writing order
    // counts: 0.4 for neighbouring places. The curly stroke adds 0.2 because just one of the two
    // is straight.
    EXPECT_DOUBLE_EQ(StrokeDistance(straightA, 3, straightB, 4), std::sqrt(0.4));
    EXPECT_DOUBLE_EQ(StrokeDistance(straightA, 3, curly, 4), std::sqrt(0.2 + 0.4));
    const StrokeRecord far = Record({{0, 100}});
    // The nearest points are 100 apart, 10000 squared, which adds 2.4. The lone point is not
    // straight, adding 0.2, and a gap of two places adds 1.6, four times the term for one place.
    EXPECT_DOUBLE_EQ(StrokeDistance(straightA, 0, far, 2), std::sqrt(0.00024 * 10000 + 0.2 + 1.6));
}

TEST(MinPointDistance, IsTheSmallestSquaredDistance)
{
    const std::vector<Point> a = {{0, 0}, {10, 0}};
    const std::vector<Point> b = {{13, 4}, {100, 100}};
    // The nearest pair is (10, 0) and (13, 4): 9 + 16 = 25, with no root taken.
    EXPECT_EQ(MinPointDistance(a, b), 25.0);
    // An empty side yields the largest double, so it can't pass for a near stroke.
    EXPECT_EQ(MinPointDistance(a, {}), DBL_MAX);
    const std::vector<Point> wide = {{-2000000000, 0}};
    const std::vector<Point> other = {{2000000000, 0}};
    // The difference of 4e9 does not fit 32 bits and its square does not fit a signed 64-bit
    // integer, so the arithmetic has to be done in floating point.
    EXPECT_EQ(MinPointDistance(wide, other), 16e18);
}

// Strokes 0 to 11 drawn on top of each other: only strokes fewer than ten
// places apart in writing order can be adjacent.
TEST(BuildAdjacency, StrokesTenPlacesApartAreNeverAdjacent)
{
    StrokeRecordArray strokes;
    for (int i = 0; i < 12; ++i) {
        strokes.push_back(Record({{0, 0}, {1, 1}}));
    }
    InkGroupSet set;
    set.groups.emplace_back().strokes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    set.lastIndex = 0;
    const std::vector<std::int32_t> strokeToGroup(12, 0);
    SparseSquareTable<std::uint8_t> adjacency;
    // The strokes coincide and none is straight, leaving the order term alone: 0.4 times the
    // squared gap. Nine places give sqrt(32.4), about 5.69, within the threshold of 6; ten give
    // sqrt(40), about 6.32, beyond it.
    ASSERT_TRUE(BuildAdjacency(set, adjacency, strokeToGroup, 6.0, strokes));
    for (std::int32_t i = 0; i < 12; ++i) {
        for (std::int32_t j = 0; j < 12; ++j) {
            EXPECT_EQ(adjacency(i, j), std::abs(i - j) < 10 ? 1 : 0) << i << " " << j;
        }
    }
    EXPECT_EQ(strokes[0].neighbours, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(set.groups.front().borderStrokes.empty());
}

// The order bound only skips pairs; every threshold gives the table of all pairs.
TEST(BuildAdjacency, EqualsTheTableOfAllPairs)
{
    StrokeRecordArray strokes;
    for (int i = 0; i < 30; ++i) {
        // Counts run from 0 to 6 and turnings from 0 to 2, so straight and other strokes mix:
        // stroke 12 gets 5 and 0 and is straight, stroke 18 gets 4 and 0 and is not.
        strokes.push_back(Record({{i * 37 % 200, i * 53 % 150}, {i * 37 % 200 + 30, i * 53 % 150}}, i % 7, i % 3));
    }
    for (const double threshold : {0.5, 2.0, 6.0, 40.0, -1.0}) {
        InkGroupSet set;
        SparseSquareTable<std::uint8_t> adjacency;
        // With no groups and an empty group map the table must still cover all the strokes.
        ASSERT_TRUE(BuildAdjacency(set, adjacency, {}, threshold, strokes));
        for (std::int32_t i = 0; i < 30; ++i) {
            for (std::int32_t j = 0; j < 30; ++j) {
                const bool expected = i == j || !(StrokeDistance(strokes[static_cast<std::size_t>(i)], i,
                                                                 strokes[static_cast<std::size_t>(j)], j) > threshold);
                EXPECT_EQ(adjacency(i, j), expected ? 1 : 0) << threshold << ": " << i << " " << j;
            }
        }
    }
}

// Random strokes of one to twelve points, some empty, some repeated, some far
// out, spread so that many pairs lie near the threshold: the table, every
// member's neighbours and every group's border strokes are those of the plain
// scan over every pair and every column.
TEST(BuildAdjacency, RandomInksGiveThePlainTablesNeighboursAndBorders)
{
    std::mt19937 random(4104);
    std::uniform_int_distribution<int> pointCount(0, 12);
    std::uniform_int_distribution<int> step(-60, 60);
    // 0.5 lies below sqrt(0.4), about 0.632, the least distance two strokes next to each other in
    // order can have, and 0.64 just above it. A negative threshold leaves only the diagonal;
    // infinity and NaN make all pairs adjacent, since no distance compares greater than them.
    const double thresholds[] = {0.5, 0.64, 1.0, 2.0, 3.7, 6.0, 40.0, -1.0,
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (int ink = 0; ink < 40; ++ink) {
        // One ink in four starts far out. Twelve steps of 60 add at most 720 to 2,000,000,000,
        // which still fits a 32-bit coordinate.
        std::uniform_int_distribution<int> start(0, ink % 4 == 0 ? 2000000000 : 600);
        StrokeRecordArray strokes;
        const int count = 1 + ink % 25;
        for (int s = 0; s < count; ++s) {
            if (s > 0 && s % 6 == 0) {
                strokes.push_back(strokes.back());
                continue;
            }
            std::vector<Point> points;
            // Braces fix the order of the two draws, x before y; as arguments in parentheses they
            // could be drawn in either order.
            Point at{start(random), start(random) / 2};
            for (int k = pointCount(random); k > 0; --k) {
                points.push_back(at);
                at = {at.x + step(random), at.y + step(random)};
            }
            const Features features = FeaturesOf(points);
            strokes.push_back(Record(points, features.resampledCount, features.turning));
        }
        const auto n = static_cast<std::int32_t>(strokes.size());
        std::vector<std::int32_t> strokeToGroup(strokes.size());
        for (std::int32_t s = 0; s < n; ++s) {
            strokeToGroup[static_cast<std::size_t>(s)] = s % 3;
        }
        for (const double threshold : thresholds) {
            // The groups are new for each threshold, but the strokes are reused, so the neighbours
            // checked below also show that the lists of the previous threshold were replaced, not
            // extended.
            InkGroupSet set;
            for (std::int32_t g = 0; g < 3; ++g) {
                InkGroup& group = set.groups.emplace_back();
                group.index = g;
                for (std::int32_t s = g; s < n; s += 3) {
                    group.strokes.push_back(s);
                }
            }
            SparseSquareTable<std::uint8_t> adjacency;
            ASSERT_TRUE(BuildAdjacency(set, adjacency, strokeToGroup, threshold, strokes));
            for (std::int32_t i = 0; i < n; ++i) {
                std::vector<std::int32_t> neighbours;
                for (std::int32_t j = 0; j < n; ++j) {
                    // Written as not greater, because "less or equal" would turn a NaN threshold
                    // into no adjacency at all.
                    const bool expected = i == j || !(StrokeDistance(strokes[static_cast<std::size_t>(i)], i,
                                                                     strokes[static_cast<std::size_t>(j)], j) > threshold);
                    ASSERT_EQ(adjacency(i, j), expected ? 1 : 0) << threshold << ": " << i << " " << j;
                    if (expected && i != j) {
                        neighbours.push_back(j);
                    }
                }
                EXPECT_EQ(strokes[static_cast<std::size_t>(i)].neighbours, neighbours) << threshold << ": " << i;
            }
            for (const InkGroup& group : set.groups) {
                std::vector<std::int32_t> border;
                for (const std::int32_t s : group.strokes) {
                    for (const std::int32_t p : strokes[static_cast<std::size_t>(s)].neighbours) {
                        if (strokeToGroup[static_cast<std::size_t>(p)] != group.index) {
                            border.push_back(s);
                            // A stroke enters the border once, however many of its neighbours lie
                            // in other groups, and the border keeps the order of the group's own
                            // list.
                            break;
                        }
                    }
                }
                EXPECT_EQ(group.borderStrokes, border) << threshold;
            }
        }
    }
}

TEST(LinkGroups, BorderStrokesHaveANeighbourInAnotherGroup)
{
    // 0-1-2-3 in a chain; groups {0, 1} and {2, 3}.
    SquareMatrix<std::uint8_t> adjacency(4, 0);
    for (std::int32_t i = 0; i < 4; ++i) {
        adjacency(i, i) = 1;
        if (i + 1 < 4) {
            adjacency(i, i + 1) = 1;
            adjacency(i + 1, i) = 1;
        }
    }
    StrokeRecordArray strokes(4);
    InkGroupSet set;
    set.groups.push_back({});
    set.groups.back().strokes = {1, 0};
    set.groups.push_back({});
    set.groups.back().index = 1;
    set.groups.back().strokes = {3, 2};
    const std::vector<std::int32_t> strokeToGroup = {0, 0, 1, 1};
    LinkGroups(set, SparseFromDense(adjacency), strokeToGroup, strokes);
    // Only the link 1-2 crosses the groups. Stroke 0 touches just stroke 1 of its own group, and
    // the diagonal entries do not make a stroke its own neighbour.
    EXPECT_EQ(set.groups.front().borderStrokes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(set.groups.back().borderStrokes, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(strokes[1].neighbours, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(strokes[3].neighbours, (std::vector<std::int32_t>{2}));
}

TEST(RestrictAdjacency, ClearsEveryEntryOfStrokesOutsideTheSet)
{
    SparseSquareTable<std::uint8_t> adjacency = SparseFromDense(SquareMatrix<std::uint8_t>(3, 1));
    InkGroupSet set;
    set.groups.emplace_back().strokes = {0, 2};
    RestrictAdjacency(set, adjacency);
    // Stroke 1 is in no group, so its row and column are cleared, its diagonal entry included; the
    // entries between 0 and 2 stay.
    const std::uint8_t expected[3][3] = {{1, 0, 1}, {0, 0, 0}, {1, 0, 1}};
    for (std::int32_t i = 0; i < 3; ++i) {
        for (std::int32_t j = 0; j < 3; ++j) {
            EXPECT_EQ(adjacency(i, j), expected[i][j]) << i << " " << j;
        }
    }
}

TEST(EndConnectionScore, AddsProximityAndAngleTerms)
{
    const std::vector<StrokeEndCorners> corners = {{1, 1}, {1, 1}};
    struct Case {
        const char* name;
        std::vector<Point> a;
        std::vector<Point> b;
        double expected;
    };
    const double far = 1000.0 * 1000.0;
    // The proximity term is 3 log(1 + x) / x, with x growing as the fourth power of the gap. It
    // tends to 3 as x goes to 0, which is what meeting ends get although the formula itself would
    // be 0 / 0 there. At 1000 units x is about 4.27 million and the term about 0.00001.
    const double x = far * far * 4.2688340960316914e-6;
    // The angle term is |2 cos^2 - 1|: 1 for parallel and for perpendicular directions, 0 at 45
    // degrees. A corner lying on the end itself gives no direction and so an angle term of 0,
    // leaving 3.
    const Case cases[] = {
        {"meeting ends, parallel directions", {{0, 0}, {50, 0}, {100, 0}}, {{100, 0}, {150, 0}, {200, 0}}, 4.0},
        {"meeting ends, perpendicular", {{0, 0}, {50, 0}, {100, 0}}, {{100, 0}, {100, 50}, {100, 100}}, 4.0},
        {"meeting ends at 45 degrees", {{0, 0}, {50, 0}, {100, 0}}, {{100, 0}, {150, 50}, {200, 100}}, 3.0},
        {"zero-length end direction", {{0, 0}, {100, 0}, {100, 0}}, {{100, 0}, {150, 0}, {200, 0}}, 3.0},
        {"ends 1000 apart", {{0, 0}, {50, 0}, {100, 0}}, {{1100, 0}, {1150, 0}, {1200, 0}},
         1.0 + 3.0 * std::log(1.0 + x) / x},
        {"a stroke without points joins nothing", {}, {{100, 0}, {150, 0}, {200, 0}}, 0.0},
    };
    for (const Case& c : cases) {
        StrokeRecord a;
        a.points = c.a;
        StrokeRecord b;
        b.points = c.b;
        EXPECT_NEAR(EndConnectionScore(a, b, 0, 1, corners), c.expected, 1e-12) << c.name;
    }
}

// The chosen pair is the first of the nearest: (last of a, first of b) here,
// with a's direction out of its last end.
TEST(EndConnectionScore, TakesTheNearestPairOfEnds)
{
    StrokeRecord a;
    a.points = {{0, 0}, {0, 50}, {100, 0}};
    StrokeRecord b;
    b.points = {{100, 0}, {200, 0}};
    // The first number is the corner point for a stroke's first end, the second that for its last
    // end. Here a's last end uses its point 1, (0, 50), and b's first end its point 1, (200, 0).
    const std::vector<StrokeEndCorners> corners = {{1, 1}, {1, 0}};
    // u = (100, -50), v = (100, 0): cos^2 = 0.8, angle term |1.6 - 1| = 0.6.
    EXPECT_NEAR(EndConnectionScore(a, b, 0, 1, corners), 3.6, 1e-12);
}

TEST(EndScoreMatrix, ScoresAdjacentPairsOnly)
{
    StrokeRecordArray strokes(3);
    strokes[0].points = {{0, 0}, {50, 0}, {100, 0}};
    strokes[1].points = {{100, 0}, {150, 0}, {200, 0}};
    strokes[2].points = {{200, 0}, {250, 0}, {300, 0}};
    SquareMatrix<std::uint8_t> adjacency(3, 1);
    adjacency(0, 2) = 0;
    adjacency(2, 0) = 0;
    const std::vector<StrokeEndCorners> corners(3, StrokeEndCorners{1, 1});
    SparseSquareTable<double> scores;
    ASSERT_TRUE(EndScoreMatrix(SparseFromDense(adjacency), corners, scores, strokes));
    EXPECT_EQ(scores(0, 1), 4.0);
    EXPECT_EQ(scores(1, 0), 4.0);
    EXPECT_EQ(scores(1, 2), 4.0);
    // Strokes 0 and 2 are parallel and would score above 1 if they were adjacent, so the 0 shows
    // that the pair was skipped. The diagonal is 0 too, although the table marks it adjacent.
    EXPECT_EQ(scores(0, 2), 0.0);
    EXPECT_EQ(scores(1, 1), 0.0);
}

// Random strokes, some empty, with corners in and out of range or missing,
// on the adjacency BuildAdjacency makes and on raw tables that are asymmetric,
// hold values other than 0 and 1, or are smaller or larger than the ink:
// every cell has the bits of the whole table.
TEST(EndScoreMatrix, EveryCellEqualsTheWholeTable)
{
    std::mt19937 random(4141);
    std::uniform_int_distribution<int> pointCount(0, 8);
    std::uniform_int_distribution<int> step(-40, 40);
    std::uniform_int_distribution<int> start(0, 400);
    for (int ink = 0; ink < 60; ++ink) {
        StrokeRecordArray strokes;
        const int count = ink % 31;
        for (int s = 0; s < count; ++s) {
            std::vector<Point> points;
            Point at{start(random), start(random)};
            for (int k = pointCount(random); k > 0; --k) {
                points.push_back(at);
                at = {at.x + step(random), at.y + step(random)};
            }
            strokes.push_back(Record(points));
        }
        const auto n = static_cast<std::int32_t>(strokes.size());
        std::vector<StrokeEndCorners> corners;
        // Up to two strokes at the end have no corners. The signed bound matters: with no strokes
        // it can be -1, and the loop simply does not run.
        for (std::int32_t s = 0; s < n - ink % 3; ++s) {
            // Both limits are included, so the draw can fall one short of the first point or one
            // past the last; for an empty stroke both possible values are out of range.
            std::uniform_int_distribution<std::int32_t> corner(-1, strokes[static_cast<std::size_t>(s)].Count());
            corners.push_back({corner(random), corner(random)});
        }
        std::vector<SquareMatrix<std::uint8_t>> tables;
        for (const std::int32_t size : {n, n > 0 ? n - 1 : 0, n + 2}) {
            // The reference is used only until the next table is added, since growing the vector
            // may move its elements.
            SquareMatrix<std::uint8_t>& raw = tables.emplace_back(size, 0);
            for (std::int32_t i = 0; i < size; ++i) {
                for (std::int32_t j = 0; j < size; ++j) {
                    // About two cells in fifteen are nonzero, holding 1 or 2. A cell and its
                    // mirror are drawn separately, which makes the table asymmetric.
                    raw(i, j) = static_cast<std::uint8_t>(random() % 5 == 0 ? random() % 3 : 0);
                }
            }
        }
        InkGroupSet set;
        SparseSquareTable<std::uint8_t> built;
        ASSERT_TRUE(BuildAdjacency(set, built, {}, 6.0, strokes));
        SquareMatrix<std::uint8_t>& plain = tables.emplace_back(n, 0);
        for (std::int32_t i = 0; i < n; ++i) {
            for (std::int32_t j = 0; j < n; ++j) {
                plain(i, j) = built(i, j);
            }
        }
        for (const SquareMatrix<std::uint8_t>& adjacency : tables) {
            SparseSquareTable<double> scores;
            ASSERT_TRUE(EndScoreMatrix(SparseFromDense(adjacency), corners, scores, strokes));
            const SquareMatrix<double> whole = reference::EndScoreMatrix(adjacency, corners, strokes);
            ASSERT_EQ(scores.Size(), whole.Size());
            for (std::int32_t i = 0; i < n; ++i) {
                for (std::int32_t j = 0; j < n; ++j) {
                    // Comparing bits is stricter than ==, which would let 0.0 pass for -0.0, and
                    // it also accepts a NaN if both sides hold the same one.
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(scores(i, j)), std::bit_cast<std::uint64_t>(whole(i, j)))
                        << ink << ": " << i << " " << j;
                }
            }
        }
    }
}

}  // namespace
