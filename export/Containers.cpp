/*
 * Turns the drawing bands of a page into element groups and merges them by top into the list of
 * text groups already placed. Free paragraphs join the bands first, container paragraphs are
 * sorted into buckets by item index, and each closed item then gets its bucket's text written into
 * its cells. groups and placedTextBands describe the same sequence, one as a list and one as a
 * vector, so an insertion in one needs the same insertion in the other; the blank-line pass at the
 * end relies on it.
 */
#include "export/Containers.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "export/BandMerge.h"
#include "export/BlankLines.h"
#include "export/ItemGeometry.h"
#include "export/TextItems.h"
#include "ink/NumericConversions.h"

namespace {

// What FillContainerCells keeps per cell besides the element's members.
struct CellState {
    // Bottom of the last paragraph written to the cell; unset until there is one, so the first
    // gets no line feeds before it.
    std::optional<double> previousBottom;
    bool alignmentTaken = false;
    // Characters written to the cell so far, line feeds included; 64 bits wide so that adding it
    // to a run's position cannot overflow before SaturatingToInt.
    std::int64_t offset = 0;
};

// Keeps the cell's text, attributes and segment map growing together, with -1 in the map for the
// characters added here. count must not be negative, as the cast would make it huge.
void AppendLineFeeds(PageElement& cells, std::size_t column, std::size_t row, int count)
{
    const auto n = static_cast<std::size_t>(count);
    cells.texts[column][row].append(n, u'\n');
    cells.attributes[column][row].append(n, '\n');
    cells.segmentMaps[column][row].insert(cells.segmentMaps[column][row].end(), n, -1);
}

// Drops the separator written after the cell's last line.
void DropLastCharacter(PageElement& cells, std::size_t column, std::size_t row)
{
    // The caller has made sure the text is not empty; the attributes and the map get their own
    // tests.
    cells.texts[column][row].pop_back();
    if (!cells.attributes[column][row].empty()) {
        cells.attributes[column][row].pop_back();
    }
    std::vector<int>& segmentMap = cells.segmentMaps[column][row];
    if (!segmentMap.empty() && segmentMap.back() == -1) {
        segmentMap.pop_back();
    }
}

// The grid of a table as recognised; -1 and -1 (one cell) when its counts
// cannot be trusted.
std::pair<int, int> TableGrid(const InkGroup& item)
{
    if (!CheckTableCounts(item.params)) {
        return {-1, -1};
    }
    // The params count grid lines, one more than the cells between them: 4 and 3 give 3 columns
    // and 2 rows.
    return {SaturatingToInt(item.params[0] - 1.0), SaturatingToInt(item.params[1] - 1.0)};
}

PageElement MakeItemElement(const InkGroup& item, const std::vector<int>& slotOfItem,
                            const std::vector<ShapeParams>& params)
{
    PageElement element;
    element.kind = std::string(item.label.View());
    element.colour = item.colour;
    element.penSize = item.penSize;
    if (const ShapeParams* p = FindItemParams(item, slotOfItem, params)) {
        element.params = *p;
    }
    element.strokeIndices = item.strokes;
    element.verticalShift = 0.0;
    return element;
}

}  // namespace

// The buckets must already have their size; a paragraph whose container index lies outside them
// goes into none.
void GroupParagraphsByContainer(ParagraphBuckets& buckets, const std::vector<ParagraphRecord>& shapeParagraphs)
{
    for (const ParagraphRecord& paragraph : shapeParagraphs) {
        if (paragraph.container >= 0 && static_cast<std::size_t>(paragraph.container) < buckets.size()) {
            buckets[static_cast<std::size_t>(paragraph.container)].push_back(&paragraph);
        }
    }
}

void FillContainerCells(const std::vector<TextLineItem>& shapeLines, const std::vector<int>& shapeLineSource,
                        const std::vector<const ParagraphRecord*>& bucket, double lineSpacing, PageElement& cells,
                        int columns, int rows)
{
    // Columns of -1 also come from a table whose counts failed the check, which is then filled
    // like a plain shape with one cell.
    const bool table = columns != -1;
    const int columnCount = table ? columns : 1;
    const int rowCount = table ? rows : 1;
    cells.ResetCells(columnCount, rowCount);
    std::vector<std::vector<CellState>> state(
        static_cast<std::size_t>(columnCount > 0 ? columnCount : 0),
        std::vector<CellState>(static_cast<std::size_t>(rowCount > 0 ? rowCount : 0)));

    for (const ParagraphRecord* paragraph : bucket) {
        // The paragraph is written to a piece of its own first, so its runs count from 0 and can
        // be shifted as a whole.
        PageElement piece;
        piece.ResetCells(1, 1);
        AppendParagraphText(piece, *paragraph, shapeLines, shapeLineSource, "Containeur");

        int column = table ? paragraph->cellColumn : 0;
        int row = table ? paragraph->cellRow : 0;
        if (!cells.HasCell(column, row)) {
            column = 0;
            row = 0;
        }
        if (!cells.HasCell(column, row)) {
            continue;  // A grid without cells holds nothing.
        }
        const auto c = static_cast<std::size_t>(column);
        const auto r = static_cast<std::size_t>(row);
        CellState& cell = state[c][r];
        if (!cell.alignmentTaken) {
            cells.alignments[c][r] = paragraph->AlignmentCode();
            cell.alignmentTaken = true;
        }
        if (table && cell.previousBottom) {
            // A paragraph that starts above the previous bottom has a negative gap and gets no
            // line feed.
            const int lineFeeds = GapLineFeeds(paragraph->top - *cell.previousBottom, lineSpacing);
            AppendLineFeeds(cells, c, r, lineFeeds);
            cell.offset += lineFeeds;
        }
        // Must follow the line feeds and precede the adding of this piece's length: with 12
        // characters in the cell and 1 line feed the offset is 13, so a run at 0 to 4 moves to 13
        // to 17.
        for (FormatRun& run : piece.runs[0][0]) {
            run.firstChar = SaturatingToInt(run.firstChar + cell.offset);
            run.lastChar = SaturatingToInt(run.lastChar + cell.offset);
        }
        cell.offset += static_cast<std::int64_t>(piece.texts[0][0].size());
        std::vector<int>& segmentMap = cells.segmentMaps[c][r];
        segmentMap.insert(segmentMap.end(), piece.segmentMaps[0][0].begin(), piece.segmentMaps[0][0].end());
        cells.texts[c][r] += piece.texts[0][0];
        cells.attributes[c][r] += piece.attributes[0][0];
        std::vector<FormatRun>& runs = cells.runs[c][r];
        runs.insert(runs.end(), piece.runs[0][0].begin(), piece.runs[0][0].end());
        cell.previousBottom = paragraph->top + paragraph->height;
    }

    if (bucket.empty()) {
        return;
    }
    for (std::size_t c = 0; c < cells.texts.size(); ++c) {
        for (std::size_t r = 0; r < cells.texts[c].size(); ++r) {
            const std::u16string& text = cells.texts[c][r];
            // A table cell loses its separator whatever it is; a shape keeps a final space.
            if (!text.empty() && (table || text.back() == u'\n')) {
                DropLastCharacter(cells, c, r);
            }
        }
    }
}

void BuildContainers(std::list<ElementGroup>& groups, std::span<const StrokeRecordView> strokes,
                     const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                     std::vector<LayoutBand>& placedTextBands, const PageParagraphs& paragraphs,
                     std::vector<LayoutBand> drawingBands, double lineSpacing, bool positionedText)
{
    (void)strokes;  // The items' stroke indexes travel on; the points are not read here.
    // drawingBands is the function's own copy, so the merge leaves the caller's bands alone.
    MergeParagraphsIntoBands(paragraphs.freeParagraphs, drawingBands);
    ParagraphBuckets buckets(slotOfItem.size());
    GroupParagraphsByContainer(buckets, paragraphs.shapeParagraphs);
    static const std::vector<const ParagraphRecord*> kNoParagraphs;

    for (const LayoutBand& band : drawingBands) {
        ElementGroup group;
        group.left = band.left;
        group.top = band.top;
        group.right = band.right;
        group.bottom = band.bottom;
        group.isBand = 1;
        for (const InkGroupPosition& item : band.items) {
            PageElement element = MakeItemElement(*item, slotOfItem, params);
            // Other kinds get no cells here, so they carry no text.
            if (IsClosedKind(element.kind)) {
                const auto [columns, rows] = element.kind == "table" ? TableGrid(*item) : std::pair<int, int>{-1, -1};
                const bool known = item->index >= 0 && static_cast<std::size_t>(item->index) < buckets.size();
                FillContainerCells(paragraphs.lines.shapeLines, paragraphs.lines.shapeLineSource,
                                   known ? buckets[static_cast<std::size_t>(item->index)] : kNoParagraphs,
                                   lineSpacing, element, columns, rows);
            }
            group.elements.push_back(std::move(element));
        }
        for (const ParagraphRecord* paragraph : band.paragraphs) {
            PageElement element;
            element.kind = "text_area";
            element.params.assign(8, 0.0);
            element.ResetCells(1, 1);
            element.alignments[0][0] = paragraph->AlignmentCode();
            AppendParagraphText(element, *paragraph, paragraphs.lines.freeLines, paragraphs.lines.freeLineSource,
                                "text_area");
            group.elements.push_back(std::move(element));
        }

        // Before the first placed group whose top is not above the band's.
        std::size_t at = 0;
        auto position = groups.begin();
        // Walks both sequences in step, since a list has no index; with tops 10, 30 and 50 a band
        // at 30 stops at index 1, before the old one at 30.
        while (at < placedTextBands.size() && position != groups.end() && !(placedTextBands[at].top >= band.top)) {
            ++at;
            ++position;
        }
        // The placed band keeps edges and kind; its items and paragraphs are already in the group.
        LayoutBand placed;
        placed.left = band.left;
        placed.right = band.right;
        placed.top = band.top;
        placed.bottom = band.bottom;
        placed.kind = band.kind;
        groups.insert(position, std::move(group));
        placedTextBands.insert(placedTextBands.begin() + static_cast<std::ptrdiff_t>(at), placed);
    }

    if (positionedText) {
        return;
    }
    auto position = groups.begin();
    // position stands at group i when a round starts. A gap from 100 to 150 at spacing 20 is 2.5
    // lines and inserts 2 line feeds; the loop then resumes at the group after the filler, where
    // position still stands.
    for (std::size_t i = 0; i + 1 < placedTextBands.size(); ++i) {
        if (position == groups.end() || ++position == groups.end()) {
            break;  // Now at group i + 1, when the two lists are in step.
        }
        const double gap = placedTextBands[i + 1].top - placedTextBands[i].bottom;
        const int lineFeeds = gap > 0.0 ? GapLineFeeds(gap, lineSpacing) : 0;
        if (lineFeeds <= 0) {
            continue;
        }
        LayoutBand filler;
        filler.top = placedTextBands[i].bottom;
        filler.bottom = placedTextBands[i + 1].top;
        filler.kind = 'T';
        groups.insert(position, MakeBlankLinesGroup(lineFeeds));
        placedTextBands.insert(placedTextBands.begin() + static_cast<std::ptrdiff_t>(i + 1), filler);
        ++i;  // The new group is never tested itself.
    }
}
