/*
 * Runs AssemblePageStructure on small hand-built pages and checks the element groups it returns:
 * their order down the page, the kinds of their elements and the text each one carries. Page holds
 * the inputs and the result, and a test fills the items and lines before calling Assemble. Most
 * tests place text at fixed positions; the last two switch to flowing mode, where blank lines take
 * the place of positions.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "PageFixtures.h"
#include "export/BlankLines.h"
#include "export/PageStructure.h"

namespace {

// Assembling changes the inputs as well: it fills the tuning defaults and takes underlines out of
// the item set. The returned reference points into this object, so the page has to outlive it.
struct Page {
    PageItems items;
    std::vector<TextLineItem> lines;
    PageStructureParams tuning = ExportPageStructureParams(70.0, false);
    std::list<ElementGroup> groups;

    const std::list<ElementGroup>& Assemble()
    {
        AssemblePageStructure(items.set, {}, items.slotOfItem, items.params, lines, tuning, groups);
        return groups;
    }
};

std::vector<std::string> Kinds(const ElementGroup& group)
{
    std::vector<std::string> kinds;
    for (const PageElement& element : group.elements) {
        kinds.push_back(element.kind);
    }
    return kinds;
}

TEST(AssemblePageStructure, AnEmptyPageGivesNoGroups)
{
    Page page;
    EXPECT_TRUE(page.Assemble().empty());
}

TEST(AssemblePageStructure, ATextOnlyPageGivesOnePositionedParagraphEachAtItsCorner)
{
    Page page;
    page.lines = {MakeLine(200, 800, 150, 40, u"first"), MakeLine(300, 700, 1150, 40, u"second")};
    const std::list<ElementGroup>& groups = page.Assemble();
    ASSERT_EQ(groups.size(), 2u);
    // A corner is the left edge and the ascender, which MakeLine puts two x-heights above the
    // base: 150 - 80 = 70 and 1150 - 80 = 1070.
    const std::vector<std::vector<double>> corners{{200, 70}, {300, 1070}};
    std::size_t k = 0;
    for (const ElementGroup& group : groups) {
        ASSERT_EQ(Kinds(group), (std::vector<std::string>{"text_area"}));
        const PageElement& element = group.elements[0];
        EXPECT_EQ(element.params[0], corners[k][0]);
        EXPECT_EQ(element.params[1], corners[k][1]);
        EXPECT_EQ(group.isBand, 0);
        ++k;
    }
    EXPECT_EQ(groups.front().elements[0].texts[0][0], u"first\n");
    // The map has one entry per text segment: the index of the source line in page.lines, or -1
    // for a line feed that comes from no line.
    EXPECT_EQ(groups.front().elements[0].segmentMaps[0][0], (std::vector<int>{0, -1}));
}

TEST(AssemblePageStructure, ARectangleCarriesTheTextWrittenInsideIt)
{
    Page page;
    // The lines are out of order on purpose. Bases 500 and 600 lie inside the rectangle from 400
    // to 700 and the title at 150 lies above it, so the maps have to give input positions 0 and 2,
    // not sorted ones.
    page.lines = {MakeLine(200, 700, 500, 40, u"line one"), MakeLine(200, 600, 150, 40, u"title"),
                  MakeLine(200, 650, 600, 40, u"line two")};
    page.items.Add("rectangle", Rectangle(100, 400, 900, 700));
    const std::list<ElementGroup>& groups = page.Assemble();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Kinds(groups.front()), (std::vector<std::string>{"text_area"}));
    EXPECT_EQ(groups.front().elements[0].texts[0][0], u"title\n");
    const ElementGroup& band = groups.back();
    EXPECT_EQ(band.isBand, 1);
    ASSERT_EQ(Kinds(band), (std::vector<std::string>{"rectangle"}));
    // Text in a shape has no line feed after its last line, unlike the free paragraph above.
    EXPECT_EQ(band.elements[0].texts[0][0], u"line one\nline two");
    EXPECT_EQ(band.elements[0].segmentMaps[0][0], (std::vector<int>{0, -1, 2}));
    EXPECT_EQ(band.elements[0].params, Rectangle(100, 400, 900, 700));
}

TEST(AssemblePageStructure, AnUnderlinedLineGivesNoLineElement)
{
    Page page;
    page.lines = {MakeLine(100, 500, 300, 40, u"note")};
    // This line is level, 40 below the base line at 300, and reaches 5 past the text on both
    // sides. The other one falls 500 over a width of 410.
    page.items.Add("line", {95, 340, 505, 340});
    page.items.Add("line", {95, 900, 505, 1400});  // too steep: stays a line
    const std::list<ElementGroup>& groups = page.Assemble();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Kinds(groups.front()), (std::vector<std::string>{"text_area"}));
    // The underline lives on as attribute 1 on each of the four characters. The line feed keeps
    // its own character as its attribute.
    EXPECT_EQ(groups.front().elements[0].attributes[0][0], std::string("\x01\x01\x01\x01\n"));
    EXPECT_EQ(Kinds(groups.back()), (std::vector<std::string>{"line"}));
    // The underline has been removed from the caller's item set, so only the steep line is left.
    EXPECT_EQ(page.items.set.groups.size(), 1u);
}

TEST(AssemblePageStructure, ATableGivesItsCellTextsColumnByColumn)
{
    Page page;
    page.items.Add("table", Table({0, 500, 1000}, {1000, 1200, 1400}));
    page.lines = {MakeLine(100, 300, 1320, 40, u"c"), MakeLine(600, 800, 1120, 40, u"b"),
                  MakeLine(100, 300, 1120, 40, u"a"), MakeLine(600, 800, 1320, 40, u"d")};
    const std::list<ElementGroup>& groups = page.Assemble();
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(Kinds(groups.front()), (std::vector<std::string>{"table"}));
    const PageElement& table = groups.front().elements[0];
    // The outer index is the column and the inner one the row. Line c has x from 100 to 300 and
    // base 1320, so it goes to column 0, row 1.
    EXPECT_EQ(table.texts, (CellGrid<std::u16string>{{u"a", u"c"}, {u"b", u"d"}}));
    EXPECT_EQ(table.segmentMaps[1][1], (std::vector<int>{3}));
}

TEST(AssemblePageStructure, TheTuningBlockHoldsTheDefaultsAfterwards)
{
    Page page;
    // A value set beforehand has to survive, while untouched entries are filled in the caller's
    // own block.
    page.tuning.wrapSlack = 7.0;
    page.Assemble();
    EXPECT_EQ(page.tuning.firstGapFactor, 3.0);
    EXPECT_EQ(page.tuning.wrapSlack, 7.0);
    EXPECT_EQ(page.tuning.underlineMaxDistance, 4.5);
}

TEST(AssemblePageStructure, FlowingModeWritesTextGroupsOnTheLineGrid)
{
    Page page;
    page.tuning = ExportPageStructureParams(70.0, true);
    page.lines = {MakeLine(200, 800, 600, 40, u"text")};
    // The circle spans 1400 to 1600. The paragraph's descender is at 620, which leaves a gap of
    // 780, and the band's height of 200 is less than one spacing of 246.9.
    page.items.Add("circle", {500, 1500, 100});
    const std::list<ElementGroup>& groups = page.Assemble();
    // Blank lines down to the paragraph (top 520, spacing 246.9), the
    // paragraph, the gap down to the circle's band (3.2 spacings), blank lines
    // for the band's height, then the band itself.
    ASSERT_EQ(groups.size(), 5u);
    auto group = groups.begin();
    EXPECT_EQ((group++)->elements[0].texts[0][0], u"\n\n\n");
    EXPECT_EQ((group++)->elements[0].texts[0][0], u"text\n");
    EXPECT_EQ((group++)->elements[0].texts[0][0], u"\n\n\n");
    EXPECT_EQ((group++)->elements[0].texts[0][0], u"\n");
    EXPECT_EQ(Kinds(groups.back()), (std::vector<std::string>{"circle"}));
}

TEST(AssemblePageStructure, AFontSizeOfNothingFinishesWithBoundedText)
{
    // The line spacing is proportional to the font size, so it becomes zero or almost zero here,
    // and dividing a distance by it gives infinity or a huge number of blank lines.
    for (const double fontSize : {0.0, 1e-300}) {
        Page page;
        page.tuning = ExportPageStructureParams(fontSize, true);
        page.lines = {MakeLine(200, 800, 600, 40, u"one"), MakeLine(200, 800, 3000, 40, u"two")};
        page.items.Add("rectangle", Rectangle(0, 1000, 500, 2000));
        const std::list<ElementGroup>& groups = page.Assemble();
        std::size_t characters = 0;
        for (const ElementGroup& group : groups) {
            for (const PageElement& element : group.elements) {
                for (const auto& column : element.texts) {
                    for (const std::u16string& text : column) {
                        characters += text.size();
                    }
                }
            }
        }
        // On average a group may hold up to kMaxBlankLines characters; the extra 100 leaves room
        // for the two short words and their line feeds.
        EXPECT_LE(characters, groups.size() * static_cast<std::size_t>(kMaxBlankLines) + 100) << fontSize;
        EXPECT_FALSE(groups.empty()) << fontSize;
    }
}

}  // namespace
