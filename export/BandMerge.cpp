/*
 * Places free paragraphs one at a time into a vector of bands sorted by top, so a paragraph sees
 * the bands as the earlier ones left them. A scan finds the first band that starts at or below the
 * paragraph's top; the edges of that band and of the one before it then decide between inserting a
 * band, stretching one and fusing several. Bands hold pointers to the caller's paragraphs, not
 * copies.
 */
#include "export/BandMerge.h"

#include <algorithm>
#include <cstddef>

namespace {

struct Extent {
    double top = 0.0;
    double bottom = 0.0;
    double left = 0.0;
    double right = 0.0;
};

Extent ParagraphExtent(const ParagraphRecord& paragraph)
{
    return Extent{paragraph.top, paragraph.top + paragraph.height, paragraph.meanLeft,
                  paragraph.meanLeft + paragraph.maxWidth};
}

LayoutBand NewTextBand(const Extent& extent, const ParagraphRecord* paragraph)
{
    LayoutBand band;
    band.left = extent.left;
    band.right = extent.right;
    band.top = extent.top;
    band.bottom = extent.bottom;
    band.paragraphs = {paragraph};
    band.kind = 'T';
    return band;
}

void Widen(LayoutBand& band, const Extent& extent)
{
    band.left = std::min(band.left, extent.left);
    band.right = std::max(band.right, extent.right);
}

void Absorb(LayoutBand& into, const LayoutBand& other)
{
    into.items.insert(into.items.end(), other.items.begin(), other.items.end());
    into.paragraphs.insert(into.paragraphs.end(), other.paragraphs.begin(), other.paragraphs.end());
}

// Absorbs the bands first to end - 1 into `into`, the lowest first, each
// widening its right edge before it goes.
void AbsorbRun(std::vector<LayoutBand>& bands, std::size_t into, std::size_t first, std::size_t end)
{
    // Going from the back keeps the indexes still to be visited valid, and `into` must lie before
    // first so that no erase shifts it.
    for (std::size_t k = end; k-- > first;) {
        bands[into].right = std::max(bands[into].right, bands[k].right);
        Absorb(bands[into], bands[k]);
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// Keeps bands sorted by top, which the scan below needs. Traced with bands 0-10, 20-30 and 40-50:
// a paragraph at 12-15 opens a band at index 1, one at 5-15 stretches the first band to 15, one at
// 5-25 fuses the first two into 0-30, and one at 5-60 fuses all three into 0-60.
void MergeParagraph(const ParagraphRecord& paragraph, std::vector<LayoutBand>& bands)
{
    const Extent extent = ParagraphExtent(paragraph);
    const double t = extent.top;
    const double b = extent.bottom;
    std::size_t next = 0;
    while (next < bands.size() && !(bands[next].top >= t)) {
        ++next;
    }
    const bool hasNext = next < bands.size();
    const bool hasPrev = hasNext ? next > 0 : !bands.empty();
    // Wraps round to a huge value when no band comes before, so hasPrev must be tested before prev
    // is used.
    const std::size_t prev = hasNext ? next - 1 : bands.size() - 1;

    if (!hasNext) {
        // With no band at all the paragraph opens one, like one below every band.
        if (!hasPrev || t > bands[prev].bottom) {
            bands.push_back(NewTextBand(extent, &paragraph));
            return;
        }
        LayoutBand& band = bands[prev];
        // The paragraph may end inside the last band, so the bottom must not move up.
        band.bottom = std::max(band.bottom, b);
        Widen(band, extent);
        band.paragraphs.push_back(&paragraph);
        return;
    }
    // One past the run of bands from next on that end within the paragraph.
    std::size_t coveredEnd = next;
    while (coveredEnd < bands.size() && bands[coveredEnd].bottom <= b) {
        ++coveredEnd;
    }
    if (hasPrev && t <= bands[prev].bottom) {
        LayoutBand& band = bands[prev];
        if (b <= band.bottom) {
            Widen(band, extent);
            band.paragraphs.push_back(&paragraph);
        } else if (b < bands[next].top) {
            band.bottom = b;
            Widen(band, extent);
            band.paragraphs.push_back(&paragraph);
        } else if (b <= bands[next].bottom) {
            // The paragraph goes before the paragraphs taken over from next.
            band.bottom = bands[next].bottom;
            Widen(band, extent);
            band.paragraphs.push_back(&paragraph);
            // Copied out before the erase destroys next's band; band itself lies before it and
            // stays valid.
            Absorb(band, bands[next]);
            bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(next));
        } else {
            band.bottom = b;
            band.left = std::min(band.left, extent.left);
            AbsorbRun(bands, prev, next, coveredEnd);
            bands[prev].right = std::max(bands[prev].right, extent.right);
            bands[prev].paragraphs.push_back(&paragraph);
        }
        return;
    }
    LayoutBand& band = bands[next];
    if (b < band.top) {
        bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(next), NewTextBand(extent, &paragraph));
    } else if (b <= band.bottom) {
        // Moving the top up cannot break the order: the band before, if there is one, ends above
        // t.
        band.top = t;
        Widen(band, extent);
        band.paragraphs.push_back(&paragraph);
    } else {
        band.top = t;
        band.bottom = b;
        band.left = std::min(band.left, extent.left);
        AbsorbRun(bands, next, next + 1, std::max(coveredEnd, next + 1));
        bands[next].right = std::max(bands[next].right, extent.right);
        bands[next].paragraphs.push_back(&paragraph);
    }
}

}  // namespace

void MergeParagraphsIntoBands(const std::vector<ParagraphRecord>& freeParagraphs, std::vector<LayoutBand>& bands)
{
    for (const ParagraphRecord& paragraph : freeParagraphs) {
        MergeParagraph(paragraph, bands);
    }
}
