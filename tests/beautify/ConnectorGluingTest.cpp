/*
 * Hand-builds small diagrams, runs GlueConnectorEnds on them and compares the item values before
 * and after. The connection groups come either from Diagram::Attach, which ties attachment and
 * gluing together, or from Record, which fixes one anchor and position so that a single gluing
 * rule is tested alone. The call takes the groups plus a list of group numbers to handle, and it
 * rewrites d.params in place. A test that expects something to stay put therefore copies the
 * values first or spells them out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DiagramFixture.h"
#include "beautify/ArrowHead.h"
#include "beautify/ConnectorGluing.h"

namespace {

using Values = std::vector<double>;

// Gives the numbers 0 to size - 1, so that GlueConnectorEnds handles each group that attachment
// found; an empty list of groups gives an empty selection.
std::vector<int> AllGroups(const std::vector<ConnectionGroup>& groups)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        numbers.push_back(static_cast<int>(i));
    }
    return numbers;
}

// Takes the vector by value, so the head is built on a copy. The tail in values 0 and 1 and the
// tip in 4 and 5 are what the tests choose.
Values Arrow(Values recognised)
{
    BuildArrowHead(&recognised);
    return recognised;
}

// The tails (95, 96) and (104, 94) lie about 6.4 and 7.2 from corner A at (100, 100), both within
// the reach of 20.
TEST(Gluing, ArrowTailsOnOneCornerBothMoveThereWithRebuiltHeads)
{
    Diagram d;
    d.Add("rectangle", {100, 100, 300, 100, 300, 200, 100, 200});
    d.Add("arrow", Arrow({95, 96, 0, 0, 0, 0, 10, 6, 5, 12, 1}));
    d.Add("arrow", Arrow({104, 94, 150, 0, 150, 0, 140, 10, 155, 12, 1}));
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    // Fatal on purpose: the checks below only make sense when both tails share one group through
    // the corner.
    ASSERT_EQ(Describe(groups), (std::vector<std::string>{"arrow#1:A@0 rectangle#0:A@0 arrow#2:A@0"}));
    // Gluing overwrites d.params, so the old tips and wings must be copied before the call.
    const ItemParams before = d.params;
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, AllGroups(groups));
    for (int arrow : {1, 2}) {
        const Values& v = d.params[static_cast<std::size_t>(arrow)];
        const Values& old = before[static_cast<std::size_t>(arrow)];
        EXPECT_EQ(v[0], 100);
        EXPECT_EQ(v[1], 100);
        EXPECT_EQ(v[4], old[4]) << "tip stays";
        EXPECT_EQ(v[5], old[5]);
        // Compares values 6 to 9 as one range, so a change in a single wing coordinate is enough
        // to pass.
        EXPECT_NE(Values(v.begin() + 6, v.begin() + 10), Values(old.begin() + 6, old.begin() + 10))
            << "head rebuilt for the new shaft";
    }
    EXPECT_EQ(d.params[0], before[0]) << "the shape never moves";
}

TEST(Gluing, LineEndOnACircleMovesToTheNearestOutlineSample)
{
    Diagram d;
    d.Add("circle", {0, 0, 100});
    d.Add("line", {3, 104, 3, 300});
    // Position 0.9 of a turn would be near (81, -59), far from the line's end at (3, 104). A
    // result of (0, 100) can therefore only come from the end itself.
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record("circle", 0, 'M', 0.9)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    // Sample 32 is (0, 100); the recorded position plays no part.
    EXPECT_EQ(d.params[1], (Values{0, 100, 3, 300}));
}

TEST(Gluing, SideAnchorIsTheTruncatedPointAtItsPosition)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 101, 0, 101, 203, 0, 203});
    d.Add("line", {110, 40, 300, 40});
    // Side J runs from (101, 0) to (101, 203), so position 0.25 gives y = 50.75, cut to 50. The
    // foot of the line's end would be (101, 40): here, unlike on a circle, the recorded position
    // decides.
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record("rectangle", 0, 'J', 0.25)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    EXPECT_EQ(d.params[1], (Values{101, 50, 300, 40}));
}

TEST(Gluing, EndsMeetingWithoutAShapeMoveToTheAverageOfAcceptedPairs)
{
    Diagram d;
    d.Add("line", {-100, 0, -2, 0});
    d.Add("line", {0, -100, 0, -3});
    d.Add("line", {-100, 10, -3, 10});
    // Lines 0 and 2 are parallel: only (0, 0) and (0, 10) count.
    const std::vector<ConnectionGroup> groups{
        {Record("line", 0, 'B', 1.0), Record("line", 1, 'B', 1.0), Record("line", 2, 'B', 1.0)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    // The two accepted crossings add up to (0, 10), and dividing by two gives (0, 5). Counting the
    // rejected pair as well would give y = 3.
    EXPECT_EQ(d.params[0], (Values{-100, 0, 0, 5}));
    EXPECT_EQ(d.params[1], (Values{0, -100, 0, 5}));
    EXPECT_EQ(d.params[2], (Values{-100, 10, 0, 5}));
}

// All three lines are level, so no pair has a crossing and there is no count to divide the sum by.
// The ends must keep their values instead of moving to the empty sum (0, 0).
TEST(Gluing, EveryPairRejectedMovesNothing)
{
    Diagram d;
    d.Add("line", {-100, 0, -2, 0});
    d.Add("line", {-100, 5, -3, 5});
    d.Add("line", {-100, 10, -3, 10});
    const ItemParams before = d.params;
    const std::vector<ConnectionGroup> groups{
        {Record("line", 0, 'B', 1.0), Record("line", 1, 'B', 1.0), Record("line", 2, 'B', 1.0)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    EXPECT_EQ(d.params, before);
}

TEST(Gluing, EndOnALevelBodyIsProjectedAndTheBodyStays)
{
    Diagram d;
    d.Add("line", {0, 0, 200, 0});
    d.Add("line", {100, 7, 100, 300});
    // The order matters for reading the group: the first record is the end that moves, and the M
    // record names the line whose body receives it, at 100 of 200 units.
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record("line", 0, 'M', 0.5)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    EXPECT_EQ(d.params[1], (Values{100, 0, 100, 300}));
    EXPECT_EQ(d.params[0], (Values{0, 0, 200, 0}));
}

TEST(Gluing, PlumbAndLevelMeetOnABodyAtTheirAxisCrossing)
{
    Diagram d;
    d.Add("line", {0, 0, 200, 0});
    d.Add("line", {90, 8, 90, 300});
    d.Add("line", {60, 5, -100, 5});
    const std::vector<ConnectionGroup> groups{
        {Record("line", 1, 'A', 0.0), Record("line", 0, 'M', 0.45), Record("line", 2, 'A', 0.0)}};
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0});
    // The body line 0 is level first; the plumb line 1 gives x 90; projected onto y 0.
    EXPECT_EQ(d.params[1], (Values{90, 0, 90, 300}));
    // End A moves from (60, 5) to the shared point while the far end keeps y = 5, so this line is
    // no longer exactly level. Meeting in one point takes precedence over keeping the direction.
    EXPECT_EQ(d.params[2], (Values{90, 0, -100, 5}));
    EXPECT_EQ(d.params[0], (Values{0, 0, 200, 0}));
}

TEST(Gluing, ParallelBodyPairAndZeroLengthBodyStayUnglued)
{
    Diagram d;
    d.Add("line", {0, 0, 200, 0});
    d.Add("line", {50, 3, 150, 3});
    d.Add("line", {70, 70, 70, 70});
    d.Add("line", {72, 75, 72, 300});
    const ItemParams before = d.params;
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record("line", 0, 'M', 0.25)},
                                              {Record("line", 3, 'A', 0.0), Record("line", 2, 'M', 0.5)}};
    // Numbers 7 and -1 name no group, as only 0 and 1 exist. They must be passed over without
    // disturbing the rest.
    GlueConnectorEnds(&d.items, d.slots, &d.params, groups, {0, 1, 7, -1});
    EXPECT_EQ(d.params, before);
}

}  // namespace
