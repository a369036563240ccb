/*
 * Checks how page groups are fitted to a flow of evenly spaced text lines. Text groups advance the
 * flow by their line feeds; positioned groups leave blank lines in their place and end up behind
 * the flow groups in the list. Outline reduces the resulting list to strings, so that order and
 * line feeds can be compared at once. The last test takes the vertical shift of a single element
 * on its own.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "PageFixtures.h"
#include "export/BlankLines.h"
#include "export/TextItemOutput.h"

namespace {

constexpr double kSpacing = 100.0;

// A flow group: one "text" element holding the given line feeds.
ElementGroup TextGroup(double top, int lineFeeds, std::u16string name = u"t")
{
    ElementGroup group = MakeBlankLinesGroup(lineFeeds);
    // The name goes in front of the line feeds, so TextGroup(0, 4, u"a") holds the letter followed
    // by four of them.
    group.elements[0].texts[0][0].insert(0, name);
    group.top = top;
    group.bottom = top + 10;
    return group;
}

ElementGroup BandGroup(double top, double bottom)
{
    ElementGroup group;
    group.top = top;
    group.bottom = bottom;
    // The rectangle has coordinates to move and the drawing has none, so a shift shows in params
    // for the first but in verticalShift alone for the second.
    group.isBand = 1;
    PageElement rectangle;
    rectangle.kind = "rectangle";
    rectangle.params = Rectangle(0, top, 100, bottom);
    PageElement drawing;
    drawing.kind = "drawing";
    group.elements = {rectangle, drawing};
    return group;
}

// Each group as its first element's text, or "B<top>" for a positioned group.
std::vector<std::u16string> Outline(const std::list<ElementGroup>& groups)
{
    std::vector<std::u16string> outline;
    for (const ElementGroup& group : groups) {
        if (group.elements.size() == 1 && group.elements[0].kind == "text") {
            outline.push_back(group.elements[0].texts[0][0]);
        } else {
            // The digit is the top divided by 100 and cut off, so it works for tops from 0 to 999.
            // A band at 385 would read B3 and one moved to 400 reads B4.
            outline.push_back(u"B" + std::u16string(1, static_cast<char16_t>(u'0' + static_cast<int>(group.top) / 100)));
        }
    }
    return outline;
}

TEST(SnapTextItemsToLineGrid, LeadingBlankLinesReachTheFirstGroup)
{
    struct Case {
        const char* name;
        double top;
        std::vector<std::u16string> outline;
    };
    // Part of a step counts as a whole one: 210 / 100 needs three line feeds where 200 / 100 needs
    // two. They form a group of their own in front of the text.
    const std::vector<Case> cases{
        {"exactly 2 steps below", 2.0 * kSpacing, {u"\n\n", u"t"}},
        {"2.1 steps below", 2.1 * kSpacing, {u"\n\n\n", u"t"}},
        {"above the offset", -50, {u"t"}},
    };
    for (const Case& c : cases) {
        std::list<ElementGroup> groups{TextGroup(c.top, 0)};
        SnapTextItemsToLineGrid(groups, kSpacing, 0.0);
        EXPECT_EQ(Outline(groups), c.outline) << c.name;
    }
}

TEST(SnapTextItemsToLineGrid, APositionedGroupStandsInTheFlowAsBlankLinesOfItsHeight)
{
    struct Case {
        const char* name;
        double height;
        std::u16string blankLines;
    };
    // Heights are rounded up in the same way, and a group without height still takes one line.
    const std::vector<Case> cases{
        {"3.0 steps", 3.0 * kSpacing, u"\n\n\n"},
        {"3.2 steps", 3.2 * kSpacing, u"\n\n\n\n"},
        {"no height", 0.0, u"\n"},
    };
    for (const Case& c : cases) {
        std::list<ElementGroup> groups{BandGroup(0, c.height)};
        SnapTextItemsToLineGrid(groups, kSpacing, 0.0);
        EXPECT_EQ(Outline(groups), (std::vector<std::u16string>{c.blankLines, u"B0"})) << c.name;
    }
}

TEST(SnapTextItemsToLineGrid, GroupsAboveTheFlowMoveDownAndFlowComesFirst)
{
    // Four line feeds take the flow to 400 whatever the group's own place.
    std::list<ElementGroup> groups{TextGroup(0, 4, u"a"), BandGroup(385, 485), TextGroup(50, 1, u"b"),
                                   BandGroup(900, 950)};
    // The flow stands at 400 when the band at 385 comes up, so the band moves down by 15 to
    // 400..500 and leaves one blank line after the first text. The band at 900 starts below the
    // flow and keeps its place.
    SnapTextItemsToLineGrid(groups, kSpacing, 0.0);
    EXPECT_EQ(Outline(groups),
              (std::vector<std::u16string>{u"a\n\n\n\n", u"\n", u"b\n", u"\n", u"B4", u"B9"}));
    // Index 4 follows the four flow groups. Both elements record the same shift, even the drawing,
    // which has no coordinates to change.
    const ElementGroup& moved = *std::next(groups.begin(), 4);
    EXPECT_EQ(moved.top, 400.0);
    EXPECT_EQ(moved.bottom, 500.0);
    EXPECT_EQ(moved.elements[0].verticalShift, 15.0);
    EXPECT_EQ(moved.elements[0].params, Rectangle(0, 400, 100, 500));
    EXPECT_EQ(moved.elements[1].verticalShift, 15.0);
    const ElementGroup& kept = groups.back();
    EXPECT_EQ(kept.top, 900.0);
    EXPECT_EQ(kept.elements[0].verticalShift, 0.0);
}

TEST(SnapTextItemsToLineGrid, AnUnusableSpacingAddsNoLines)
{
    // Such a spacing gives no usable number of lines, so no feeds are added and the band stays at
    // 500, but text still goes first. NaN is tested on its own because it fails every ordered
    // comparison, including spacing <= 0.
    for (const double spacing : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        std::list<ElementGroup> groups{BandGroup(500, 700), TextGroup(0, 2)};
        SnapTextItemsToLineGrid(groups, spacing, 0.0);
        EXPECT_EQ(Outline(groups), (std::vector<std::u16string>{u"t\n\n", u"B5"})) << spacing;
    }
}

TEST(ShiftElementY, MovesTheYValuesOfItsKind)
{
    struct Case {
        const char* kind;
        std::vector<double> params;
        std::vector<double> shifted;
    };
    // In a curlarrow the y values sit at 1, 8, 10 and 12, not at every odd index. A table starts
    // with its counts of x and y values, so 3 and 2 put the ys at index 5 and 6. With a count of 9
    // but one y present, just that one moves.
    const std::vector<Case> cases{
        {"text", {}, {}},
        {"drawing", {}, {}},
        {"circle", {1, 2, 3}, {1, 12, 3}},
        {"line", {1, 2, 3, 4}, {1, 12, 3, 14}},
        {"text_area", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 11, 2, 13, 4, 15, 6, 17}},
        {"curlarrow", std::vector<double>(14, 0.0), {0, 10, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 10, 0}},
        {"table", Table({0, 100, 200}, {5, 50}), {3, 2, 0, 100, 200, 15, 60}},
        {"table", {3, 9, 0, 100, 200, 5}, {3, 9, 0, 100, 200, 15}},  // counts beyond the vector
        {"arrow", {0, 0, 0, 0}, {0, 10, 0, 10}},                      // short: what it holds
    };
    for (const Case& c : cases) {
        PageElement element;
        element.kind = c.kind;
        element.params = c.params;
        ShiftElementY(element, 10.0);
        EXPECT_EQ(element.params, c.shifted) << c.kind;
        // The shift is recorded even for kinds that have no params to change.
        EXPECT_EQ(element.verticalShift, 10.0) << c.kind;
    }
}

}  // namespace
