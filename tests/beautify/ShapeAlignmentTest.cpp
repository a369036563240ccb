/*
 * Runs shape alignment on small diagrams held in memory and compares the resulting parameter
 * vectors, flags and group lists value by value. The first tests find the groups that hold a
 * connector's two ends and pick the end that leads. The middle ones let Attach derive groups from
 * the geometry, mostly pin them with Describe, and then run flags and alignment in that order
 * through one helper, which changes the diagram in place. The last ones shift single shapes
 * directly and show which entries of a parameter vector carry each axis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/ItemFlags.h"
#include "beautify/ShapeAlignment.h"
#include "beautify/Straightening.h"

namespace {

using Values = std::vector<double>;
using namespace item_flags;

struct ReferenceCase {
    const char* name;
    std::vector<ConnectionGroup> groups;
    char expected;
};

class ReferenceEnd : public testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceEnd, CornerOrMidpointInGroupAMakesAFirst)
{
    int groupA = 0;
    int sizeA = 0;
    int groupB = 0;
    int sizeB = 0;
    // Starts as neither 'A' nor 'B', so a call that left it unwritten would fail every case.
    char reference = 0;
    const std::vector<ConnectionGroup>& groups = GetParam().groups;
    FindEndGroups(&groupA, &sizeA, &groupB, &sizeB, groups, 0, static_cast<int>(groups.size()), &reference);
    EXPECT_EQ(reference, GetParam().expected);
}

// The shape comes third, behind the end of another connector (item 5), so the search for it has to
// pass a member that is no shape.
ConnectionGroup EndA(const ConnectionRecord& shape)
{
    return {Record("line", 0, 'A', 0.0), Record("line", 5, 'B', 1.0), shape};
}

// End B sits on a rectangle corner in each case that uses this group. An answer of 'A' there shows
// that a corner or midpoint in group A wins even against a corner at the other end.
const ConnectionGroup kEndB{Record("line", 0, 'B', 1.0), Record("rectangle", 3, 'A', 0.0)};

// Whole positions such as 2.0 or 7.0 mark corners and midpoints, while 0.5 lies part-way along an
// outline. The circle appears twice on purpose: at end A it gives 'B' while end B has a group, but
// 'A' once end B has none, so a missing group outweighs the kind of shape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceEnd,
    testing::Values(ReferenceCase{"RectangleCorner", {EndA(Record("rectangle", 2, 'C', 2.0)), kEndB}, 'A'},
                    ReferenceCase{"TableMidpoint", {EndA(Record("table", 2, 'H', 7.0)), kEndB}, 'A'},
                    ReferenceCase{"TriangleCorner", {EndA(Record("triangle", 2, 'B', 1.0)), kEndB}, 'A'},
                    ReferenceCase{"RectangleSide", {EndA(Record("rectangle", 2, 'I', 0.5)), kEndB}, 'B'},
                    ReferenceCase{"TriangleSide", {EndA(Record("triangle", 2, 'D', 0.5)), kEndB}, 'B'},
                    ReferenceCase{"Circle", {EndA(Record("circle", 2, 'M', 0.5)), kEndB}, 'B'},
                    ReferenceCase{"Ellipse", {EndA(Record("ellipse", 2, 'M', 0.5)), kEndB}, 'B'},
                    ReferenceCase{"NoShapeInGroupA", {{Record("line", 0, 'A', 0.0), Record("line", 5, 'B', 1.0)}, kEndB},
                                  'B'},
                    ReferenceCase{"MissingA", {kEndB}, 'B'},
                    ReferenceCase{"MissingB", {EndA(Record("circle", 2, 'M', 0.5))}, 'A'}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST(FindEndGroups, LaterMatchesReplaceEarlierOnes)
{
    const std::vector<ConnectionGroup> groups{{Record("line", 0, 'A', 0.0), Record("circle", 1, 'M', 0.0)},
                                              {Record("line", 2, 'B', 1.0), Record("line", 0, 'A', 0.0)}};
    int groupA = 0;
    int sizeA = 0;
    int groupB = 0;
    int sizeB = 0;
    // A caller that needs only the groups may pass null for the reference end.
    FindEndGroups(&groupA, &sizeA, &groupB, &sizeB, groups, 0, 2, nullptr);
    EXPECT_EQ(groupA, 1);
    EXPECT_EQ(sizeA, 2);
    // The variable began at 0, a valid index, so -1 shows that the function itself writes the
    // miss.
    EXPECT_EQ(groupB, -1);
}

// What a run yields besides the parameters, which are changed inside the diagram that was passed
// in.
struct Aligned {
    ItemFlags flags;
    std::vector<int> alignedGroups;
    std::vector<int> groupsToGlue;
    std::vector<Point> alignedPoints;
};

// The flags need one entry per slot before they are computed, and they must be computed before
// alignment, which reads them and takes freedom away from the shapes it settles.
Aligned Align(Diagram& d, const std::vector<ConnectionGroup>& groups)
{
    Aligned result;
    result.flags.assign(d.slots.size(), 0);
    ComputeItemFlags(&d.items, &result.flags, d.slots, d.params, groups);
    AlignAttachedShapes(&d.items, d.slots, &result.flags, &d.params, groups, &result.alignedGroups,
                        &result.groupsToGlue, &result.alignedPoints);
    return result;
}

TEST(Alignment, LevelLineFromACornerToACircleShiftsTheCircle)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 100, 0, 100, 100, 0, 100});
    d.Add("circle", {300, 20, 50});
    d.Add("line", {103, 3, 247, 3});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    // The circle's sample lies at 0.554687 of a full turn: 300 + 50 cos is about 252.9 and 20 + 50
    // sin about 3.2, which truncate to (252, 3). That is the point the line's end B has to meet.
    ASSERT_EQ(Describe(groups), (std::vector<std::string>{"line#2:A@0 rectangle#0:B@1",
                                                          "line#2:B@1 circle#1:M@0.554687"}));
    const Aligned a = Align(d, groups);
    // The line comes across onto the corner's y and slides onto the corner; the
    // circle then moves up 3 so that its sample (252, 3) meets the line.
    EXPECT_EQ(d.params[2], (Values{100, 0, 252, 0}));
    EXPECT_EQ(d.params[1], (Values{300, 17, 50}));
    EXPECT_EQ(d.params[0], (Values{0, 0, 100, 0, 100, 100, 0, 100}));
    // Entry i of this list belongs to entry i of the point list below: group 0 is held at (100, 0)
    // and group 1 at (252, 0).
    EXPECT_EQ(a.alignedGroups, (std::vector<int>{0, 1}));
    EXPECT_EQ(a.alignedPoints, (std::vector<Point>{{100, 0}, {252, 0}}));
    EXPECT_TRUE(a.groupsToGlue.empty());
    // A level line settles y only. Both shapes lose their freedom on that axis but may still be
    // moved along x by a later plumb connector.
    EXPECT_EQ(a.flags[0], kAttached | kFreeX);
    EXPECT_EQ(a.flags[1], kAttached | kFreeX);
    EXPECT_EQ(a.flags[2], 0xCD) << "the connector's own entry never changes";
}

TEST(Alignment, SecondLineOnASettledShapeIsBentOntoItsMidpoint)
{
    Diagram d;
    d.Add("rectangle", {300, 0, 400, 0, 400, 200, 300, 200});
    d.Add("rectangle", {100, 0, 150, 0, 150, 85, 100, 85});
    d.Add("rectangle", {100, 115, 150, 115, 150, 200, 100, 200});
    d.Add("line", {153, 88, 295, 88});
    d.Add("line", {153, 112, 295, 112});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    ASSERT_EQ(Describe(groups),
              (std::vector<std::string>{"line#3:A@0 rectangle#1:C@2", "line#3:B@1 rectangle#0:H@7",
                                        "line#4:A@0 rectangle#2:B@1", "line#4:B@1 rectangle#0:H@7"}));
    const Aligned a = Align(d, groups);
    // The first line settles the shared rectangle 15 units up; the second moves
    // onto its own corner and then, both fixed, bends its end B onto the midpoint.
    EXPECT_EQ(d.params[0], (Values{300, -15, 400, -15, 400, 185, 300, 185}));
    EXPECT_EQ(d.params[3], (Values{150, 85, 300, 85}));
    // Keeping this line level would need the shared rectangle 30 units lower, which would pull it
    // off the first line. The line gives way instead and becomes slanted.
    EXPECT_EQ(d.params[4], (Values{150, 115, 300, 85}));
    EXPECT_EQ(a.flags[0], 0) << "a shape bent onto is fixed on both axes";
    EXPECT_EQ(a.alignedPoints, (std::vector<Point>{{150, 85}, {300, 85}, {150, 115}, {300, 85}}));
}

// The corner (100, 0) already has the line's y, so nothing moves across. Only end A slides, from x
// 103 to 100, and the free end at 300 stays.
TEST(Alignment, AnchorOnTheConnectorsLineOnlySlides)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 100, 0, 100, 100, 0, 100});
    d.Add("line", {103, 0, 300, 0});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    const Aligned a = Align(d, groups);
    EXPECT_EQ(d.params[1], (Values{100, 0, 300, 0}));
    EXPECT_EQ(d.params[0], (Values{0, 0, 100, 0, 100, 100, 0, 100}));
    // The y freedom is gone although the rectangle did not move in y: agreeing with the connector
    // settles it just as a shift would.
    EXPECT_EQ(a.flags[0], kAttached | kFreeX) << "both become fixed on the axis";
}

// The group holds nothing but connector ends, so there is no shape point to align to. The groups
// are handed on for gluing and the parameters stay as they were.
TEST(Alignment, LevelConnectorWithoutAnchorsGoesToGluing)
{
    Diagram d;
    d.Add("line", {0, 0, 100, 0});
    d.Add("line", {103, 2, 300, 2});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    const ItemParams before = d.params;
    const Aligned a = Align(d, groups);
    EXPECT_EQ(d.params, before);
    EXPECT_TRUE(a.alignedGroups.empty());
    EXPECT_EQ(a.groupsToGlue.size(), groups.size());
}

TEST(Alignment, GroupOfTwoConnectorsIsRecordedOnceButBothMove)
{
    Diagram d;
    d.Add("rectangle", {200, 0, 300, 0, 300, 100, 200, 100});
    d.Add("line", {0, 3, 196, 3});
    d.Add("line", {204, -4, 400, -4});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    ASSERT_EQ(Describe(groups), (std::vector<std::string>{"line#1:B@1 rectangle#0:A@0 line#2:A@0"}));
    const Aligned a = Align(d, groups);
    // The group is reached once for each connector, but a second entry would also need a second
    // point, so it is listed only the first time.
    EXPECT_EQ(a.alignedGroups, (std::vector<int>{0}));
    EXPECT_EQ(a.alignedPoints, (std::vector<Point>{{200, 0}}));
    EXPECT_EQ(d.params[1], (Values{0, 0, 200, 0}));
    EXPECT_EQ(d.params[2], (Values{200, 0, 400, 0})) << "the second connector's member still moves its end";
}

TEST(ShiftItem, TableMovesOnlyItsRowOrColumnLines)
{
    Diagram d;
    // Two counts lead the vector: 2 column lines at x 10 and 90, then 3 row lines at y 20, 50 and
    // 80. The second table claims 3 + 3 lines but holds only four values after its counts.
    d.Add("table", {2, 3, 10, 90, 20, 50, 80});
    d.Add("table", {3, 3, 10, 90, 20, 50});
    const std::vector<ConnectionGroup> groups{{Record("line", 5, 'A', 0.0), Record("table", 0, 'A', 0.0),
                                               Record("table", 1, 'A', 0.0)}};
    // The last two arguments pick group 0 and its member 1, the table in slot 0. Member 2 below is
    // the table in slot 1.
    ShiftItemY(-4, &d.params, d.slots, groups, 0, 1);
    EXPECT_EQ(d.params[0], (Values{2, 3, 10, 90, 16, 46, 76}));
    ShiftItemX(5, &d.params, d.slots, groups, 0, 1);
    EXPECT_EQ(d.params[0], (Values{2, 3, 15, 95, 16, 46, 76}));
    ShiftItemY(-4, &d.params, d.slots, groups, 0, 2);
    EXPECT_EQ(d.params[1], (Values{3, 3, 10, 90, 20, 50})) << "counts beyond its vector: nothing moves";
}

TEST(ShiftItem, CurlArrowMovesItsCentreAndHead)
{
    Diagram d;
    // Apart from the last, each value is its index plus one, which makes the moved entries easy to
    // spot: index 1 is the centre's y, and 8, 10 and 12 are the y values of the head. Indices 2 to
    // 6 must not follow a shift.
    d.Add("curlarrow", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1});
    const std::vector<ConnectionGroup> groups{{Record("line", 5, 'A', 0.0), Record("curlarrow", 0, 'M', 0.0)}};
    ShiftItemY(10, &d.params, d.slots, groups, 0, 1);
    EXPECT_EQ(d.params[0], (Values{1, 12, 3, 4, 5, 6, 7, 8, 19, 10, 21, 12, 23, 1}));
}

}  // namespace
