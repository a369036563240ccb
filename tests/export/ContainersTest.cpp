/*
 * Checks how paragraphs become the text of table cells and shapes, and how drawing bands and
 * placed text groups are joined into one ordered list of groups. Cells drives FillContainerCells
 * on a single element, while ContainerPage runs BuildDrawingBands and then BuildContainers on a
 * whole page. Blank lines come from GapLineFeeds, which turns a vertical gap into a number of line
 * feeds. The groups and the placed bands must stay in step, one band per group in the same order,
 * and several tests compare both lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <list>
#include <vector>

#include "PageFixtures.h"
#include "export/BlankLines.h"
#include "export/Containers.h"
#include "export/TextItems.h"

namespace {

TEST(GapLineFeeds, HalfALineAddsNothingThenOneUpToTwoThenWholeLines)
{
    struct Case {
        double gap;
        double lineSpacing;
        int lineFeeds;
    };
    // A ratio of gap to spacing up to 0.5 gives 0, anything above that but below 2 gives 1, and
    // from 2 on the fraction is cut off: 299 / 100 = 2.99 gives 2. A spacing that is zero,
    // negative or NaN gives 0, as does a gap that is infinite or NaN. Huge finite ratios stop at
    // kMaxBlankLines.
    const std::vector<Case> cases{
        {40, 100, 0},   {50, 100, 0},   {51, 100, 1},   {120, 100, 1},  {199.9, 100, 1},
        {200, 100, 2},  {299, 100, 2},  {300, 100, 3},  {-500, 100, 0}, {100, 0, 0},
        {100, -1, 0},   {100, std::numeric_limits<double>::quiet_NaN(), 0},
        {100, std::numeric_limits<double>::infinity(), 0},
        {100, 1e-300, kMaxBlankLines},  {1e300, 100, kMaxBlankLines},
        {std::numeric_limits<double>::infinity(), 100, 0},
        {std::numeric_limits<double>::quiet_NaN(), 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GapLineFeeds(c.gap, c.lineSpacing), c.lineFeeds) << c.gap << " / " << c.lineSpacing;
    }
}

// Makes a paragraph of one line, where line is an index into the lines handed to the filler. With
// breakAfter 1 the line is followed by a line feed, with 0 by a space.
ParagraphRecord Paragraph(int line, double top, double height, int column, int row, std::uint8_t alignLeft,
                          std::uint8_t alignRight, std::uint8_t breakAfter = 1)
{
    ParagraphRecord paragraph;
    paragraph.lines = {line};
    paragraph.breakAfter = {breakAfter};
    paragraph.indent = {0};
    paragraph.top = top;
    paragraph.height = height;
    paragraph.cellColumn = column;
    paragraph.cellRow = row;
    paragraph.alignLeft = alignLeft;
    paragraph.alignRight = alignRight;
    return paragraph;
}

struct Cells {
    std::vector<TextLineItem> lines{MakeLine(0, 100, 0, 20, u"ab"), MakeLine(0, 100, 100, 20, u"cd")};
    // Deliberately different from the line indexes 0 and 1, so a segment map that held the index
    // and not the source would fail.
    std::vector<int> source{5, 6};
    std::vector<ParagraphRecord> paragraphs;
    PageElement element;

    // Set paragraphs before calling, because the bucket points into that vector. The returned
    // reference is to the member element and lives as long as this object. Passing -1 for both
    // counts fills a shape instead of a table.
    PageElement& Fill(int columns, int rows, double lineSpacing = 100)
    {
        std::vector<const ParagraphRecord*> bucket;
        for (const ParagraphRecord& paragraph : paragraphs) {
            bucket.push_back(&paragraph);
        }
        FillContainerCells(lines, source, bucket, lineSpacing, element, columns, rows);
        return element;
    }
};

TEST(FillContainerCells, ParagraphsOfACellAreSeparatedByTheirGap)
{
    struct Case {
        const char* name;
        double secondTop;
        std::u16string text;
        // Holds the source number of each line of text and a -1 for each line feed between them.
        std::vector<int> segmentMap;
        // Counts the line feeds too: "ab" takes 0 and 1, and with two line feeds "cd" starts at 4.
        // The gap in that case is 170 - 50 = 120, which adds one line feed to the one that ends
        // the first paragraph.
        int secondRunStart;
    };
    // The first paragraph ends at 50; the line spacing is 100.
    const std::vector<Case> cases{
        {"1.2 spacings", 170, u"ab\n\ncd", {5, -1, -1, 6}, 4},
        {"0.4 spacings", 90, u"ab\ncd", {5, -1, 6}, 3},
        {"2.5 spacings", 300, u"ab\n\n\ncd", {5, -1, -1, -1, 6}, 5},
        {"starting above the first one's bottom", 20, u"ab\ncd", {5, -1, 6}, 3},
    };
    for (const Case& c : cases) {
        Cells cells;
        cells.paragraphs = {Paragraph(0, 0, 50, 0, 0, 1, 0), Paragraph(1, c.secondTop, 50, 0, 0, 0, 1)};
        const PageElement& element = cells.Fill(1, 1);
        EXPECT_EQ(element.texts[0][0], c.text) << c.name;
        // There is one attribute per character, inserted line feeds included.
        EXPECT_EQ(element.attributes[0][0].size(), c.text.size()) << c.name;
        EXPECT_EQ(element.segmentMaps[0][0], c.segmentMap) << c.name;
        ASSERT_EQ(element.runs[0][0].size(), 2u) << c.name;
        EXPECT_EQ(element.runs[0][0][1].firstChar, c.secondRunStart) << c.name;
        // lastChar is inclusive, so the two characters of "cd" end one past their start.
        EXPECT_EQ(element.runs[0][0][1].lastChar, c.secondRunStart + 1) << c.name;
        // The first paragraph of the cell decides its alignment.
        EXPECT_EQ(element.alignments[0][0], 1) << c.name;
    }
}

TEST(FillContainerCells, ATableCellLosesItsLastCharacterAShapeOnlyAFinalLineFeed)
{
    struct Case {
        const char* name;
        int columns;
        // Decides the last character of the line, which is what the two kinds of container treat
        // differently: a table drops it whichever it is, while a shape keeps a space.
        std::uint8_t breakAfter;
        std::u16string text;
    };
    const std::vector<Case> cases{
        {"table, line feed", 1, 1, u"ab"},
        {"table, space", 1, 0, u"ab"},
        {"shape, line feed", -1, 1, u"ab"},
        {"shape, space", -1, 0, u"ab "},
    };
    for (const Case& c : cases) {
        Cells cells;
        cells.paragraphs = {Paragraph(0, 0, 50, 0, 0, 1, 0, c.breakAfter)};
        EXPECT_EQ(cells.Fill(c.columns, c.columns).texts[0][0], c.text) << c.name;
    }
}

TEST(FillContainerCells, AShapeJoinsItsParagraphsWithoutGapLines)
{
    Cells cells;
    // The gap is 900 - 50 = 850, or 8.5 spacings, yet only the first paragraph's own line feed may
    // separate the texts. The alignment of 2 comes from the first paragraph being aligned right
    // and not left.
    cells.paragraphs = {Paragraph(0, 0, 50, -1, -1, 0, 1), Paragraph(1, 900, 50, -1, -1, 1, 0)};
    const PageElement& element = cells.Fill(-1, -1);
    EXPECT_EQ(element.texts[0][0], u"ab\ncd");
    EXPECT_EQ(element.alignments[0][0], 2);
    EXPECT_EQ(element.runs[0][0][1].firstChar, 3);
}

TEST(FillContainerCells, TextWithoutAUsableCellLandsInTheFirstCell)
{
    Cells cells;
    // Column -1 and column 7 are both outside the 2 by 2 table, so both paragraphs fall back to
    // cell 0, 0 and are separated there by their gap like any others.
    cells.paragraphs = {Paragraph(0, 0, 50, -1, -1, 1, 0), Paragraph(1, 500, 50, 7, 0, 0, 1)};
    const PageElement& element = cells.Fill(2, 2);
    // 4.5 spacings below the first: its own line feed and four more.
    EXPECT_EQ(element.texts[0][0], u"ab\n\n\n\n\ncd");
    // A cell without paragraphs still exists, with empty text and alignment 0.
    EXPECT_EQ(element.texts[1][1], u"");
    EXPECT_EQ(element.alignments[1][1], 0);
}

TEST(FillContainerCells, CellsFillColumnByColumn)
{
    Cells cells;
    // Cells are addressed as [column][row]: the first paragraph goes to column 1, row 0 and the
    // second to column 0, row 1, so swapped indexes would show.
    cells.paragraphs = {Paragraph(0, 0, 50, 1, 0, 1, 0), Paragraph(1, 0, 50, 0, 1, 0, 1)};
    const PageElement& element = cells.Fill(2, 2);
    EXPECT_EQ(element.texts[1][0], u"ab");
    EXPECT_EQ(element.texts[0][1], u"cd");
    EXPECT_EQ(element.alignments[1][0], 1);
    EXPECT_EQ(element.alignments[0][1], 2);
    // Character positions start again at 0 in each cell.
    EXPECT_EQ(element.runs[0][1][0].firstChar, 0);
}

// A page whose drawing bands come from the items, with placed text groups.
struct ContainerPage {
    PageItems items;
    SortedLines lines;
    std::vector<ParagraphRecord> freeParagraphs;
    std::vector<ParagraphRecord> shapeParagraphs;
    std::list<ElementGroup> groups;
    std::vector<LayoutBand> placed;

    // Adds a group and its band together, which keeps the two lists in step before Build merges in
    // the drawing bands. Call it in order from top to bottom.
    void PlaceTextGroup(double top, double bottom)
    {
        ElementGroup group;
        group.top = top;
        group.bottom = bottom;
        group.elements.push_back(PageElement{});
        group.elements.back().kind = "text";
        groups.push_back(group);
        LayoutBand band;
        band.top = top;
        band.bottom = bottom;
        placed.push_back(band);
    }

    // The drawing bands are computed from the items first, then BuildContainers inserts their
    // groups into groups and their bands into placed.
    void Build(bool positionedText = true, double lineSpacing = 100)
    {
        const std::vector<LayoutBand> bands = BuildDrawingBands(items.set, {}, items.params, items.slotOfItem);
        BuildContainers(groups, {}, items.slotOfItem, items.params, placed,
                        PageParagraphs{freeParagraphs, shapeParagraphs, lines}, bands, lineSpacing, positionedText);
    }

    std::vector<double> GroupTops() const
    {
        std::vector<double> tops;
        for (const ElementGroup& group : groups) {
            tops.push_back(group.top);
        }
        return tops;
    }

    std::vector<double> PlacedTops() const
    {
        std::vector<double> tops;
        for (const LayoutBand& band : placed) {
            tops.push_back(band.top);
        }
        return tops;
    }
};

TEST(BuildContainers, BandGroupsGoAmongThePlacedGroupsByTopInStepWithTheirBands)
{
    ContainerPage page;
    page.PlaceTextGroup(100, 200);
    page.PlaceTextGroup(500, 600);
    page.items.Add("line", {0, 0, 100, 50});
    page.items.Add("line", {0, 300, 100, 400});
    page.items.Add("line", {0, 500, 100, 800});  // same top as a placed group: goes before it
    page.Build();
    EXPECT_EQ(page.GroupTops(), (std::vector<double>{0, 100, 300, 500, 500}));
    EXPECT_EQ(page.PlacedTops(), page.GroupTops());
    // Index 3 is the first of the two groups at top 500. Its bottom of 800 shows that it is the
    // one from the drawing band, since the placed group ends at 600.
    const ElementGroup& band = *std::next(page.groups.begin(), 3);
    EXPECT_EQ(band.isBand, 1);
    EXPECT_EQ(band.bottom, 800.0);
    EXPECT_EQ(page.placed[3].bottom, 800.0);
}

TEST(BuildContainers, ItemElementsCarryTheirCellsAndBandParagraphsFollowThem)
{
    ContainerPage page;
    // Add returns a const reference, so the cast lets the test set colour and pen size before
    // Build copies them to the element.
    InkGroup& table = const_cast<InkGroup&>(page.items.Add("table", Table({0, 100, 200, 300}, {0, 50, 100})));
    table.colour = 0x00ff00;
    table.penSize = 3.0f;
    page.items.Add("rectangle", Rectangle(400, 0, 500, 100));
    page.items.Add("arrow", {600, 0, 650, 0, 700, 0, 690, -5, 690, 5, 1});
    page.items.Add("table", {4, 3, 0, 100});  // counts beyond its vector: one cell
    page.lines.freeLines = {MakeLine(800, 900, 40, 20, u"side")};
    page.lines.freeLineSource = {0};
    page.freeParagraphs = {Paragraph(0, 10, 40, -1, -1, 1, 0)};
    page.Build();

    // The damaged table has no box, so it sorts into a band of its own at the end.
    ASSERT_EQ(page.groups.size(), 2u);
    const std::vector<PageElement>& elements = page.groups.front().elements;
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[0].kind, "table");
    EXPECT_EQ(elements[0].colour, 0x00ff00);
    EXPECT_EQ(elements[0].penSize, 3.0f);
    EXPECT_EQ(elements[0].params, page.items.params[0]);
    // Four column lines enclose three columns and three row lines enclose two rows, so the last
    // cell is 2, 1.
    EXPECT_EQ(elements[0].texts.size(), 3u);
    EXPECT_EQ(elements[0].texts[0].size(), 2u);
    EXPECT_TRUE(elements[0].HasCell(2, 1));
    EXPECT_TRUE(elements[1].HasCell(0, 0));
    EXPECT_FALSE(elements[1].HasCell(1, 0));
    EXPECT_EQ(elements[1].texts[0][0], u"");
    EXPECT_EQ(elements[1].alignments[0][0], 0);
    // An arrow encloses nothing and gets no cells at all, unlike the rectangle, which has one
    // empty cell.
    EXPECT_TRUE(elements[2].texts.empty());
    EXPECT_EQ(elements[3].kind, "text_area");
    // Free text keeps its final line feed, which a table cell or shape would lose.
    EXPECT_EQ(elements[3].texts[0][0], u"side\n");
    EXPECT_EQ(elements[3].params[0], 800.0);
    const PageElement& damaged = page.groups.back().elements.at(0);
    EXPECT_TRUE(damaged.HasCell(0, 0));
    EXPECT_FALSE(damaged.HasCell(1, 0));
}

TEST(BuildContainers, FlowingModeFillsGapsBetweenGroupsWithBlankLines)
{
    ContainerPage page;
    page.PlaceTextGroup(0, 100);
    page.PlaceTextGroup(440, 500);  // 3.4 spacings below
    page.PlaceTextGroup(500, 600);  // touching
    page.Build(false);
    ASSERT_EQ(page.groups.size(), 4u);
    const ElementGroup& gap = *std::next(page.groups.begin());
    // The filler group has no position of its own, marked by a top of -1. The gap is 440 - 100 =
    // 340, so 3.4 spacings give three line feeds.
    EXPECT_EQ(gap.top, -1.0);
    EXPECT_EQ(gap.isBand, 0);
    ASSERT_EQ(gap.elements.size(), 1u);
    EXPECT_EQ(gap.elements[0].kind, "text");
    EXPECT_EQ(gap.elements[0].texts[0][0], u"\n\n\n");
    EXPECT_EQ(gap.elements[0].segmentMaps[0][0], (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(gap.elements[0].alignments[0][0], 1);
    EXPECT_TRUE(gap.elements[0].runs[0][0].empty());
    // The filler also gets a band in placed, with top 100, the bottom of the group above it, so
    // the lists stay in step although the tops differ. The touching groups at 500 get no filler.
    EXPECT_EQ(page.PlacedTops(), (std::vector<double>{0, 100, 440, 500}));

    // With positioned text the same gap of 340 adds nothing, and only the two placed groups
    // remain.
    ContainerPage positioned;
    positioned.PlaceTextGroup(0, 100);
    positioned.PlaceTextGroup(440, 500);
    positioned.Build(true);
    EXPECT_EQ(positioned.groups.size(), 2u);
}

}  // namespace
