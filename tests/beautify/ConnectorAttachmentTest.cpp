#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/ArrowHead.h"
#include "beautify/ConnectorAttachment.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Attachment, EndEquallyFarFromBothEndsOfALineTakesItsBody)
{
    Diagram d;
    d.Add("line", {0, 0, 100, 0});
    d.Add("line", {50, 5, 50, 200});
    EXPECT_EQ(Describe(d.Attach(20)), (Lines{"line#1:A@0 line#0:M@0.5"}));
}

TEST(Attachment, FartherEndOfAShortConnectorIsRejectedButStillTouches)
{
    Diagram d;
    d.Add("line", {205, 3, 210, 8});
    d.Add("line", {0, 0, 200, 0});
    // The short line's end B is as near the long line's end B as its own end A
    // is: no record. The long line's end B was touched, so it opens no group.
    EXPECT_EQ(Describe(d.Attach(20)), (Lines{"line#0:A@0 line#1:B@1"}));
}

TEST(Attachment, CornerTakenByEndAIsNotTakenAgainByEndB)
{
    Diagram rectangle;
    rectangle.Add("rectangle", {0, 0, 100, 0, 100, 100, 0, 100});
    rectangle.Add("line", {105, 102, 90, 108});
    // End B is a duplicate of corner C, and a four-cornered shape then tries no side.
    EXPECT_EQ(Describe(rectangle.Attach(20)), (Lines{"line#1:A@0 rectangle#0:C@2"}));

    Diagram triangle;
    triangle.Add("triangle", {0, 0, 100, 0, 100, 100});
    triangle.Add("line", {105, 102, 90, 108});
    const std::vector<ConnectionGroup> groups = triangle.Attach(20);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Describe(groups[0]), "line#1:A@0 triangle#0:C@2");
    // A triangle goes on to its sides: end B lies nearest side 3-1.
    ASSERT_EQ(groups[1].size(), 2u);
    EXPECT_EQ(groups[1][1].anchor, 'F');
}

struct PointCase {
    const char* name;
    std::vector<double> shape;
    std::vector<double> line;
    bool sideMidpoints;
    std::string expected;
};

class FourCorneredChoice : public testing::TestWithParam<PointCase> {};

TEST_P(FourCorneredChoice, NearestCornerOrMidpointWithinReach)
{
    Diagram d;
    d.Add("rectangle", GetParam().shape);
    d.Add("line", GetParam().line);
    const std::vector<ConnectionGroup> groups = d.Attach(60, GetParam().sideMidpoints);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(Describe(groups[0]), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FourCorneredChoice,
    testing::Values(
        PointCase{"MidpointBeatsCorners", {0, 0, 100, 0, 100, 100, 0, 100}, {50, -5, 50, -300}, true,
                  "line#1:A@0 rectangle#0:E@4"},
        // Without midpoints no corner is within reach, so the side takes it.
        PointCase{"SideWithoutMidpoints", {-100, 0, 200, 0, 200, 100, -100, 100}, {50, -5, 50, -300}, false,
                  "line#1:A@0 rectangle#0:I@0.5"},
        // (30, -5) is 11.18 from corner B (40, 0) and from midpoint E (20, 0).
        PointCase{"CornerWinsADistanceTie", {0, 0, 40, 0, 40, 40, 0, 40}, {30, -5, 30, -300}, true,
                  "line#1:A@0 rectangle#0:B@1"},
        PointCase{"MidpointsOfOddSumsHalveDown", {-3, 0, 0, 0, 0, 100, -3, 100}, {-2, -1, -2, -300}, true,
                  "line#1:A@0 rectangle#0:E@4"}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(Attachment, EndNearTwoItemsGetsARecordForEachInListOrder)
{
    Diagram d;
    d.Add("ellipse", {100, 100, 50, 30, 0.0});
    d.Add("rectangle", {155, 100, 255, 100, 255, 200, 155, 200});
    d.Add("line", {152, 100, 152, 400});
    EXPECT_EQ(Describe(d.Attach(20)), (Lines{"line#2:A@0 ellipse#0:M@0 rectangle#1:A@0"}));
}

TEST(Attachment, DegenerateTargetsGiveNoRecordAndNoNaN)
{
    Diagram d;
    d.Add("line", {50, 50, 50, 50});
    d.Add("arc", {50, 50, 30, 30, 0.0, 1.0, 1.0});
    d.Add("table", {2, 2, 10, 90, 10});
    d.Add("table", {0, 2, 10, 90});
    d.Add("arc", {500, 500, 30, 30, 0.0, 2.0, 1.0});
    d.Add("line", {52, 50, 52, 400});
    d.Add("line", {66, 75, 400, 75});
    d.Add("line", {12, 12, 12, 400});
    d.Add("line", {500 + 30 * std::cos(1.5) + 1, 500 + 30 * std::sin(1.5), 900, 900});
    // The arcs still attach as connectors; as targets the degenerate items take no record.
    for (const ConnectionGroup& group : d.Attach(20)) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_TRUE(std::isfinite(group[i].position)) << Describe(group);
            if (i > 0) {
                EXPECT_GE(group[i].item, 5) << Describe(group);
            }
        }
    }
}

TEST(Attachment, CurlArrowTipStandsForAnEndOnlyWhenStrictlyNearer)
{
    // A half circle from (100, 0) to (-100, 0) whose tip (0, 130) is equally far
    // from both ends.
    Diagram d;
    d.Add("curlarrow", {0, 0, 100, 100, 0.0, 0.0, 3.14159265358979, 0, 130, 10, 120, -10, 120, 1.0});
    Point end;
    Point far;
    ConnectionGroup group;
    ConnectorEndRecord(&end, &far, &group, 0, "curlarrow", 'B', d.slots, d.params);
    EXPECT_EQ(end, (Point{-100, 0})) << "as a connector neither end is the tip";
    EXPECT_EQ(far, (Point{0, 130}));
    // As a target, a tie makes the tip end B.
    EndTouched touched(1, {0, 0});
    std::vector<ConnectionGroup> out;
    ConnectionGroup probe;
    AddConnectionRecord(0.0, 9, &probe, 'A', "line");
    MatchEndToShape(0, 135, 0, 500, 'A', 9, 0, "curlarrow", d.slots, d.params, &touched, &probe, &out, 20, true);
    EXPECT_EQ(Describe(probe), "line#9:A@0 curlarrow#0:B@1");
    EXPECT_EQ(touched[0][1], 1);
}

TEST(PointSegmentDistance, FootInsideGivesTheLineDistanceElseTheNearerEnd)
{
    constexpr double kFar = std::numeric_limits<double>::max();
    EXPECT_EQ(PointSegmentDistance(50, 3, 0, 0, 100, 0, 20), 3.0);
    EXPECT_EQ(PointSegmentDistance(103, 4, 0, 0, 100, 0, 20), 5.0);
    EXPECT_EQ(PointSegmentDistance(50, 30, 0, 0, 100, 0, 20), kFar);
    EXPECT_EQ(PointSegmentDistance(50, -4, 50, 0, 50, 0, 20), kFar) << "a segment of length 0";
    EXPECT_EQ(PointSegmentDistance(50, 3, 50, 0, 50, 0, 20), kFar);
}

// Connector 1's end B lies on side 1-2 of a shape out of reach of its corners;
// connector 2's end A, handled later, touches it within reach of corner 1.
void AddSharedSide(Diagram& d, const char* kind, std::vector<double> shape)
{
    d.Add(kind, std::move(shape));
    d.Add("line", {25, -100, 25, -3});
    d.Add("line", {12, -6, -100, -50});
}

TEST(Refinement, SideRecordBecomesTheCornerNearTheTouchedEnd)
{
    for (const char* kind : {"rectangle", "parallelogram"}) {
        Diagram d;
        AddSharedSide(d, kind, {0, 0, 200, 0, 200, 100, 0, 100});
        const std::string name = kind;
        EXPECT_EQ(Describe(d.Attach(20)), (Lines{"line#1:B@1 " + name + "#0:A@0 line#2:A@0"})) << kind;
    }
}

TEST(Refinement, MidpointNearTheTouchedEndWithMidpointsOn)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 200, 0, 200, 100, 0, 100});
    d.Add("line", {115, -100, 115, -3});
    d.Add("line", {102, -6, 300, -50});
    EXPECT_EQ(Describe(d.Attach(20)), (Lines{"line#1:B@1 rectangle#0:E@4 line#2:A@0"}));
}

TEST(Refinement, CircleAndTriangleTieStayAsTheyAre)
{
    Diagram circle;
    circle.Add("circle", {25, 100, 100});
    circle.Add("line", {25, -100, 25, -3});
    circle.Add("line", {12, -6, -100, -50});
    EXPECT_EQ(Describe(circle.Attach(20)), (Lines{"line#1:B@1 circle#0:M@0.75 line#2:A@0"}));

    // The touched end (15, -12) is 19.2 from both corners 1 and 2.
    Diagram triangle;
    triangle.Add("triangle", {0, 0, 30, 0, 15, 100});
    triangle.Add("line", {-100, -3, 15, -3});
    triangle.Add("line", {15, -12, 15, -200});
    EXPECT_EQ(Describe(triangle.Attach(20)), (Lines{"line#1:B@1 triangle#0:D@0.5 line#2:A@0"}));
}

}  // namespace
