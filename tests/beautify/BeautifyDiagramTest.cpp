#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "beautify/ArrowHead.h"
#include "beautify/BeautifyDiagram.h"
#include "beautify/ConnectorEnds.h"

namespace {

using Values = std::vector<double>;

struct Output {
    std::vector<int> slots;
    ItemParams params;
};

// The callers' options for a page whose text height is 100.
Output Tidy(const InkGroupSet& items, bool snapGrid = false)
{
    Output out;
    BeautifyDiagram(&items, &out.slots, &out.params, true, std::numbers::pi * 0.25, 0.3, true, 70.0, true, snapGrid,
                    10.0);
    return out;
}

Output Untidy(const InkGroupSet& items)
{
    Output out;
    BeautifyDiagram(&items, &out.slots, &out.params, false, 1.0, 0.3, false, 70.0, true, false, 10.0);
    return out;
}

TEST(BeautifyDiagram, EmptySetGivesEmptyOutputs)
{
    InkGroupSet empty;
    const Output out = Tidy(empty);
    EXPECT_TRUE(out.slots.empty());
    EXPECT_TRUE(out.params.empty());
}

TEST(BeautifyDiagram, WithEveryStageOffOnlyHeadsAreRebuilt)
{
    Diagram d;
    const Values arrow{100, 300, 100, 120, 100, 100, 90, 120, 110, 120, 0.0};
    const Values curl{0, 0, 100, 100, 0.0, 0.0, 3.14159265358979, -100, 0, -120, 30, -80, 30, 1.0};
    d.Add("line", {0, 3, 100, 1});
    d.Add("arrow", arrow);
    d.Add("curlarrow", curl);
    d.Add("rectangle", {0, 0, 200, 10, 190, 110, -10, 100});
    const Output out = Untidy(d.items);
    Values expectedArrow = arrow;
    BuildArrowHead(&expectedArrow);
    Values expectedCurl = curl;
    BuildCurlArrowHead(&expectedCurl);
    EXPECT_EQ(out.params, (ItemParams{{0, 3, 100, 1}, expectedArrow, expectedCurl, {0, 0, 200, 10, 190, 110, -10, 100}}));
    EXPECT_EQ(out.slots, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(d.items.groups.front().params, (Values{0, 3, 100, 1})) << "the items stay as recognised";
}

TEST(BeautifyDiagram, IndexGapsLeaveZeroAndStrayIndexesAreIgnored)
{
    Diagram d;
    d.Add("line", {0, 0, 1000, 40});
    d.Add("circle", {500, 500, 40});
    d.items.groups.back().index = 3;
    d.Add("line", {0, 0, 1000, 41});
    d.items.groups.back().index = 7;
    d.items.lastIndex = 3;
    const Output out = Tidy(d.items);
    EXPECT_EQ(out.slots, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(out.params.size(), 3u);
    EXPECT_EQ(out.params[0], (Values{0, 19, 1000, 19}));
    EXPECT_EQ(out.params[2], (Values{0, 0, 1000, 41})) << "index 7 has no slot and takes part in nothing";
}

TEST(BeautifyDiagram, ParamsGivenOnEntryAreCleared)
{
    Diagram d;
    d.Add("circle", {500, 500, 40});
    Output out;
    out.params = {{1, 2, 3}, {4}};
    out.slots = {5, 6, 7};
    BeautifyDiagram(&d.items, &out.slots, &out.params, true, std::numbers::pi * 0.25, 0.3, true, 70.0, true, false,
                    10.0);
    EXPECT_EQ(out.params, (ItemParams{{500, 500, 40}}));
    EXPECT_EQ(out.slots, (std::vector<int>{0}));
}

struct DamagedCase {
    const char* name;
    const char* kind;
    Values values;
};

class DamagedItems : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedItems, PassThroughUnchangedAndTouchNothing)
{
    const DamagedCase& c = GetParam();
    Diagram clean;
    clean.Add("rectangle", {0, 0, 200, 10, 190, 110, -10, 100});
    clean.Add("line", {205, 12, 400, 20});
    Diagram damaged = clean;
    damaged.Add(c.kind, c.values);
    const Output expected = Tidy(clean.items);
    const Output out = Tidy(damaged.items);
    ASSERT_EQ(out.params.size(), 3u);
    EXPECT_EQ(out.params[0], expected.params[0]);
    EXPECT_EQ(out.params[1], expected.params[1]);
    ASSERT_EQ(out.params[2].size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        EXPECT_TRUE(out.params[2][i] == c.values[i] || (std::isnan(out.params[2][i]) && std::isnan(c.values[i])));
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedItems,
    testing::Values(DamagedCase{"NaN", "arrow", {205, 12, 0, 0, kNaN, 20, 390, 10, 390, 30, 1}},
                    DamagedCase{"Huge", "line", {205, 12, 1e300, 20}},
                    DamagedCase{"BeyondAKilometre", "line", {210, 12, 1.5e7, 20}},
                    DamagedCase{"ShortVector", "arrow", {205, 12, 400, 20}},
                    DamagedCase{"ShortTable", "table", {3, 3, 205, 12}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A box, a nearly level arrow from a circle into the box's right side, and a
// curl arrow from the circle's bottom to the box's bottom, as recognised.
Diagram SmallDiagram()
{
    Diagram d;
    d.Add("rectangle", {400, 100, 600, 102, 599, 250, 401, 249});
    d.Add("arrow", {845, 172, 610, 176, 610, 176, 628, 165, 629, 188, 1.0});
    d.Add("circle", {900, 190, 60});
    d.Add("curlarrow", {700, 245, 200, 120, 0.0, 0.0, std::numbers::pi, 500, 245, 492, 262, 508, 262, 0.0});
    return d;
}

TEST(BeautifyDiagram, EndToEndSmallDiagram)
{
    const Diagram d = SmallDiagram();
    const Output out = Tidy(d.items);
    ASSERT_EQ(out.params.size(), 4u);
    const Values& rectangle = out.params[0];
    const Values& arrow = out.params[1];
    // The rectangle is squared on its top side; the arrow is snapped level and
    // glued onto the midpoint of the left side, its closed head rebuilt there.
    EXPECT_EQ(arrow[1], arrow[5]) << "the shaft is level";
    EXPECT_EQ(arrow[4], rectangle[2]) << "the tip sits on the right side";
    EXPECT_EQ(arrow[2], FloorHalf(Trunc(arrow[6]), Trunc(arrow[8])));
    EXPECT_EQ(arrow[3], FloorHalf(Trunc(arrow[7]), Trunc(arrow[9])));
    for (const Values& v : out.params) {
        for (const double value : v) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
    EXPECT_EQ(Tidy(d.items).params, out.params) << "two runs give identical output";
    // The squared box; the arrow glued on the right side's midpoint (599, 174)
    // with its head rebuilt; the circle shifted 2 down so that its outline
    // sample meets the level shaft; the curl arrow's tip glued on the bottom
    // side's midpoint (500, 249) and its start on the shifted circle.
    EXPECT_EQ(rectangle, (Values{401, 100, 599, 100, 599, 249, 401, 249}));
    EXPECT_EQ(arrow, (Values{842, 174, 612, 174, 599, 174, 612, 179, 612, 169, 1}));
    EXPECT_EQ(out.params[2], (Values{900, 192, 60}));
    // Pinned as computed once: the refit arc and the rebuilt head.
    EXPECT_EQ(out.params[3], (Values{701.14975753708711, 243.79491468867502, 201.28781248404306, 121.18210577020135,
                                     -0.0058775096055242631, 0.070781828347262141, 3.1144004472795279, 500, 249, 496,
                                     264, 507, 263, 0}));
}

}  // namespace
