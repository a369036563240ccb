/*
 * Checks how MergeParagraphsIntoBands fits paragraphs into the drawing bands of a page: widening a
 * band, joining several, or opening a new text band. Page builds a fixed set of bands, adds
 * paragraphs from their top and bottom, runs the merge and turns the result into BandView values.
 * Those hold indexes in place of list iterators and paragraph pointers, so whole pages can be
 * compared and printed. A Page is good for one merge, since its bands keep pointers into its own
 * paragraph vector.
 */
#include <gtest/gtest.h>

#include <list>
#include <ostream>
#include <vector>

#include "export/BandMerge.h"

namespace {

struct BandView {
    double top, bottom, left, right;
    // Compared element by element, so the order in which the merge lists the items is part of each
    // expectation.
    std::vector<int> items;
    // Paragraphs by their position in the free paragraphs.
    std::vector<int> paragraphs;
    char kind;

    friend bool operator==(const BandView&, const BandView&) = default;
};

// gtest finds this operator by argument-dependent lookup and uses it to print the bands of a
// failed comparison in readable form.
std::ostream& operator<<(std::ostream& out, const BandView& band)
{
    out << band.kind << "(" << band.top << ".." << band.bottom << ", x " << band.left << ".." << band.right
        << ", items";
    for (const int item : band.items) {
        out << " " << item;
    }
    out << ", paragraphs";
    for (const int paragraph : band.paragraphs) {
        out << " " << paragraph;
    }
    return out << ")";
}

struct Extent {
    double top, bottom;
};

// Four drawing bands, item k in band k: 100..200 at x 0..100, 300..400 at
// x 200..300, 500..600 at x 400..500, 700..800 at x 600..700. Each paragraph
// spans x -10..50.
struct Page {
    std::list<InkGroup> items;
    std::vector<LayoutBand> bands;
    std::vector<ParagraphRecord> paragraphs;

    explicit Page(bool withBands = true)
    {
        for (int k = 0; withBands && k < 4; ++k) {
            InkGroup item;
            item.index = k;
            items.push_back(item);
            LayoutBand band;
            band.top = 100 + 200 * k;
            band.bottom = band.top + 100;
            band.left = 200 * k;
            band.right = band.left + 100;
            // A list keeps its iterators valid while later items are pushed, so the band can take
            // the iterator of the item just added.
            band.items = {std::prev(items.cend())};
            bands.push_back(band);
        }
    }

    std::vector<BandView> Merge(const std::vector<Extent>& extents)
    {
        for (const Extent& extent : extents) {
            ParagraphRecord paragraph;
            paragraph.top = extent.top;
            paragraph.height = extent.bottom - extent.top;
            paragraph.meanLeft = -10;
            paragraph.maxWidth = 60;
            paragraphs.push_back(paragraph);
        }
        // Runs after the loop has added all records: a later push_back could move the vector and
        // leave the pointers in band.paragraphs dangling.
        MergeParagraphsIntoBands(paragraphs, bands);
        std::vector<BandView> views;
        for (const LayoutBand& band : bands) {
            BandView view{band.top, band.bottom, band.left, band.right, {}, {}, band.kind};
            for (const InkGroupPosition& item : band.items) {
                view.items.push_back(item->index);
            }
            for (const ParagraphRecord* paragraph : band.paragraphs) {
                // The distance from the start of the vector is the index, which holds only because
                // the bands point into this same vector.
                view.paragraphs.push_back(static_cast<int>(paragraph - paragraphs.data()));
            }
            views.push_back(view);
        }
        return views;
    }
};

// The starting bands as they come out when no paragraph touches them. 'O' is expected for bands
// with items, 'T' for a band opened by a paragraph alone.
const BandView kB0{100, 200, 0, 100, {0}, {}, 'O'};
const BandView kB1{300, 400, 200, 300, {1}, {}, 'O'};
const BandView kB2{500, 600, 400, 500, {2}, {}, 'O'};
const BandView kB3{700, 800, 600, 700, {3}, {}, 'O'};

TEST(MergeParagraphsIntoBands, OneParagraphByCase)
{
    struct Case {
        const char* name;
        Extent paragraph;
        std::vector<BandView> bands;
    };
    // Case A2 traced: 750..850 starts inside band 3 (700..800), so the bottom grows to 850 and the
    // left to -10, while the right stays 700 because the paragraph ends at 50. In B4 the items
    // come as 0, 2, 1.
    const std::vector<Case> cases{
        {"A1 below every band", {900, 950}, {kB0, kB1, kB2, kB3, {900, 950, -10, 50, {}, {0}, 'T'}}},
        {"A2 from the last band down", {750, 850}, {kB0, kB1, kB2, {700, 850, -10, 700, {3}, {0}, 'O'}}},
        {"B1 inside a band", {150, 180}, {{100, 200, -10, 100, {0}, {0}, 'O'}, kB1, kB2, kB3}},
        {"B2 into the gap", {150, 250}, {{100, 250, -10, 100, {0}, {0}, 'O'}, kB1, kB2, kB3}},
        // next's edges are not taken over.
        {"B3 bottom on next's top", {150, 300}, {{100, 400, -10, 100, {0, 1}, {0}, 'O'}, kB2, kB3}},
        {"B top on prev's bottom", {200, 250}, {{100, 250, -10, 100, {0}, {0}, 'O'}, kB1, kB2, kB3}},
        {"B4 over three bands into the first", {200, 650}, {{100, 650, -10, 500, {0, 2, 1}, {0}, 'O'}, kB3}},
        {"C1 between two bands", {250, 280}, {kB0, {250, 280, -10, 50, {}, {0}, 'T'}, kB1, kB2, kB3}},
        {"C1 above every band", {50, 80}, {{50, 80, -10, 50, {}, {0}, 'T'}, kB0, kB1, kB2, kB3}},
        {"C2 bottom on next's top", {250, 300}, {kB0, {250, 400, -10, 300, {1}, {0}, 'O'}, kB2, kB3}},
        {"C2 top on a band's top", {300, 350}, {kB0, {300, 400, -10, 300, {1}, {0}, 'O'}, kB2, kB3}},
        {"C3 over two bands", {250, 650}, {kB0, {250, 650, -10, 500, {1, 2}, {0}, 'O'}, kB3}},
        {"C3 pulls the first band both ways", {50, 250}, {{50, 250, -10, 100, {0}, {0}, 'O'}, kB1, kB2, kB3}},
    };
    for (const Case& c : cases) {
        Page page;
        EXPECT_EQ(page.Merge({c.paragraph}), c.bands) << c.name;
    }
}

TEST(MergeParagraphsIntoBands, ALaterParagraphSeesTheBandsTheEarlierLeft)
{
    Page page;
    // The first opens a text band between B0 and B1; the second reaches from
    // B0 into it (B3), so it goes before the paragraph it takes over.
    EXPECT_EQ(page.Merge({{250, 280}, {150, 260}}),
              (std::vector<BandView>{{100, 280, -10, 100, {0}, {1, 0}, 'O'}, kB1, kB2, kB3}));
}

TEST(MergeParagraphsIntoBands, WithoutBandsAParagraphOpensATextBand)
{
    Page page(false);
    // Top equals bottom here: a paragraph of zero height still opens a band.
    EXPECT_EQ(page.Merge({{400, 400}}), (std::vector<BandView>{{400, 400, -10, 50, {}, {0}, 'T'}}));
}

}  // namespace
