/*
 * Checks fitting straight lines to pen strokes, greedily merging them into a wanted number of
 * lines, and recovering outline corners from four fitted sides. Strokes enter groups and lists as
 * views of point vectors, so each vector has to outlive the objects fed from it. The group tests
 * work out errors, end points and merge gains by hand, and the list tests then merge such groups
 * down to a count under a gain bound. The corner tests feed side k of an outline to index k of a
 * fit and expect the corners back in outline order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "shapes/fits/CornerFits.h"
#include "shapes/fits/LineFit.h"

namespace {

// The view borrows the vector's storage: the vector must stay alive and must not reallocate while
// the view is in use, so a temporary vector must not be passed.
PointArray ViewOf(const std::vector<Point>& points)
{
    return {points.data(), static_cast<int>(points.size())};
}

// A straight stroke cut into equal pieces.
std::vector<Point> StraightStroke(Point from, Point to, int pieces)
{
    // The loop includes both ends, so n pieces give n + 1 points, and `pieces` must not be zero.
    // Coordinates are integers and the division truncates toward zero: multiplying by i first
    // keeps the error below one unit. From 10 to 50 in 4 pieces this gives 10, 20, 30, 40, 50.
    std::vector<Point> points;
    for (int i = 0; i <= pieces; ++i) {
        points.push_back({from.x + (to.x - from.x) * i / pieces, from.y + (to.y - from.y) * i / pieces});
    }
    return points;
}

TEST(LineFitGroupSegmentError, CountsHolesAndOverhangAgainstTheSquaredLength)
{
    const std::vector<Point> left = {{0, 0}, {40, 0}};
    const std::vector<Point> right = {{60, 0}, {100, 0}};
    LineFitGroup group;
    group.AddStroke(ViewOf(left));
    group.AddStroke(ViewOf(right));

    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double expected;
    };
    // Both strokes lie on y = 0, so the residual is zero and only uncovered length counts. Gap
    // lengths are added before squaring: for the segment from 10 to 90 that is 10 + 20 + 10 = 40,
    // hence 1600, divided by the squared length 80 * 80 = 6400, giving 3.525. Squaring each gap on
    // its own would give 600 instead.
    const Case cases[] = {
        {"hole of 20 inside the whole span", 0, 0, 100, 0, 400 * 14.1 / 10000},
        {"reversed segment", 100, 0, 0, 0, 400 * 14.1 / 10000},
        {"overhang of 10 at each end and the hole", 10, 0, 90, 0, 1600 * 14.1 / 6400},
        {"zero-length segment is rejected", 50, 0, 50, 0, 1e6},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(group.SegmentError(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-9) << c.name;
    }
}

TEST(LineFitGroupSegmentError, ResidualWeighsIn)
{
    const std::vector<Point> stroke = {{0, 0}, {50, 4}, {100, 0}};
    LineFitGroup group;
    group.AddStroke(ViewOf(stroke));
    // Taking the group's own end points over one unbroken stroke leaves no hole and no overhang,
    // so the residual term stands alone in the expected value.
    const Segment2d ends = group.EndPoints();
    const double expected = group.Residual() * 725 / (std::pow(ends.end.x - ends.start.x, 2) +
                                                      std::pow(ends.end.y - ends.start.y, 2));
    // Without this check a zero residual would let the comparison below pass as 0 against 0.
    EXPECT_GT(group.Residual(), 0.0);
    EXPECT_NEAR(group.SegmentError(ends.start.x, ends.start.y, ends.end.x, ends.end.y), expected, 1e-9);
}

// A stroke without length gives no direction to fit. Empty, single-point and repeated-point
// strokes therefore leave neither a stroke entry nor any weight in the group.
TEST(LineFitGroupStrokes, DotsAreIgnored)
{
    const std::vector<Point> empty;
    const std::vector<Point> single = {{3, 3}};
    const std::vector<Point> repeated = {{3, 3}, {3, 3}, {3, 3}};
    LineFitGroup group;
    group.AddStroke(ViewOf(empty));
    group.AddStroke(ViewOf(single));
    group.AddStroke(ViewOf(repeated));
    EXPECT_TRUE(group.Strokes().empty());
    EXPECT_EQ(group.Moments().w, 0.0);

    LineFitList list;
    list.AddStroke(ViewOf(repeated));
    EXPECT_EQ(list.Size(), 0);
    // The list is still empty, so a target of zero groups is already met and no merge is needed.
    EXPECT_TRUE(list.MergeToCount(0, -1e10));
}

TEST(LineFitGroupEndPoints, SpanTheInkAlongItsLine)
{
    const std::vector<Point> first = StraightStroke({10, 10}, {50, 50}, 4);
    const std::vector<Point> second = StraightStroke({60, 60}, {90, 90}, 3);
    LineFitGroup a;
    // The far stroke goes into the receiving group and the near one is merged in afterwards, so
    // the start at (10, 10) has to come from the extent along the line and not from the order of
    // the strokes. The hole between (50, 50) and (60, 60) does not split the span.
    a.AddStroke(ViewOf(second));
    LineFitGroup b;
    b.AddStroke(ViewOf(first));
    a.Merge(b);
    const Segment2d ends = a.EndPoints();
    EXPECT_NEAR(ends.start.x, 10, 1e-9);
    EXPECT_NEAR(ends.start.y, 10, 1e-9);
    EXPECT_NEAR(ends.end.x, 90, 1e-9);
    EXPECT_NEAR(ends.end.y, 90, 1e-9);
    EXPECT_EQ(a.Strokes().size(), 2u);
    EXPECT_NEAR(a.Residual(), 0.0, 1e-9);
}

// The gain measures what a merge costs: about 0 when both groups share a line, and far below 0
// when one line has to serve two directions. The hole from x = 40 to x = 60 costs nothing here,
// unlike in SegmentError.
TEST(LineFitGroupMergeGain, NearZeroForOneLineAndNegativeForTwo)
{
    const std::vector<Point> left = StraightStroke({0, 0}, {40, 0}, 4);
    const std::vector<Point> right = StraightStroke({60, 0}, {100, 0}, 4);
    const std::vector<Point> across = StraightStroke({50, -50}, {50, 50}, 4);
    LineFitGroup a, b, c;
    a.AddStroke(ViewOf(left));
    b.AddStroke(ViewOf(right));
    c.AddStroke(ViewOf(across));
    EXPECT_NEAR(LineFitGroup::MergeGain(a, b), 0.0, 1e-9);
    EXPECT_LT(LineFitGroup::MergeGain(a, c), -100.0);
}

TEST(IntersectFittedLines, CrossingParallelAndEmpty)
{
    const std::vector<Point> horizontal = {{0, 10}, {100, 10}};
    const std::vector<Point> vertical = {{30, -5}, {30, 80}};
    const std::vector<Point> parallel = {{0, 40}, {100, 40}};
    LineFitGroup h, v, p, empty;
    h.AddStroke(ViewOf(horizontal));
    v.AddStroke(ViewOf(vertical));
    p.AddStroke(ViewOf(parallel));
    // The lines y = 10 and x = 30 cross at (30, 10). Parallel lines have no single crossing and an
    // empty group has no line, so both of those give an empty optional, which callers must test
    // before use.
    const auto crossing = IntersectFittedLines(h, v);
    ASSERT_TRUE(crossing.has_value());
    EXPECT_NEAR(crossing->x, 30, 1e-9);
    EXPECT_NEAR(crossing->y, 10, 1e-9);
    EXPECT_FALSE(IntersectFittedLines(h, p).has_value());
    EXPECT_FALSE(IntersectFittedLines(h, empty).has_value());
}

// Two strokes meeting at a right angle at the origin.
const std::vector<Point> kAlongX = {{0, 0}, {100, 0}};
const std::vector<Point> kAlongY = {{0, 0}, {0, 100}};

// The strokes are constants at namespace scope, so views of them remain valid after the list is
// returned.
LineFitList RightAngleOfTwoStrokes()
{
    LineFitList list;
    list.AddStroke(ViewOf(kAlongX));
    list.AddStroke(ViewOf(kAlongY));
    return list;
}

TEST(LineFitListMergeToCount, TwoStrokesCannotMakeThree)
{
    LineFitList list = RightAngleOfTwoStrokes();
    // Merging can only lower the number of groups. A target above the present size is reported as
    // failure, and both groups stay as they were.
    EXPECT_FALSE(list.MergeToCount(3, -1e10));
    EXPECT_EQ(list.Size(), 2);
}

TEST(LineFitListMergeToCount, TriangleInFivePiecesLeavesOneGroupPerSide)
{
    // Corners (0, 0), (200, 0), (100, 170); the base and the right side are
    // drawn in two pieces each, in a scrambled order.
    const std::vector<std::vector<Point>> pieces = {
        StraightStroke({0, 0}, {90, 0}, 9),        StraightStroke({200, 0}, {150, 85}, 5),
        StraightStroke({100, 170}, {0, 0}, 10),    StraightStroke({100, 0}, {200, 0}, 10),
        StraightStroke({150, 85}, {100, 170}, 5),
    };
    // Getting from five pieces to three groups takes two merges: the base pieces, which have a
    // hole from x = 90 to x = 100, and the right-side pieces, which meet at (150, 85). Every
    // division in these strokes is exact, so the pieces of a side are truly collinear.
    LineFitList list;
    for (const auto& piece : pieces) {
        list.AddStroke(ViewOf(piece));
    }
    // A fatal assertion, because the loops below ask for the intersections of groups 0 to 2 and
    // need all three to exist.
    ASSERT_TRUE(list.MergeToCount(3, -1e10));
    std::vector<std::size_t> strokesPerGroup;
    for (const LineFitGroup& group : list.Groups()) {
        EXPECT_NEAR(group.Residual(), 0.0, 0.5);
        strokesPerGroup.push_back(group.Strokes().size());
    }
    // Sorting makes the check independent of the order in which merging leaves the groups.
    std::sort(strokesPerGroup.begin(), strokesPerGroup.end());
    EXPECT_EQ(strokesPerGroup, (std::vector<std::size_t>{1, 2, 2}));

    // Each pair of sides meets at a corner of the triangle.
    const Point2d corners[3] = {{0, 0}, {200, 0}, {100, 170}};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const auto p = list.Intersection(i, j);
            ASSERT_TRUE(p.has_value());
            // Which side ended up in which group is not fixed, so each crossing is compared with
            // the nearest corner instead of a given one.
            double nearest = 1e9;
            for (const Point2d& c : corners) {
                nearest = std::min(nearest, std::hypot(p->x - c.x, p->y - c.y));
            }
            EXPECT_LT(nearest, 1.0);
        }
    }
}

TEST(LineFitListMergeToCount, BoundStopsPoorMerges)
{
    LineFitList list = RightAngleOfTwoStrokes();
    // Joining the two perpendicular strokes gains less than -1, so the bound forbids it and the
    // call fails with both groups intact. The last call relies on that: it merges the same list
    // once the bound is loose enough.
    EXPECT_FALSE(list.MergeToCount(1, -1.0));
    EXPECT_EQ(list.Size(), 2);
    EXPECT_TRUE(list.MergeToCount(1, -1e10));
}

// Merging to fewer groups passes through the state a merge to keepAt ends in,
// even when the bound stops the merging early or there is nothing to merge.
TEST(LineFitListMergeGroupsKeeping, KeepsWhatMergingToTheLargerCountGives)
{
    // The fixed seed repeats the same number sequence on every run, so a failing round can be
    // reproduced.
    std::mt19937 random(41);
    std::uniform_int_distribution<int> coordinate(-500, 500);
    struct Case {
        int strokes;
        double bound;
    };
    // The sizes lie around the two targets 3 and 4: with 0 or 2 strokes nothing merges, with 4 the
    // kept state is the untouched input, and with 5 it is one merge away. The bounds -50 and 0 can
    // stop the merging before either target is reached.
    const Case cases[] = {{0, -1e10}, {2, -1e10}, {4, -1e10}, {5, -1e10}, {9, -1e10}, {30, -1e10}, {12, -50.0},
                          {12, 0.0}};
    for (const Case& c : cases) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::vector<Point>> strokes;
            for (int s = 0; s < c.strokes; ++s) {
                // Strokes have 1 to 4 pieces in turn. Truncated divisions bend the longer ones
                // slightly, so their residuals need not be zero.
                strokes.push_back(StraightStroke({coordinate(random), coordinate(random)},
                                                 {coordinate(random), coordinate(random)}, 1 + s % 4));
            }
            // Views are taken only after all strokes are stored, and `strokes` lives until the end
            // of the round, past the last comparison. All lists below start as copies of this one.
            LineFitList pieces;
            for (const auto& stroke : strokes) {
                pieces.AddStroke(ViewOf(stroke));
            }
            LineFitList four = pieces;
            four.MergeGroups(4, c.bound);
            LineFitList three = pieces;
            three.MergeGroups(3, c.bound);

            LineFitList merged = pieces;
            LineFitList kept;
            // One pass has to yield both results: `merged` goes down to 3 groups, while `kept`
            // receives the state that a separate merge to 4 ends in.
            merged.MergeGroupsKeeping(3, c.bound, 4, kept);
            for (const auto& [got, want] : {std::pair{&merged, &three}, std::pair{&kept, &four}}) {
                // The sizes must match before the loop, since it indexes both lists with the same
                // g.
                ASSERT_EQ(got->Size(), want->Size()) << c.strokes << " strokes, bound " << c.bound;
                for (int g = 0; g < got->Size(); ++g) {
                    const PointMoments& a = got->Groups()[static_cast<std::size_t>(g)].Moments();
                    const PointMoments& b = want->Groups()[static_cast<std::size_t>(g)].Moments();
                    // The sums are compared without tolerance: the same merges in the same order
                    // round identically, so a difference points to another merge sequence.
                    EXPECT_EQ(std::vector({a.w, a.sx, a.sy, a.sxx, a.syy, a.sxy}),
                              std::vector({b.w, b.sx, b.sy, b.sxx, b.syy, b.sxy}))
                        << c.strokes << " strokes, bound " << c.bound << ", group " << g;
                    EXPECT_EQ(got->Groups()[static_cast<std::size_t>(g)].Strokes().size(),
                              want->Groups()[static_cast<std::size_t>(g)].Strokes().size());
                }
            }
        }
    }
}

TEST(IntersectLinesOfCoefficients, SolvesOrReportsParallel)
{
    // x - 2 = 0 and y - 3 = 0.
    const auto p = IntersectLines(1, 0, -2, 0, 1, -3);
    ASSERT_TRUE(p.has_value());
    EXPECT_DOUBLE_EQ(p->x, 2);
    EXPECT_DOUBLE_EQ(p->y, 3);
    // The lines x + y = 0 and 2x + 2y + 5 = 0 have determinant 1 * 2 - 1 * 2 = 0, so no point is
    // returned.
    EXPECT_FALSE(IntersectLines(1, 1, 0, 2, 2, 5).has_value());
}

// Side k of an outline runs from corner kSides[k][0] to corner kSides[k][1]:
// 0 top, 1 right, 2 bottom, 3 left.
constexpr int kSides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};

// Each side of the outline fed to its line index as segment moments.
template <class Fit>
Fit FitOfSides(const Point2d (&corners)[4])
{
    Fit fit;
    for (int k = 0; k < 4; ++k) {
        // Fresh moments for each side keep its sums apart from the others; the index k alone tells
        // the fit which side they belong to.
        PointMoments m;
        const Point2d& a = corners[kSides[k][0]];
        const Point2d& b = corners[kSides[k][1]];
        m.AddSegment(a.x, a.y, b.x, b.y);
        fit.AddMoments(k, m);
    }
    return fit;
}

// The four sides of a square of side 100 centred at (50, 50), turned by `angle`.
template <class Fit>
Fit SquareSides(double angle)
{
    auto turn = [&](double x, double y) {
        // A rotation about the centre (50, 50). With angle 0 the cosine is 1 and the sine 0, so
        // the corners come out unchanged.
        const double c = std::cos(angle), s = std::sin(angle);
        return Point2d{50 + (x - 50) * c - (y - 50) * s, 50 + (x - 50) * s + (y - 50) * c};
    };
    const Point2d corners[4] = {turn(0, 0), turn(100, 0), turn(100, 100), turn(0, 100)};
    return FitOfSides<Fit>(corners);
}

void ExpectCorners(const CornerPoints& actual, const CornerPoints& expected, double tolerance)
{
    // Corners are compared index by index, so a right set of corners in a rotated or reversed
    // order fails too.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "corner " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "corner " << i;
    }
}

TEST(RectangleFitCorners, FollowsTheSidesOrSnapsToTheAxes)
{
    // Order L0 x L3, L0 x L1, L2 x L1, L2 x L3: top-left, top-right, bottom-right, bottom-left.
    const CornerPoints square = {Point2d{0, 0}, Point2d{100, 0}, Point2d{100, 100}, Point2d{0, 100}};
    const auto exact = SquareSides<RectangleFit>(0.0).Corners(false);
    ASSERT_TRUE(exact.has_value());
    ExpectCorners(*exact, square, 1e-9);

    const auto snapped = SquareSides<RectangleFit>(0.05).Corners(true);
    ASSERT_TRUE(snapped.has_value());
    // Snapped sides are parallel to the axes, so neighbouring corners share one coordinate
    // exactly.
    EXPECT_DOUBLE_EQ((*snapped)[0].y, (*snapped)[1].y);
    EXPECT_DOUBLE_EQ((*snapped)[1].x, (*snapped)[2].x);
    EXPECT_DOUBLE_EQ((*snapped)[2].y, (*snapped)[3].y);
    EXPECT_DOUBLE_EQ((*snapped)[3].x, (*snapped)[0].x);
    // Turning by 0.05 moves the middle of the top side from (50, 0) to about (52.5, 0.06). An
    // axis-parallel line near there stays well within the tolerance of 3.
    ExpectCorners(*snapped, square, 3.0);

    const auto turned = SquareSides<RectangleFit>(0.05).Corners(false);
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(std::atan2((*turned)[1].y - (*turned)[0].y, (*turned)[1].x - (*turned)[0].x), 0.05, 1e-9);
}

TEST(RectangleFitCorners, PointsEnterLikeMoments)
{
    RectangleFit byPoints;
    const Point2d corners[4] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= 10; ++i) {
            const Point2d& a = corners[kSides[k][0]];
            const Point2d& b = corners[kSides[k][1]];
            // Each side gets 11 evenly spaced points of weight 1, and a corner is fed to both
            // sides that meet in it.
            byPoints.AddPoint(k, a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10, 1.0);
        }
    }
    const auto found = byPoints.Corners(true);
    ASSERT_TRUE(found.has_value());
    ExpectCorners(*found, {corners[0], corners[1], corners[2], corners[3]}, 1e-9);
    EXPECT_FALSE(RectangleFit{}.Corners(false).has_value());
}

TEST(ParallelogramFitCorners, FindsASlantedOutline)
{
    // Sides 0 and 2 horizontal, 1 and 3 slanted.
    const Point2d corners[4] = {{0, 0}, {100, 0}, {130, 60}, {30, 60}};
    const ParallelogramFit fit = FitOfSides<ParallelogramFit>(corners);
    const auto found = fit.Corners();
    ASSERT_TRUE(found.has_value());
    ExpectCorners(*found, {corners[0], corners[1], corners[2], corners[3]}, 1e-9);

    ParallelogramFit missingSide = fit;
    // Clearing one weight in a copy leaves three usable sides, which is not enough: a missing side
    // gives no corners instead of guessed ones.
    missingSide.w3 = 0.0;
    EXPECT_FALSE(missingSide.Corners().has_value());

    ParallelogramFit byPoints;
    for (int k = 0; k < 4; ++k) {
        const Point2d& a = corners[kSides[k][0]];
        const Point2d& b = corners[kSides[k][1]];
        // Two distinct points already fix the line of a side, so the side ends alone must give the
        // same corners as the segment moments.
        byPoints.AddPoint(k, a.x, a.y, 1.0);
        byPoints.AddPoint(k, b.x, b.y, 1.0);
    }
    const auto fromPoints = byPoints.Corners();
    ASSERT_TRUE(fromPoints.has_value());
    ExpectCorners(*fromPoints, {corners[0], corners[1], corners[2], corners[3]}, 1e-9);
}

}  // namespace
