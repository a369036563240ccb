/*
 * Holds the defaults of the tuning block and the cell handling of page elements. An export builds
 * its block with ExportPageStructureParams, which leaves the tunable entries at the -1.0 marker
 * until FillTuningDefaults replaces them from the table. A PageElement keeps five parallel cell
 * grids, which ResetCells sizes together and HasCell checks together.
 */
#include "export/PageStructureRecords.h"

#include <array>

namespace {

struct TunableEntry {
    double PageStructureParams::*member;
    double defaultValue;
};

// The array size must equal the number of rows. A missing row would be zero-filled, and its null
// member pointer would then be dereferenced by the loop in FillTuningDefaults.
constexpr std::array<TunableEntry, 13> kTunableEntries{{
    {&PageStructureParams::firstGapFactor, 3.0},
    {&PageStructureParams::gapTolerance, 0.3},
    {&PageStructureParams::leftEdgeTolerance, 0.1},
    {&PageStructureParams::rightEdgeTolerance, 0.1},
    {&PageStructureParams::centreRatioMin, 0.8},
    {&PageStructureParams::centreRatioMax, 1.2},
    {&PageStructureParams::wrapGapFactor, 0.2},
    {&PageStructureParams::indentUnit, 5.0},
    {&PageStructureParams::wrapSlack, 3.0},
    {&PageStructureParams::leftSpreadMax, 15.0},
    {&PageStructureParams::rightSpreadMax, 15.0},
    {&PageStructureParams::underlineMaxSlope, 0.6},
    {&PageStructureParams::underlineMaxDistance, 4.5},
}};

}  // namespace

void FillTuningDefaults(PageStructureParams& tuning)
{
    for (const TunableEntry& entry : kTunableEntries) {
        // Only the exact marker stands for the default; -2.0 or 0.0 are values.
        if (tuning.*entry.member == -1.0) {
            tuning.*entry.member = entry.defaultValue;
        }
    }
}

PageStructureParams ExportPageStructureParams(double fontSize, bool flowingText)
{
    PageStructureParams tuning;
    tuning.snapOffset = 0.0;
    // A font size of 12 gives a spacing of about 42.33.
    tuning.lineSpacing = fontSize * 3.5277777777777777;
    tuning.positionedText = flowingText ? 0.0 : 1.0;
    tuning.reflowLines = 0.0;
    return tuning;
}

void PageElement::ResetCells(int columns, int rows)
{
    // Negative counts become zero before the cast, which would otherwise turn them into huge
    // sizes.
    const auto columnCount = static_cast<std::size_t>(columns > 0 ? columns : 0);
    const auto rowCount = static_cast<std::size_t>(rows > 0 ? rows : 0);
    segmentMaps.assign(columnCount, std::vector<std::vector<int>>(rowCount));
    texts.assign(columnCount, std::vector<std::u16string>(rowCount));
    attributes.assign(columnCount, std::vector<std::string>(rowCount));
    alignments.assign(columnCount, std::vector<std::uint8_t>(rowCount, 0));
    runs.assign(columnCount, std::vector<std::vector<FormatRun>>(rowCount));
}

bool PageElement::HasCell(int column, int row) const
{
    if (column < 0 || row < 0) {
        return false;
    }
    const auto c = static_cast<std::size_t>(column);
    const auto r = static_cast<std::size_t>(row);
    // The grids are public and can be resized one by one, so a cell counts only if all five have
    // it. Each column test precedes the row test that indexes with it.
    return c < texts.size() && r < texts[c].size() && c < segmentMaps.size() && r < segmentMaps[c].size() &&
           c < attributes.size() && r < attributes[c].size() && c < alignments.size() && r < alignments[c].size() &&
           c < runs.size() && r < runs[c].size();
}
