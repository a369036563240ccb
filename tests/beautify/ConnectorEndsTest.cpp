#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"
#include "beautify/ConnectorEnds.h"

namespace {

using Values = std::vector<double>;
constexpr double kPi = std::numbers::pi;

void Refit(int x, int y, Values* out, const Values& arc, ArcEnd end)
{
    const ArcValues values = ArcValues::From(arc);
    RefitArcToPoint(x, y, out, values, std::sin(values.angle), std::cos(values.angle), end);
}

TEST(MoveArrowEnds, TailMoveKeepsTipAndWingLengthOpenHeadBaseStaysAtTip)
{
    Values v{100, 300, 100, 100, 100, 100, 92, 120, 108, 120, 0.0};
    MoveArrowTail(300, 100, &v);
    // The shaft now comes from the right; the 22-unit wing is rebuilt there.
    EXPECT_EQ(v, (Values{300, 100, 100, 100, 100, 100, 119, 107, 119, 93, 0.0}));
}

TEST(MoveArrowEnds, TipMoveOfAClosedArrowKeepsTheTailAndHalvesTheNewWings)
{
    Values v{100, 300, 100, 120, 100, 100, 92, 120, 108, 120, 1.0};
    MoveArrowTip(100, 50, &v);
    EXPECT_EQ(v[0], 100);
    EXPECT_EQ(v[1], 300);
    EXPECT_EQ(v[4], 100);
    EXPECT_EQ(v[5], 50);
    EXPECT_EQ(v[2], FloorHalf(Trunc(v[6]), Trunc(v[8])));
    EXPECT_EQ(v[3], FloorHalf(Trunc(v[7]), Trunc(v[9])));
    EXPECT_EQ(v[7], 69);
}

TEST(MoveArrowEnds, MovingTheTipOntoTheTailChangesNothing)
{
    const Values before{100, 300, 100, 120, 100, 100, 92, 120, 108, 120, 1.0};
    Values v = before;
    MoveArrowTip(100, 300, &v);
    EXPECT_EQ(v, before);
}

TEST(RefitArc, MovedEndPassesThePointAndTheOtherEndStays)
{
    // A quarter of a 200 x 100 ellipse, its end moved outward a little.
    const Values arc{500, 500, 200, 100, 0.0, 0.0, kPi / 2};
    Values out = arc;
    Refit(510, 610, &out, arc, ArcEnd::End);
    const ArcValues refit = ArcValues::From(out);
    const Point start = refit.WholeAt(refit.start);
    const Point end = refit.WholeAt(refit.end);
    EXPECT_LE(std::hypot(start.x - 700, start.y - 500), 8.0);
    EXPECT_LE(std::hypot(end.x - 510, end.y - 610), 8.0);
    EXPECT_GT(refit.end, refit.start);
}

TEST(RefitArc, FailedFitWritesTheOldArcBack)
{
    // Every sample is the same point: the moments are singular.
    const Values arc{500.25, 500.5, 0.0, 0.0, 0.3, 0.1, 2.0};
    Values out{1, 2, 3, 4, 5, 6, 7, 8};
    Refit(600, 600, &out, arc, ArcEnd::Start);
    EXPECT_EQ(Values(out.begin(), out.begin() + 7), arc);
    EXPECT_EQ(out[7], 8) << "only values 0 to 6 are written";
}

TEST(RefitArc, NewEndBelowNewStartIsRaisedByAFullTurn)
{
    // The old start lies at parameter 5.78 of the refitted ellipse, the new end near 0.3.
    const Values arc{0, 0, 200, 100, 0.0, -0.5, 1.0};
    Values out = arc;
    const Point target = WholePoint(200 * std::cos(0.3), 100 * std::sin(0.3));
    Refit(target.x, target.y, &out, arc, ArcEnd::End);
    EXPECT_GT(out[5], 5.5);
    EXPECT_LT(out[5], 2 * kPi);
    EXPECT_GT(out[6], 6.283185307);
    EXPECT_NEAR(out[6] - 6.283185307, 0.3, 0.1);
}

TEST(RefitArc, BothEndsPassTheirPoints)
{
    const Values arc{500, 500, 200, 100, 0.0, 0.0, kPi};
    Values out = arc;
    const ArcValues values = ArcValues::From(arc);
    RefitArcToPoints(710, 500, 290, 505, &out, values, 0.0, 1.0);
    const ArcValues refit = ArcValues::From(out);
    EXPECT_LE(std::hypot(refit.WholeAt(refit.start).x - 710, refit.WholeAt(refit.start).y - 500), 8.0);
    EXPECT_LE(std::hypot(refit.WholeAt(refit.end).x - 290, refit.WholeAt(refit.end).y - 505), 8.0);
}

// A half circle of radius 100 about the origin from (100, 0) through (0, 100)
// to (-100, 0), with a head at the given tip.
Values CurlArrow(double tipX, double tipY)
{
    return {0, 0, 100, 100, 0.0, 0.0, kPi, tipX, tipY, tipX + 10, tipY - 10, tipX - 10, tipY - 10, 1.0};
}

struct CurlMoveCase {
    const char* name;
    Point tip;
    ArcEnd moved;
    Point expectedTip;
};

class MoveCurlArrowEndTable : public testing::TestWithParam<CurlMoveCase> {};

TEST_P(MoveCurlArrowEndTable, CarriesTheHeadOnlyWhenItSatAtTheMovedEnd)
{
    const CurlMoveCase& c = GetParam();
    Values v = CurlArrow(c.tip.x, c.tip.y);
    const ArcValues arc = ArcValues::From(v);
    const Point target = c.moved == ArcEnd::Start ? Point{110, 10} : Point{-110, 10};
    MoveCurlArrowEnd(target.x, target.y, &v, arc, c.moved);
    EXPECT_EQ(WholePointAt(v, 7), c.expectedTip);
    EXPECT_EQ(v[13], 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    TieRules, MoveCurlArrowEndTable,
    testing::Values(CurlMoveCase{"HeadAtMovedStart", {100, 0}, ArcEnd::Start, {110, 10}},
                    CurlMoveCase{"HeadAtOtherEnd", {-100, 0}, ArcEnd::Start, {-100, 0}},
                    CurlMoveCase{"HeadAtMovedEnd", {-100, 0}, ArcEnd::End, {-110, 10}},
                    // Equally far from both ends: the head stays where it is.
                    CurlMoveCase{"TieKeepsTheHead", {0, 130}, ArcEnd::Start, {0, 130}},
                    CurlMoveCase{"TieKeepsTheHeadAtEnd", {0, 130}, ArcEnd::End, {0, 130}}),
    [](const testing::TestParamInfo<CurlMoveCase>& info) { return std::string(info.param.name); });

TEST(MoveCurlArrowEnds, TieCarriesTheHeadToTheSecondPoint)
{
    Values v = CurlArrow(0, 130);
    MoveCurlArrowEnds(110, 10, -110, 10, &v, ArcValues::From(v));
    EXPECT_EQ(WholePointAt(v, 7), (Point{-110, 10}));
}

TEST(BuildCurlArrowHead, TipEquallyFarFromBothEndsGetsItsHeadAtTheEnd)
{
    Values v = CurlArrow(0, 130);
    BuildCurlArrowHead(&v);
    const ArcValues arc = ArcValues::From(v);
    // The end was refitted through the tip; the start stays near (100, 0).
    EXPECT_LE(std::hypot(arc.WholeAt(arc.end).x - 0, arc.WholeAt(arc.end).y - 130), 8.0);
    EXPECT_LE(std::hypot(arc.WholeAt(arc.start).x - 100, arc.WholeAt(arc.start).y), 20.0);
    EXPECT_EQ(WholePointAt(v, 7), (Point{0, 130}));
}

TEST(BuildCurlArrowHead, TipOnTheChosenEndKeepsTheArcAndRebuildsTheWings)
{
    Values v = CurlArrow(-100, 0);
    v[9] = -120;
    v[10] = 30;
    BuildCurlArrowHead(&v);
    const Values original = CurlArrow(-100, 0);
    EXPECT_EQ(Values(v.begin(), v.begin() + 7), Values(original.begin(), original.begin() + 7));
    // The head length is |(-120, 30) - tip| = 36; the wings leave the tip at 0.39
    // rad about the arc point 36 units back along the tangent.
    const Point wing1 = WholePointAt(v, 9);
    const Point wing2 = WholePointAt(v, 11);
    EXPECT_NEAR(std::hypot(wing1.x + 100, wing1.y), 36.0, 2.0);
    EXPECT_NEAR(std::hypot(wing2.x + 100, wing2.y), 36.0, 2.0);
    EXPECT_GT(wing1.y + wing2.y, 0) << "the head points back along the arc, into y > 0";
}

TEST(BuildCurlArrowHead, BarbProjectingOntoTheTipLeavesTheHead)
{
    // The tangent at (-100, 0) is plumb; a barb straight out sideways projects onto the tip.
    Values v = CurlArrow(-100, 0);
    v[9] = -130;
    v[10] = 0;
    const Values before = v;
    BuildCurlArrowHead(&v);
    EXPECT_EQ(v, before);
}

TEST(RefitSearch, EmptySweepSearchesInOutlineStepsAndABackwardArcByMagnitude)
{
    EXPECT_EQ(RefitSearchStep(0.0), 0.0490873852109375);
    EXPECT_EQ(RefitSearchStep(0.02), 0.02);
    EXPECT_EQ(RefitSearchStep(-0.02), 0.02);
}

}  // namespace
