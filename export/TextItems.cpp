/*
 * Turns ink items and free paragraphs into layout pieces. ComputeItemBox bounds one item from its
 * strokes or shape parameters, and BuildDrawingBands sorts these boxes into horizontal bands,
 * ordered by top, joining bands that an item connects. PlaceFreeParagraphs then takes the
 * paragraphs that fit well enough between those bands out of the free list and makes a group of
 * each, with AppendParagraphText filling text, attributes, segment map and format runs in step.
 * The bands must be complete before paragraphs are placed, because the free space is measured
 * between them.
 */
#include "export/TextItems.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "export/ItemGeometry.h"
#include "ink/NumericConversions.h"

namespace {

// The largest finite double, a start value for minima and, negated, for maxima.
constexpr double kLargest = 1.7976931348623157e308;

void Include(ItemBox& box, double x, double y)
{
    // The box edge comes first in each min and max: a comparison with NaN is false and yields the
    // first argument, so a NaN coordinate leaves the box as it was.
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
}

void IncludePoints(ItemBox& box, const ShapeParams& p, std::size_t first, std::size_t count)
{
    // Reads x, y pairs without a size check, so the caller must have made sure of first + 2 *
    // count values.
    for (std::size_t i = 0; i < count; ++i) {
        Include(box, p[first + 2 * i], p[first + 2 * i + 1]);
    }
}

// Points of a rotated ellipse; the rotation's cosine and sine are taken once.
struct EllipsePoints {
    // Centre, semi-axes and angle come from the first five values, which must exist.
    double cx, cy, a, b, cosAngle, sinAngle;

    explicit EllipsePoints(const ShapeParams& p)
        : cx(p[0]), cy(p[1]), a(p[2]), b(p[3]), cosAngle(std::cos(p[4])), sinAngle(std::sin(p[4]))
    {
    }

    // The point (a cos u, b sin u) is turned by the angle and moved to the centre. With a 2, b 1,
    // a quarter turn and the centre at 0, u = 0 gives (0, 2). The member hides the free function
    // of the same name, hence the qualified call.
    void Include(ItemBox& box, double u) const
    {
        const double cosU = std::cos(u);
        const double sinU = std::sin(u);
        ::Include(box, cosAngle * cosU * a + cx - sinAngle * sinU * b, sinAngle * cosU * a + sinU * cosAngle * b + cy);
    }
};

// Serves curlarrow as well as arc, since both begin with the same seven values, start and end
// being the last two.
void IncludeArc(ItemBox& box, const ShapeParams& p)
{
    const EllipsePoints ellipse(p);
    ForEachArcParameter(p[5], p[6], [&](double u) { ellipse.Include(box, u); });
}

// A new drawing band holding the one item.
LayoutBand NewBand(const ItemBox& box, InkGroupPosition item)
{
    LayoutBand band;
    band.left = box.left;
    band.right = box.right;
    band.top = box.top;
    band.bottom = box.bottom;
    band.items = {item};
    // 'O' marks a band made from drawn items; PlaceFreeParagraphs marks its text bands 'T'.
    band.kind = 'O';
    return band;
}

// Changes only the sides; top and bottom depend on how the item meets the band and are set by the
// caller.
void Widen(LayoutBand& band, const ItemBox& box, InkGroupPosition item)
{
    band.left = std::min(band.left, box.left);
    band.right = std::max(band.right, box.right);
    band.items.push_back(item);
}

// Merges the bands first to end - 1 into `into`, the lowest first, each
// widening its right edge, then takes the item.
void MergeBandsInto(std::vector<LayoutBand>& bands, std::size_t into, std::size_t first, std::size_t end,
                    const ItemBox& box, InkGroupPosition item)
{
    // Going downwards, an erase never shifts a band still to be visited, nor the target, which
    // lies before them. With first 2 and end 4, the items of band 3 are added before those of band
    // 2. An empty range only adds the item.
    for (std::size_t k = end; k-- > first;) {
        LayoutBand& target = bands[into];
        target.items.insert(target.items.end(), bands[k].items.begin(), bands[k].items.end());
        target.right = std::max(target.right, bands[k].right);
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(k));
    }
    bands[into].right = std::max(bands[into].right, box.right);
    bands[into].items.push_back(item);
}

void AddItemToBands(std::vector<LayoutBand>& bands, const ItemBox& box, InkGroupPosition item)
{
    const double t = box.top;
    const double b = box.bottom;
    if (bands.empty()) {
        bands.push_back(NewBand(box, item));
        return;
    }
    // p becomes the first band starting at or below the item's top. The negated test runs to the
    // end for a NaN top, which then gets a band of its own at the back.
    std::size_t p = 0;
    while (p < bands.size() && !(bands[p].top >= t)) {
        ++p;
    }
    if (p == bands.size()) {
        LayoutBand& prev = bands.back();
        // Touching counts as joining: an item starting exactly at the last band's bottom extends
        // that band.
        if (t <= prev.bottom) {
            prev.bottom = std::max(prev.bottom, b);
            Widen(prev, box, item);
        } else {
            bands.push_back(NewBand(box, item));
        }
        return;
    }
    // One past the run of bands from p on that end within the item.
    std::size_t runEnd = p;
    while (runEnd < bands.size() && bands[runEnd].bottom <= b) {
        ++runEnd;
    }
    // The item starts clear of the band above, or there is none. It gets its own band if it ends
    // before the next one, extends that one upwards if it ends inside it, and otherwise swallows
    // the run. With bands 10-20 and 30-40, an item 5-45 leaves one band 5-45.
    if (p == 0 || t > bands[p - 1].bottom) {
        LayoutBand& next = bands[p];
        if (b < next.top) {
            bands.insert(bands.begin() + static_cast<std::ptrdiff_t>(p), NewBand(box, item));
        } else if (b <= next.bottom) {
            next.top = t;
            Widen(next, box, item);
        } else {
            next.top = t;
            next.bottom = b;
            next.left = std::min(next.left, box.left);
            // An item reaching past next has runEnd at p + 1 or more; the max keeps the range
            // valid when the bottom is NaN and the run is empty.
            MergeBandsInto(bands, p, p + 1, std::max(runEnd, p + 1), box, item);
        }
        return;
    }
    // From here on the item starts inside the band above or touches its bottom edge, so that band
    // takes it in each case.
    const std::size_t prevIndex = p - 1;
    LayoutBand& prev = bands[prevIndex];
    if (b <= prev.bottom) {
        Widen(prev, box, item);
    } else if (b < bands[p].top) {
        // The item ends in the gap, so the band above stretches without reaching its neighbour.
        prev.bottom = b;
        Widen(prev, box, item);
    } else if (b <= bands[p].bottom) {
        // The band below joins; its edges are not taken over.
        prev.bottom = bands[p].bottom;
        Widen(prev, box, item);
        prev.items.insert(prev.items.end(), bands[p].items.begin(), bands[p].items.end());
        bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(p));
    } else {
        // The item reaches past the next band. With bands 0-10, 20-30 and 40-50, an item 5-60 has
        // p 1 and runEnd 3, and the first band becomes 0-60 with the items of all three.
        prev.bottom = b;
        prev.left = std::min(prev.left, box.left);
        MergeBandsInto(bands, prevIndex, p, runEnd, box, item);
    }
}

ElementGroup PlacedGroup(const ParagraphRecord& paragraph, double top, double bottom, bool positionedText)
{
    ElementGroup group;
    group.top = top;
    group.bottom = bottom;
    group.isBand = 0;
    if (positionedText) {
        group.left = paragraph.meanLeft;
        group.right = paragraph.meanRight;
    } else {
        // -1 marks a side the paragraph is not aligned to; positioned text takes both real sides
        // instead.
        group.left = paragraph.alignLeft != 0 ? paragraph.meanLeft : -1.0;
        group.right = paragraph.alignRight != 0 ? paragraph.meanRight : -1.0;
    }
    return group;
}

int AddSaturating(int value, std::int64_t shift)
{
    // The sum is formed in 64 bits, so it cannot wrap before it is limited to the int range.
    return SaturatingToInt(std::int64_t{value} + shift);
}

}  // namespace

// Returns the default box untouched for an unknown kind or too few values, so a damaged item does
// not stop the layout.
ItemBox ComputeItemBox(const InkGroup& item, const ShapeParams& p, std::span<const StrokeRecordView> strokes)
{
    ItemBox box;
    const std::string_view kind = item.label.View();
    if (kind == "drawing") {
        for (const std::int32_t index : item.strokes) {
            // Stroke indices outside the span are passed over, and the remaining strokes still
            // count.
            if (index < 0 || static_cast<std::size_t>(index) >= strokes.size()) {
                continue;
            }
            const StrokeRecordView& stroke = strokes[static_cast<std::size_t>(index)];
            for (int k = 0; k < stroke.count; ++k) {
                Include(box, stroke.points[k].x, stroke.points[k].y);
            }
        }
        return box;
    }
    if (kind == "table") {
        if (const std::optional<TableCounts> counts = CheckTableCounts(p)) {
            const auto nX = static_cast<std::size_t>(counts->columnLines);
            const auto nY = static_cast<std::size_t>(counts->rowLines);
            // The first x with the first y, then the last x with the last y. For 3 column and 4
            // row lines these are p[2], p[5] and p[4], p[8]. The values are taken to be in
            // ascending order or at least to have their extremes at the ends.
            Include(box, p[2], p[2 + nX]);
            Include(box, p[1 + nX], p[1 + nX + nY]);
        }
        return box;
    }
    const std::size_t needed = RequiredValueCount(kind);
    // The branches below index p without checks of their own, so short lists must stop here; a
    // needed count of 0 means no usable kind.
    if (needed == 0 || p.size() < needed) {
        return box;
    }
    if (kind == "line") {
        IncludePoints(box, p, 0, 2);
    } else if (kind == "arrow") {
        IncludePoints(box, p, 0, 5);
    } else if (kind == "triangle") {
        IncludePoints(box, p, 0, 3);
    } else if (kind == "parallelogram" || kind == "rectangle" || kind == "diamond") {
        IncludePoints(box, p, 0, 4);
    } else if (kind == "circle") {
        box.left = p[0] - p[2];
        box.right = p[0] + p[2];
        box.top = p[1] - p[2];
        box.bottom = p[1] + p[2];
    } else if (kind == "ellipse") {
        const EllipsePoints ellipse(p);
        ForEachEllipseParameter([&](double u) { ellipse.Include(box, u); });
    } else if (kind == "arc") {
        IncludeArc(box, p);
    } else if (kind == "curlarrow") {
        IncludeArc(box, p);
        // The three head points follow the seven arc values and may reach beyond the arc itself.
        IncludePoints(box, p, 7, 3);
    }
    return box;
}

std::vector<LayoutBand> BuildDrawingBands(const InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                                          const std::vector<ShapeParams>& params, const std::vector<int>& slotOfItem)
{
    // Stands in for items without parameters: a drawing does not need them, and other kinds then
    // get the default box.
    static const ShapeParams kNoParams;
    std::vector<LayoutBand> bands;
    for (auto item = items.groups.cbegin(); item != items.groups.cend(); ++item) {
        const ShapeParams* p = FindItemParams(*item, slotOfItem, params);
        // The band stores the item's position in items.groups, so that container must outlive the
        // bands.
        AddItemToBands(bands, ComputeItemBox(*item, p != nullptr ? *p : kNoParams, strokes), item);
    }
    for (LayoutBand& band : bands) {
        // Copies the edges once all items are in; an earlier copy would miss later merges.
        band.drawingLeft = band.left;
        band.drawingRight = band.right;
        band.drawingTop = band.top;
        band.drawingBottom = band.bottom;
    }
    return bands;
}

void PlaceFreeParagraphs(std::list<ElementGroup>& groups, std::vector<LayoutBand>& placedTextBands,
                         std::vector<ParagraphRecord>& freeParagraphs, const std::vector<TextLineItem>& freeLines,
                         const std::vector<int>& freeLineSource, const std::vector<LayoutBand>& drawingBands,
                         bool positionedText)
{
    for (std::size_t at = 0; at < freeParagraphs.size();) {
        const ParagraphRecord& paragraph = freeParagraphs[at];
        const double top = paragraph.top;
        const double bottom = top + paragraph.height;
        std::size_t i = 0;
        // Finds the first band starting at or below the paragraph's top, so band i - 1 is its
        // neighbour above and band i the one below.
        while (i < drawingBands.size() && !(drawingBands[i].top >= top)) {
            ++i;
        }
        // The free range between the two neighbouring bands.
        const double freeTop = i == 0 || top > drawingBands[i - 1].bottom ? top : drawingBands[i - 1].bottom;
        const double freeBottom =
            i == drawingBands.size() || bottom < drawingBands[i].top ? bottom : drawingBands[i].top;
        // More than 85 percent of the height must be free. For a paragraph from 100 to 200 with
        // the band above ending at 110, 0.9 is free and it is placed; if the next band also starts
        // at 190, 0.8 is left and it stays in the list. The negated form also leaves a paragraph
        // of zero height, where the ratio is NaN.
        if (!((freeBottom - freeTop) / (bottom - top) > 0.85)) {
            ++at;
            continue;
        }
        PageElement element;
        element.kind = positionedText ? "text_area" : "text";
        element.params.assign(8, 0.0);
        element.ResetCells(1, 1);
        element.alignments[0][0] = paragraph.AlignmentCode();
        ElementGroup group = PlacedGroup(paragraph, top, bottom, positionedText);

        LayoutBand placed;
        // Records the free range, not the paragraph's full height. Only drawing bands limit later
        // paragraphs; text placed here is not tested against.
        placed.top = freeTop;
        placed.bottom = freeBottom;
        placed.kind = 'T';
        placedTextBands.push_back(placed);

        AppendParagraphText(element, paragraph, freeLines, freeLineSource, element.kind);
        group.elements.push_back(std::move(element));
        groups.push_back(std::move(group));
        // The next paragraph slides into this slot, so at is not advanced. The erase also ends the
        // use of the paragraph reference, so it has to come last.
        freeParagraphs.erase(freeParagraphs.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void AppendParagraphText(PageElement& element, const ParagraphRecord& paragraph, const std::vector<TextLineItem>& lines,
                         const std::vector<int>& source, std::string_view kind)
{
    if (!element.HasCell(0, 0)) {
        element.ResetCells(1, 1);
    }
    const bool textArea = kind == "text_area";
    if (textArea) {
        element.params.resize(std::max<std::size_t>(element.params.size(), 8), 0.0);
        // Corners run top left, top right, bottom right, bottom left. Minima start at the largest
        // value and maxima at its negative, so the first line replaces them; with no valid line
        // they remain.
        element.params[0] = element.params[1] = element.params[3] = element.params[6] = kLargest;
        element.params[2] = element.params[4] = element.params[5] = element.params[7] = -kLargest;
    }
    std::u16string& cellText = element.texts[0][0];
    std::string& cellAttributes = element.attributes[0][0];
    std::vector<int>& segmentMap = element.segmentMaps[0][0];
    std::vector<FormatRun>& cellRuns = element.runs[0][0];
    // Characters counted from the start of this paragraph's text, so the shifted runs fit a cell
    // that is empty on entry.
    std::int64_t position = 0;
    for (std::size_t k = 0; k < paragraph.lines.size(); ++k) {
        const int lineIndex = paragraph.lines[k];
        if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines.size()) {
            continue;
        }
        const TextLineItem& line = lines[static_cast<std::size_t>(lineIndex)];
        // A missing indent counts as none, and a negative or excessive one is limited.
        const int indent = k < paragraph.indent.size() ? paragraph.indent[k] : 0;
        const int tabs = std::clamp(indent, 0, kMaxIndentTabs);
        std::u16string piece(static_cast<std::size_t>(tabs), u'\t');
        std::string pieceAttributes(static_cast<std::size_t>(tabs), '\t');
        // One -2 entry per tab, so that the map tells added tabs from ink text.
        segmentMap.insert(segmentMap.end(), static_cast<std::size_t>(tabs), -2);

        // The first run also covers the tabs.
        std::vector<FormatRun> shifted = line.runs;
        for (std::size_t r = 0; r < shifted.size(); ++r) {
            // At position 10 with two tabs, a first run 0-2 becomes 10-14: the tabs at 10 and 11,
            // the text at 12 to 14. Later runs move by 12 at both ends.
            shifted[r].firstChar = AddSaturating(shifted[r].firstChar, r == 0 ? position : position + tabs);
            shifted[r].lastChar = AddSaturating(shifted[r].lastChar, position + tabs);
        }
        piece += line.text;
        // Translates the line's index through source, or keeps the index itself where source has
        // no entry.
        const auto lineSource = static_cast<std::size_t>(lineIndex) < source.size()
                                    ? source[static_cast<std::size_t>(lineIndex)]
                                    : lineIndex;
        segmentMap.push_back(lineSource);
        pieceAttributes += line.attributes;
        position += tabs + static_cast<std::int64_t>(line.text.size());

        // Only a recorded value other than 1 joins the next line with a space; a missing entry
        // breaks. Tabbed once, the text abc adds the segments -2, its source and -1, and moves
        // position on by 5.
        const bool lineFeed = k >= paragraph.breakAfter.size() || paragraph.breakAfter[k] == 1;
        piece.push_back(lineFeed ? u'\n' : u' ');
        pieceAttributes.push_back(lineFeed ? '\n' : ' ');
        segmentMap.push_back(lineFeed ? -1 : -3);
        position += 1;

        cellText += piece;
        cellAttributes += pieceAttributes;
        cellRuns.insert(cellRuns.end(), shifted.begin(), shifted.end());

        if (textArea) {
            const double xl = LineLeft(line);
            const double xr = LineRight(line);
            std::vector<double>& c = element.params;
            // The sides stay upright, sharing one x per side, but top and bottom are taken
            // separately at the left and right end, so sloping lines give a sloping area.
            c[0] = std::min(c[0], xl);
            c[1] = std::min(c[1], GuideY(line, line.ascender, xl));
            c[2] = std::max(c[2], xr);
            c[3] = std::min(c[3], GuideY(line, line.ascender, xr));
            c[4] = c[2];
            c[5] = std::max(c[5], GuideY(line, line.descender, xr));
            c[6] = c[0];
            c[7] = std::max(c[7], GuideY(line, line.descender, xl));
        }
    }
}
