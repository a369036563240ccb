/*
 * Checks the steps around alignment one by one, then once as a whole. Following sets connector
 * ends onto points that alignment has fixed, the flags sort items by the direction of their
 * truncated ends, and sliding moves an end along its own line onto the outline it touches. Most
 * groups are written by hand, so a step sees exactly the records a case needs. Sliding takes the
 * flags as input, so they are computed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/ConnectorEnds.h"
#include "beautify/ItemFlags.h"
#include "beautify/Straightening.h"

namespace {

using Values = std::vector<double>;
using namespace item_flags;

TEST(Following, EveryEndOfAHandledGroupIsSetOntoTheAlignedPoint)
{
    Diagram d;
    d.Add("line", {100.7, 50.2, 300, 50});
    d.Add("line", {105, 52.5, 200.5, 300.25});
    d.Add("line", {40, 40, 140, 60});
    d.Add("rectangle", {60, 0, 100, 0, 100, 40, 60, 40});
    const std::vector<ConnectionGroup> groups{{Record("line", 0, 'A', 0.0), Record("line", 1, 'A', 0.0),
                                               Record("line", 2, 'M', 0.5), Record("rectangle", 3, 'C', 2.0)}};
    // The group list and the point list run in parallel: handled group 0 is held at (100, 50).
    FollowMovedItems(&d.items, d.slots, nullptr, &d.params, groups, {0}, {{100, 50}});
    EXPECT_EQ(d.params[0], (Values{100, 50, 300, 50})) << "the aligned end loses its fraction";
    EXPECT_EQ(d.params[1], (Values{100, 50, 200.5, 300.25})) << "only the touching end moves";
    EXPECT_EQ(d.params[2], (Values{40, 40, 140, 60})) << "a body record stays";
    EXPECT_EQ(d.params[3], (Values{60, 0, 100, 0, 100, 40, 60, 40})) << "a shape record stays";
}

TEST(Following, LaterHandledGroupDecides)
{
    Diagram d;
    d.Add("line", {0, 0, 100, 0});
    d.Add("line", {3, 3, 50, 50});
    const std::vector<ConnectionGroup> groups{{Record("line", 0, 'A', 0.0), Record("line", 1, 'A', 0.0)},
                                              {Record("line", 0, 'B', 1.0), Record("line", 1, 'A', 0.0)}};
    FollowMovedItems(&d.items, d.slots, nullptr, &d.params, groups, {0, 1}, {{0, 0}, {100, 0}});
    EXPECT_EQ(d.params[1], (Values{100, 0, 50, 50}));
}

TEST(Following, ArcEndIsRefittedThroughThePoint)
{
    Diagram d;
    d.Add("line", {0, 0, 100, 0});
    // A quarter of an ellipse around (500, 500) with radii 200 and 100. Its end at pi/2 starts at
    // (500, 600).
    d.Add("arc", {500, 500, 200, 100, 0.0, 0.0, std::numbers::pi / 2});
    const std::vector<ConnectionGroup> groups{{Record("line", 0, 'A', 0.0), Record("arc", 1, 'B', 1.0)}};
    FollowMovedItems(&d.items, d.slots, nullptr, &d.params, groups, {0}, {{510, 610}});
    const ArcValues arc = ArcValues::From(d.params[1]);
    const Point end = arc.WholeAt(arc.end);
    // The end began about 14 units from the target, so a bound of 8 fails an arc that was not
    // refitted, yet leaves room for a refit that is not exact.
    EXPECT_LE(std::hypot(end.x - 510, end.y - 610), 8.0);
}

struct FlagCase {
    const char* name;
    const char* kind;
    Values values;
    bool named;
    std::uint8_t expected;
};

class ItemFlagsTable : public testing::TestWithParam<FlagCase> {};

TEST_P(ItemFlagsTable, FromTheTruncatedEnds)
{
    const FlagCase& c = GetParam();
    Diagram d;
    d.Add(c.kind, c.values);
    std::vector<ConnectionGroup> groups;
    // Flags depend on some group naming the item. The partner record names slot 9, which this
    // diagram does not have, and the result must not depend on it.
    if (c.named) {
        groups.push_back({Record("line", 9, 'A', 0.0), Record(c.kind, 0, 'M', 0.0)});
    }
    ItemFlags flags(1, 0);
    ComputeItemFlags(&d.items, &flags, d.slots, d.params, groups);
    EXPECT_EQ(flags[0], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemFlagsTable,
    testing::Values(FlagCase{"NamedByNoRecord", "line", {0, 0, 0, 100}, false, 0x00},
                    FlagCase{"PlumbAfterTruncation", "line", {10.9, 0, 10.1, 100}, true, 0x3D},
                    FlagCase{"LevelAfterTruncation", "line", {0, -0.5, 100, 0.4}, true, 0xCD},
                    FlagCase{"ZeroLengthCountsAsPlumb", "line", {5, 5, 5, 5}, true, 0x3D},
                    FlagCase{"Slanted", "line", {0, 0, 100, 50}, true, 0xFD},
                    FlagCase{"ArrowByTailAndTip", "arrow", {0, 0, 97, 3, 100, 0, 90, 4, 90, -4, 1}, true, 0xCD},
                    FlagCase{"Arc", "arc", {0, 0, 10, 10, 0, 0, 1}, true, 0xFD},
                    FlagCase{"CurlArrow", "curlarrow", {0, 0, 10, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, true, 0xFD},
                    FlagCase{"Shape", "circle", {0, 0, 10}, true, 0x0D}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(Straightening, UnnamedItemsNeverMove)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 100, 0, 100, 100, 0, 100});
    d.Add("line", {103, 3, 300, 3});
    // Level like the other line but far from everything, so no group names it.
    d.Add("line", {500, 7, 800, 7});
    const std::vector<ConnectionGroup> groups = d.Attach(20);
    StraightenDiagram(&d.items, d.slots, &d.params, groups);
    EXPECT_EQ(d.params[1], (Values{100, 0, 300, 0}));
    EXPECT_EQ(d.params[2], (Values{500, 7, 800, 7}));
}

TEST(Sliding, ZeroLengthLineSlidesAsLevelAndArcsNeverSlide)
{
    Diagram d;
    d.Add("rectangle", {0, 0, 100, 0, 100, 100, 0, 100});
    // Both ends coincide, so the flags class this line as plumb, yet sliding treats it as level.
    d.Add("line", {95, 30, 95, 30});
    d.Add("arc", {150, 50, 50, 50, 0.0, 2.0, 4.0});
    // Position 0.3 on side J is the point (100, 30). The arc's record names the same spot, so only
    // its kind can keep it from sliding.
    const std::vector<ConnectionGroup> groups{{Record("line", 1, 'A', 0.0), Record("rectangle", 0, 'J', 0.3)},
                                              {Record("arc", 2, 'A', 0.0), Record("rectangle", 0, 'J', 0.3)}};
    ItemFlags flags(3, 0);
    ComputeItemFlags(&d.items, &flags, d.slots, d.params, groups);
    const Values arcBefore = d.params[2];
    SlideConnectorEnds(&d.items, d.slots, &d.params, groups, flags);
    // The level probe at y 30 crosses side BC at x 100: end A slides 5 along x.
    EXPECT_EQ(d.params[1], (Values{100, 30, 95, 30}));
    EXPECT_EQ(d.params[2], arcBefore);
}

TEST(Sliding, ArrowTipCarriesItsHead)
{
    Diagram d;
    d.Add("rectangle", {200, 0, 300, 0, 300, 100, 200, 100});
    // Tail (0, 50), shaft end (190, 50), tip (196, 50), then the two barbs at x 186. End B of an
    // arrow is its tip.
    d.Add("arrow", {0, 50, 190, 50, 196, 50, 186, 46, 186, 54, 0});
    const std::vector<ConnectionGroup> groups{{Record("arrow", 1, 'B', 1.0), Record("rectangle", 0, 'L', 0.5)}};
    ItemFlags flags(2, 0);
    ComputeItemFlags(&d.items, &flags, d.slots, d.params, groups);
    SlideConnectorEnds(&d.items, d.slots, &d.params, groups, flags);
    // The side lies at x 200, so the tip slides 4 units. Shaft end and barbs take the same 4,
    // which keeps the head's shape, and the tail stays.
    EXPECT_EQ(d.params[1], (Values{0, 50, 194, 50, 200, 50, 190, 46, 190, 54, 0}));
}

}  // namespace
