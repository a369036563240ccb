#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "layout/InkGroup.h"
#include "recognition/content/TextLineItem.h"

// The tuning block of the page structure. Entries up to underlineMaxDistance
// take their default when they hold exactly -1.0; the last four are set by the
// caller (the export layout) and used as they stand.
struct PageStructureParams {
    double firstGapFactor = -1.0;        // default 3.0
    double gapTolerance = -1.0;          // 0.3
    double leftEdgeTolerance = -1.0;     // 0.1
    double rightEdgeTolerance = -1.0;    // 0.1
    double centreRatioMin = -1.0;        // 0.8
    double centreRatioMax = -1.0;        // 1.2
    double wrapGapFactor = -1.0;         // 0.2
    double indentUnit = -1.0;            // 5.0
    double wrapSlack = -1.0;             // 3.0
    double leftSpreadMax = -1.0;         // 15.0
    double rightSpreadMax = -1.0;        // 15.0
    double underlineMaxSlope = -1.0;     // 0.6
    double underlineMaxDistance = -1.0;  // 4.5
    double snapOffset = 0.0;
    double lineSpacing = 0.0;
    // Non-zero: free paragraphs become positioned "text_area" blocks; zero: "text"
    // paragraphs of a flow.
    double positionedText = 1.0;
    // Non-zero: a line end inside a paragraph may become a space.
    double reflowLines = 0.0;
};

// Stores the default of every tunable entry that holds exactly -1.0.
void FillTuningDefaults(PageStructureParams& tuning);

// The block an export of a page builds: every tunable entry at its default,
// the line spacing from the page's font size. The factor 127/36 turns points
// into tenths of a millimetre although the font size is already in page units;
// it is kept as the stored layouts were made with it.
PageStructureParams ExportPageStructureParams(double fontSize, bool flowingText);

// A paragraph: consecutive sorted lines that belong together, with the way it
// is written.
struct ParagraphRecord {
    double meanLeft = 0.0;
    double meanRight = 0.0;
    double top = 0.0;
    // Container group index; -1 for a free paragraph.
    int container = -1;
    // The cell of a table paragraph's lines; -1 when it has none.
    int cellColumn = -1;
    int cellRow = -1;
    double meanWidth = 0.0;
    double maxWidth = 0.0;
    double height = 0.0;
    double meanCharWidth = 0.0;
    double lineHeight = 0.0;
    std::uint8_t centred = 0;
    std::uint8_t alignLeft = 0;
    std::uint8_t alignRight = 0;
    // Indexes into the line vector the paragraph was made from.
    std::vector<int> lines;
    // Per line: 1 a line feed follows, 0 a space.
    std::vector<std::uint8_t> breakAfter;
    // Per line: tab characters written before it.
    std::vector<int> indent;

    // 0 centred, 1 left, 2 right, 3 justified.
    std::uint8_t AlignmentCode() const { return static_cast<std::uint8_t>(alignLeft + 2 * alignRight); }
};

using InkGroupPosition = std::list<InkGroup>::const_iterator;

// A horizontal strip of the page: drawing items ('O') or text alone ('T').
struct LayoutBand {
    double drawingLeft = 0.0;
    double drawingRight = 0.0;
    double drawingTop = 0.0;
    double drawingBottom = 0.0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    // Positions in the item list, which stay valid while other items leave it.
    std::vector<InkGroupPosition> items;
    // Entries of the free paragraphs, which outlive every band.
    std::vector<const ParagraphRecord*> paragraphs;
    char kind = 'O';
};

template <typename T>
using CellGrid = std::vector<std::vector<T>>;  // [column][row]

// One element of the output: a shape, a drawing or a text item. Text items have
// the one cell [0][0]; tables one cell per column and row.
struct PageElement {
    std::string kind;
    int colour = 0;  // 0x00RRGGBB
    float penSize = 0.0f;
    std::vector<double> params;
    std::vector<std::int32_t> strokeIndices;
    double verticalShift = 0.0;
    // Per cell, one entry per piece appended: -2 a tab, a source line index,
    // then -1 for a line feed or -3 for a space.
    CellGrid<std::vector<int>> segmentMaps;
    CellGrid<std::u16string> texts;
    CellGrid<std::string> attributes;
    CellGrid<std::uint8_t> alignments;
    CellGrid<std::vector<FormatRun>> runs;

    // Replaces every cell member by columns x rows empty cells with alignment 0.
    void ResetCells(int columns, int rows);
    bool HasCell(int column, int row) const;
};

// A block of the output, written in list order.
struct ElementGroup {
    std::vector<PageElement> elements;
    // A text block's edges; -1.0 where an edge is not fixed.
    double left = -1.0;
    double top = -1.0;
    double right = -1.0;
    double bottom = -1.0;
    // 1 for a group made from a drawing band.
    int isBand = 0;
};

// Per text line: the container item holding it (-1 for none), that item, and
// the table cell (column, row), (-1, -1) when there is none.
using LineCell = std::pair<int, int>;
constexpr LineCell kNoCell{-1, -1};
