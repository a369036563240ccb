/*
 * Checks the steps that turn page items into bands and paragraphs into text elements. Drawing
 * items are boxed and merged into bands where their vertical ranges meet. Paragraphs clear enough
 * of the bands become groups with a text element, and the rest stay in the paragraph list. The
 * last tests take the joining of lines on its own, where one string is built together with its
 * attributes, segment numbers and format runs. The helpers fix most of the input, so a case states
 * only what it varies.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <vector>

#include "PageFixtures.h"
#include "export/TextItems.h"

namespace {

struct Box {
    double left, top, right, bottom;
};

struct BandView {
    double top, bottom, left, right;
    std::vector<int> items;

    // Comparing doubles exactly works here because the expected edges are copied from the input
    // boxes, not computed.
    friend bool operator==(const BandView&, const BandView&) = default;
};

// GoogleTest prints a failed comparison through this operator; without it a band would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const BandView& band)
{
    out << "(" << band.top << ".." << band.bottom << ", x " << band.left << ".." << band.right << ", items";
    for (const int item : band.items) {
        out << " " << item;
    }
    return out << ")";
}

std::vector<BandView> BandsOf(const std::vector<Box>& boxes)
{
    PageItems items;
    for (const Box& box : boxes) {
        items.Add("rectangle", Rectangle(box.left, box.top, box.right, box.bottom));
    }
    std::vector<BandView> views;
    for (const LayoutBand& band : BuildDrawingBands(items.set, {}, items.params, items.slotOfItem)) {
        BandView view{band.top, band.bottom, band.left, band.right, {}};
        for (const InkGroupPosition& item : band.items) {
            // The band holds positions in items.set. Copying out the index gives a view that can
            // be compared with literals and that outlives items.
            view.items.push_back(item->index);
        }
        // For bands made of drawing items alone, the drawing edges equal the band's own.
        EXPECT_EQ(band.drawingTop, band.top);
        EXPECT_EQ(band.drawingRight, band.right);
        EXPECT_EQ(band.kind, 'O');
        views.push_back(view);
    }
    return views;
}

TEST(DrawingBands, ItemsOverlappingOrTouchingShareABand)
{
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<BandView> bands;
    };
    // A box lists left, top, right, bottom, but a band lists top, bottom, left, right and then its
    // items. Items stand in the order of merging, not of position. When item 3 spans three bands
    // from above, item 0 of the first band is followed by the items of the joined bands, last band
    // first, and then by item 3. An item that starts in one band and reaches just one more goes
    // before that band's items: 0, 2, 1.
    const std::vector<Case> cases{
        {"no items", {}, {}},
        {"touching items", {{0, 0, 100, 100}, {0, 100, 50, 200}}, {{0, 200, 0, 100, {0, 1}}}},
        {"apart", {{0, 0, 100, 100}, {0, 200, 50, 300}}, {{0, 100, 0, 100, {0}}, {200, 300, 0, 50, {1}}}},
        {"above every band", {{0, 200, 100, 300}, {0, 0, 50, 100}}, {{0, 100, 0, 50, {1}}, {200, 300, 0, 100, {0}}}},
        {"reaching into the next band from above", {{0, 200, 100, 300}, {-20, 150, 50, 250}},
         {{150, 300, -20, 100, {0, 1}}}},
        {"over three bands from above",
         {{0, 100, 10, 150}, {0, 200, 20, 250}, {0, 300, 30, 350}, {5, 50, 15, 400}},
         {{50, 400, 0, 30, {0, 2, 1, 3}}}},
        {"inside the band above", {{0, 0, 100, 300}, {0, 500, 100, 600}, {-5, 100, 200, 200}},
         {{0, 300, -5, 200, {0, 2}}, {500, 600, 0, 100, {1}}}},
        {"from the band above into the gap", {{0, 0, 100, 300}, {0, 500, 100, 600}, {0, 100, 100, 400}},
         {{0, 400, 0, 100, {0, 2}}, {500, 600, 0, 100, {1}}}},
        // The band below joins; its own edges are not taken over.
        {"from the band above into the next", {{0, 0, 100, 300}, {-500, 500, 900, 600}, {20, 100, 120, 550}},
         {{0, 600, 0, 120, {0, 2, 1}}}},
        // Only the right edges of the merged bands count; the band that ends
        // below the item stays apart.
        {"from the band above over two more",
         {{0, 0, 100, 300}, {-500, 500, 900, 600}, {0, 700, 100, 800}, {0, 900, 100, 1000}, {20, 100, 120, 850}},
         {{0, 850, 0, 900, {0, 2, 1, 4}}, {900, 1000, 0, 100, {3}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandsOf(c.boxes), c.bands) << c.name;
    }
}

TEST(DrawingBands, BoxesByKind)
{
    PageItems items;
    // A quarter of a circle of radius 100 around (1000, 500).
    items.Add("arc", {1000, 500, 100, 100, 0, 0, 1.5707963267948966});
    items.Add("circle", {0, 0, 10});
    items.Add("table", Table({0, 50, 90}, {5, 70}));
    items.Add("table", {3, 2, 0, 50});  // counts beyond its vector: no box
    items.Add("text", {1, 2, 3, 4});
    struct Expected {
        double left, right, top, bottom;
    };
    // An item without a box gets edges turned inside out, the largest double as left and top and
    // its negative as right and bottom. A minimum or maximum taken over several boxes is then not
    // changed by it.
    const std::vector<Expected> expected{
        {1000, 1100, 500, 600}, {-10, 10, -10, 10}, {0, 90, 5, 70}, {1.7976931348623157e308, -1.7976931348623157e308,
                                                                      1.7976931348623157e308, -1.7976931348623157e308}};
    auto item = items.set.groups.begin();
    for (std::size_t k = 0; k < expected.size(); ++k, ++item) {
        const ItemBox box = ComputeItemBox(*item, items.params[k], {});
        EXPECT_NEAR(box.left, expected[k].left, 1e-9) << k;
        EXPECT_NEAR(box.right, expected[k].right, 1e-9) << k;
        EXPECT_NEAR(box.top, expected[k].top, 1e-9) << k;
        EXPECT_NEAR(box.bottom, expected[k].bottom, 1e-9) << k;
    }
    // The loop ends after four items, so the iterator now stands on the text, which gets no box
    // although it has four params.
    EXPECT_EQ(ComputeItemBox(*item, items.params.back(), {}).left, 1.7976931348623157e308);
}

ParagraphRecord Paragraph(double top, double height, std::vector<int> lines = {0})
{
    ParagraphRecord paragraph;
    paragraph.top = top;
    paragraph.height = height;
    paragraph.meanLeft = 100;
    paragraph.meanRight = 600;
    paragraph.alignLeft = 0;
    paragraph.alignRight = 1;
    // The size has to be read here, before lines is moved away below.
    paragraph.breakAfter.assign(lines.size(), 1);
    paragraph.indent.assign(lines.size(), 0);
    paragraph.lines = std::move(lines);
    return paragraph;
}

LayoutBand Band(double top, double bottom)
{
    LayoutBand band;
    band.top = top;
    band.bottom = bottom;
    return band;
}

struct Placement {
    std::list<ElementGroup> groups;
    std::vector<LayoutBand> placedBands;
    std::vector<ParagraphRecord> left;
};

Placement Place(std::vector<ParagraphRecord> paragraphs, const std::vector<LayoutBand>& bands, bool positioned = true)
{
    Placement placement;
    const std::vector<TextLineItem> lines{MakeLine(100, 600, 100, 20, u"ab")};
    PlaceFreeParagraphs(placement.groups, placement.placedBands, paragraphs, lines, {4}, bands, positioned);
    // The call takes placed paragraphs out of the vector, so it is handed over only now, holding
    // those left behind.
    placement.left = std::move(paragraphs);
    return placement;
}

TEST(PlaceFreeParagraphs, WithoutBandsEveryParagraphWithHeightIsPlaced)
{
    // The middle paragraph has no height and stays behind; the other two are placed in their
    // order.
    const Placement placement = Place({Paragraph(0, 50), Paragraph(100, 0), Paragraph(200, 50)}, {});
    ASSERT_EQ(placement.groups.size(), 2u);
    ASSERT_EQ(placement.left.size(), 1u);
    EXPECT_EQ(placement.left[0].top, 100.0);
    const ElementGroup& group = placement.groups.front();
    EXPECT_EQ(group.top, 0.0);
    EXPECT_EQ(group.bottom, 50.0);
    EXPECT_EQ(group.left, 100.0);
    EXPECT_EQ(group.right, 600.0);
    EXPECT_EQ(group.isBand, 0);
    ASSERT_EQ(group.elements.size(), 1u);
    EXPECT_EQ(group.elements[0].kind, "text_area");
    // 2 is the alignment that follows from alignLeft 0 and alignRight 1 in the helper.
    EXPECT_EQ(group.elements[0].alignments[0][0], 2);
    EXPECT_EQ(group.elements[0].texts[0][0], u"ab\n");
    // A placed paragraph also yields a band of its own, marked T where drawing bands carry O.
    ASSERT_EQ(placement.placedBands.size(), 2u);
    EXPECT_EQ(placement.placedBands[1].top, 200.0);
    EXPECT_EQ(placement.placedBands[1].kind, 'T');
}

TEST(PlaceFreeParagraphs, AParagraphMoreThan85PerCentClearOfTheBandsIsPlaced)
{
    struct Case {
        const char* name;
        double top;
        bool placed;
        double freeTop, freeBottom;
    };
    // Paragraphs are 100 high and the bands cover 0..100 and 400..500. At 90 the paragraph runs to
    // 190, overlaps by 10 and keeps 100..190 free. At 85 exactly 85 per cent is clear, which is
    // not more than the limit. At 10 just the part from 100 to 110 is clear. At 310 the lower 10
    // are covered, leaving 310..400.
    const std::vector<Case> cases{
        {"10 per cent overlap", 90, true, 100, 190},
        {"exactly 15 per cent", 85, false, 0, 0},
        {"inside the band", 10, false, 0, 0},
        {"reaching 10 per cent into the next band", 310, true, 310, 400},
    };
    for (const Case& c : cases) {
        const Placement placement = Place({Paragraph(c.top, 100)}, {Band(0, 100), Band(400, 500)});
        ASSERT_EQ(placement.groups.size(), c.placed ? 1u : 0u) << c.name;
        // A paragraph that stays behind has no placed band to look at, so indexing is done for
        // placed ones alone.
        if (c.placed) {
            EXPECT_EQ(placement.placedBands[0].top, c.freeTop) << c.name;
            EXPECT_EQ(placement.placedBands[0].bottom, c.freeBottom) << c.name;
        }
    }
}

TEST(PlaceFreeParagraphs, FlowingModeFixesOnlyTheAlignedEdges)
{
    const Placement placement = Place({Paragraph(0, 50)}, {}, false);
    const ElementGroup& group = placement.groups.front();
    EXPECT_EQ(group.elements[0].kind, "text");
    // -1 marks an edge left open: the paragraph is aligned on the right, so 600 is fixed and the
    // left is not. The element's corners stay at zero as well.
    EXPECT_EQ(group.left, -1.0);
    EXPECT_EQ(group.right, 600.0);
    EXPECT_EQ(group.elements[0].params, std::vector<double>(8, 0.0));
}

TEST(AppendParagraphText, LinesWithTabsLineFeedsAndSpaces)
{
    std::vector<TextLineItem> lines{MakeLine(100, 300, 100, 20, u"l1"), MakeLine(120, 400, 150, 20, u"l2"),
                                    MakeLine(100, 350, 200, 20, u"l3")};
    // The second line gets two runs, split between its two characters, to show how run positions
    // move when lines are joined. It is also indented and has no break after it, so a tab opens it
    // and a space joins it to the third line.
    lines[1].runs = {FormatRun{1, 1.0f, 0, 0}, FormatRun{2, 1.0f, 1, 1}};
    ParagraphRecord paragraph = Paragraph(0, 0, {0, 1, 2});
    paragraph.indent = {0, 1, 0};
    paragraph.breakAfter = {1, 0, 1};
    PageElement element;
    element.params.assign(8, 0.0);
    AppendParagraphText(element, paragraph, lines, {17, 18, 19}, "text_area");

    EXPECT_EQ(element.texts[0][0], u"l1\n\tl2 l3\n");
    // Attributes match the text character for character; line feeds and the tab stand in them as
    // themselves.
    EXPECT_EQ(element.attributes[0][0], std::string("  \n\t   ") + "  \n");
    // Each line is one segment, numbered from the list passed in. Separators get negative numbers:
    // -1 for a line feed, -2 for a tab and -3 for a joining space.
    EXPECT_EQ(element.segmentMaps[0][0], (std::vector<int>{17, -1, -2, 18, -3, 19, -1}));
    // Run ends are inclusive and count in the joined text. The second line starts at 4, after l1,
    // a line feed and the tab, so its runs 0..0 and 1..1 become 4..4 and 5..5, and the first is
    // drawn back to 3 to cover the tab. The line feeds at 2 and 9 and the space at 6 belong to no
    // run.
    EXPECT_EQ(element.runs[0][0],
              (std::vector<FormatRun>{{0x112233, 2.0f, 0, 1}, {1, 1.0f, 3, 4}, {2, 1.0f, 5, 5}, {0x112233, 2.0f, 7, 8}}));
    // Corners: left-top, right-top, right-bottom, left-bottom over the lines'
    // ascender (base - 40) and descender (base + 10) lines.
    EXPECT_EQ(element.params, (std::vector<double>{100, 60, 400, 60, 400, 210, 100, 210}));

    // A second call appends, counting runs from its own start.
    AppendParagraphText(element, Paragraph(0, 0, {0}), lines, {17, 18, 19}, "text");
    EXPECT_EQ(element.texts[0][0], u"l1\n\tl2 l3\nl1\n");
    // In the whole string this run would be 10..11, but it is stored as 0..1, so reading it needs
    // the place where the second call's text began.
    EXPECT_EQ(element.runs[0][0].back(), (FormatRun{0x112233, 2.0f, 0, 1}));
}

TEST(AppendParagraphText, AWildIndentIsCappedAndALineWithoutRunsAddsNone)
{
    std::vector<TextLineItem> lines{MakeLine(0, 10, 0, 5, u"x")};
    lines[0].runs.clear();
    ParagraphRecord paragraph = Paragraph(0, 0, {0});
    // The largest int would ask for over two thousand million tabs, so the count is capped. The 2
    // added in the check below are the letter and the line feed.
    paragraph.indent = {2147483647};
    PageElement element;
    AppendParagraphText(element, paragraph, lines, {0}, "text");
    EXPECT_EQ(element.texts[0][0].size(), static_cast<std::size_t>(kMaxIndentTabs) + 2);
    // The paragraph's run list exists but is empty; the tabs in front do not start a run.
    EXPECT_TRUE(element.runs[0][0].empty());
}

}  // namespace
