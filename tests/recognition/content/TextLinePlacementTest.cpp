/*
 * Checks how text lines are grouped into blocks and given drawing positions. Each test builds a
 * Page from left, right and centre y values, hands its pointer list to SegmentSequenceDP or
 * TextLinePlacementRange, and reads the results back from the layout boxes. Sorting reorders the
 * pointers in place while the boxes stay put, so expected places are listed in the order the lines
 * were given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "recognition/content/ContentTextLine.h"
#include "recognition/content/LayoutTextLine.h"
#include "recognition/content/TextLinePlacement.h"

namespace {

struct Written {
    double left;
    double right;
    double centreY;
};

// Text lines with their layout boxes; deques keep the addresses stable.
struct Page {
    std::deque<ContentTextLine> lines;
    std::deque<LayoutTextLine> boxes;
    std::vector<LayoutTextLine*> order;

    // Base and mean lie 10 to either side of the centre, so their midpoint is centreY. `order`
    // points into `boxes`, so a copied Page would still point at the original's boxes.
    explicit Page(const std::vector<Written>& written)
    {
        for (const Written& w : written) {
            ContentTextLine& line = lines.emplace_back();
            line.leftX = w.left;
            line.rightX = w.right;
            line.base = w.centreY + 10.0;
            line.mean = w.centreY - 10.0;
            line.text.assign(1, u'x');
            order.push_back(&boxes.emplace_back(line));
        }
    }
};

struct Placed {
    double x;
    double y;
    bool centred;
};

// Compares in the order of writing, not in page.order, which may have been sorted. A size mismatch
// ends only this function, so the caller's loop goes on to its other cases.
void ExpectPlaced(const Page& page, const std::vector<Placed>& expected, const char* name)
{
    ASSERT_EQ(page.boxes.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(page.boxes[i].x, expected[i].x, 1e-9) << name << " line " << i;
        EXPECT_NEAR(page.boxes[i].y, expected[i].y, 1e-9) << name << " line " << i;
        EXPECT_EQ(page.boxes[i].centred != 0, expected[i].centred) << name << " line " << i;
    }
}

// Unit 60: the segmentation's price per block and fitting unit is 20.
constexpr double kUnit = 60.0;

TEST(SegmentSequenceDP, PlacesBlocksOnTheirFittedSpacing)
{
    struct Case {
        const char* name;
        std::vector<Written> written;
        std::vector<Placed> expected;
    };
    // In the second case the centres 100, 161 and 219 give a slope of (219 - 100) / 2 = 59.5 about
    // the mean 160, hence 100.5, 160 and 219.5. The indented first line keeps its x but still
    // counts in the mean left x: (170 + 100 + 100) / 3 = 370 / 3.
    const Case cases[] = {
        {"one line stays, drawn from its left end", {{130.0, 400.0, 95.0}}, {{130.0, 95.0, false}}},
        {"left-aligned near the left edge",
         {{100.0, 900.0, 100.0}, {100.0, 880.0, 161.0}, {100.0, 500.0, 219.0}},
         {{100.0, 100.5, false}, {100.0, 160.0, false}, {100.0, 219.5, false}}},
        {"an indented first line keeps its own left x",
         {{170.0, 900.0, 100.0}, {100.0, 900.0, 160.0}, {100.0, 500.0, 220.0}},
         {{170.0, 100.0, false}, {370.0 / 3.0, 160.0, false}, {370.0 / 3.0, 220.0, false}}},
        {"centred far from the left edge",
         {{600.0, 1400.0, 100.0}, {700.0, 1300.0, 160.0}, {650.0, 1350.0, 220.0}},
         {{1000.0, 100.0, true}, {1000.0, 160.0, true}, {1000.0, 220.0, true}}},
        {"two blocks far apart",
         {{100.0, 900.0, 100.0}, {100.0, 900.0, 160.0}, {100.0, 900.0, 2000.0}, {100.0, 900.0, 2060.0}},
         {{100.0, 100.0, false}, {100.0, 160.0, false}, {100.0, 2000.0, false}, {100.0, 2060.0, false}}},
    };
    for (const Case& c : cases) {
        Page page(c.written);
        // Constructing the segmentation already writes x, y and centred into the boxes.
        const SegmentSequenceDP segmentation(page.order, kUnit);
        ExpectPlaced(page, c.expected, c.name);
    }
}

TEST(SegmentSequenceDP, TwoGroupsFarApartMakeTwoBlocks)
{
    Page page({{100.0, 900.0, 2000.0}, {100.0, 900.0, 100.0}, {100.0, 900.0, 2060.0}, {100.0, 900.0, 160.0}});
    const SegmentSequenceDP segmentation(page.order, kUnit);
    // Entry i is the last line of the block starting at line i, counted after sorting: 0 leads to
    // 1, the next block runs from 2 to 3, and -1 marks the end.
    EXPECT_EQ(segmentation.Next(), (std::vector<int>{1, 1, 3, 3, -1}));
    // Sorted by centre y in place.
    EXPECT_EQ(page.order, (std::vector<LayoutTextLine*>{&page.boxes[1], &page.boxes[3], &page.boxes[0], &page.boxes[2]}));
}

TEST(SegmentSequenceDP, NoLinesPlaceNothing)
{
    std::vector<LayoutTextLine*> none;
    const SegmentSequenceDP segmentation(none, kUnit);
    EXPECT_EQ(segmentation.Best(), (std::vector<double>{0.0}));
    EXPECT_EQ(segmentation.Next(), (std::vector<int>{-1}));
}

TEST(SegmentSequenceDP, AUnitOfZeroGivesFinitePlaces)
{
    // Equal centres fit a spacing of zero, on top of the unit of zero; isfinite rejects both
    // infinity and NaN.
    Page page({{100.0, 900.0, 100.0}, {100.0, 900.0, 100.0}, {120.0, 900.0, 100.0}});
    const SegmentSequenceDP segmentation(page.order, 0.0);
    for (const LayoutTextLine& box : page.boxes) {
        EXPECT_TRUE(std::isfinite(box.x) && std::isfinite(box.y));
    }
    for (const double cost : segmentation.Best()) {
        EXPECT_TRUE(std::isfinite(cost));
    }
}

TEST(TextLinePlacementRange, FitAlignmentYieldsTheBlocksGeometry)
{
    Page page({{170.0, 900.0, 100.0}, {100.0, 880.0, 160.0}, {100.0, 500.0, 220.0}});
    const BlockAlignmentFit fit = TextLinePlacementRange(page.order).FitAlignment(20.0);
    EXPECT_NEAR(fit.meanLeftX, 370.0 / 3.0, 1e-9);
    // The short last line is left out of the right edge: (900 + 880) / 2 = 890.
    EXPECT_NEAR(fit.meanRightX, 890.0, 1e-9);
    EXPECT_NEAR(fit.firstLineY, 100.0, 1e-9);
    EXPECT_NEAR(fit.spacing, 60.0, 1e-9);
    EXPECT_TRUE(fit.firstLineIndented);
    EXPECT_FALSE(fit.centred);
    // Spacing part 3 × (0.00625 × 60² + (400 / 70)²), left part 2 × (70 / 3)² / 15.
    const double k = 400.0 / 70.0;
    // The left part counts the two unindented lines, each 70 / 3 from the mean left x. In all
    // about 165.46 + 72.59 = 238.05.
    EXPECT_NEAR(fit.cost, 3.0 * (22.5 + k * k) + 2.0 * (70.0 / 3.0) * (70.0 / 3.0) / 15.0, 1e-9);

    Page single({{100.0, 200.0, 50.0}});
    EXPECT_EQ(TextLinePlacementRange(single.order).FitAlignment(20.0).cost, 0.0);
}

TEST(TextLinePlacementRange, CentreInCellStacksOrRefusesToMove)
{
    struct Case {
        const char* name;
        std::vector<Written> written;
        std::vector<Placed> expected;
    };
    const Point2d centre{500.0, 300.0};
    const Case cases[] = {
        {"one line on the centre", {{100.0, 200.0, 50.0}}, {{500.0, 300.0, true}}},
        {"two lines stacked about the centre",
         {{100.0, 200.0, 50.0}, {100.0, 200.0, 110.0}},
         {{500.0, 270.0, true}, {500.0, 330.0, true}}},
        // 2 × 20² × 2 = 1600 is reached: centres 300 apart cost 2 × 150² / 15 = 3000 alone.
        {"two lines that fit too badly stay",
         {{100.0, 200.0, 50.0}, {400.0, 500.0, 110.0}},
         {{100.0, 50.0, false}, {400.0, 110.0, false}}},
    };
    for (const Case& c : cases) {
        Page page(c.written);
        TextLinePlacementRange(page.order).CentreInCell(centre, 20.0);
        ExpectPlaced(page, c.expected, c.name);
    }
}

TEST(TextLinePlacementRange, SortIsStableForEqualCentres)
{
    Page page({{1.0, 2.0, 50.0}, {3.0, 4.0, 10.0}, {5.0, 6.0, 50.0}, {7.0, 8.0, 10.0}});
    TextLinePlacementRange(page.order).SortByCentreY();
    EXPECT_EQ(page.order, (std::vector<LayoutTextLine*>{&page.boxes[1], &page.boxes[3], &page.boxes[0], &page.boxes[2]}));
}

}  // namespace
