/*
 * Lays groups out by keeping a running height y: a text group advances it by its line feeds, while
 * another group is moved down to y if it starts above it and then advances y by the blank lines
 * that cover it. List nodes are spliced into two local lists and back, so groups move without
 * being copied. ShiftElementY asks YPositions which parameters are y values for the element's
 * kind. With an unusable line spacing no blank lines are made and y does not advance.
 */
#include "export/TextItemOutput.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "export/BlankLines.h"
#include "ink/NumericConversions.h"

namespace {

// A text element that shares its group with others does not flow; the whole group is then
// positioned.
bool IsFlowGroup(const ElementGroup& group)
{
    return group.elements.size() == 1 && group.elements.front().kind == "text";
}

int LineFeedsOf(const ElementGroup& group)
{
    const PageElement& element = group.elements.front();
    if (!element.HasCell(0, 0)) {
        return 0;
    }
    const std::vector<int>& segmentMap = element.segmentMaps[0][0];
    // A segment map holds -1 for each line feed, as AppendParagraphText writes it; lines joined by
    // a space hold -3 and do not count.
    return static_cast<int>(std::count(segmentMap.begin(), segmentMap.end(), -1));
}

// Whole line steps from snapOffset down to the first group; 0 when it starts
// at or above snapOffset.
int LeadingLines(double top, double lineSpacing, double snapOffset)
{
    const double distance = top - snapOffset;
    int lines = SaturatingToInt(distance / lineSpacing);
    if (lines < 0) {
        return 0;
    }
    lines = std::min(lines, kMaxBlankLines);
    // Rounds the truncated count up: a distance of 25 at spacing 10 gives 2, then 3 because 20 <
    // 25, while exactly 30 stays at 3.
    while (lines < kMaxBlankLines && lines * lineSpacing < distance) {
        ++lines;
    }
    return lines;
}

// Blank lines standing for a positioned group's height: at least one.
int CoveringLines(double height, double lineSpacing)
{
    int lines = std::clamp(SaturatingToInt(height / lineSpacing), 0, kMaxBlankLines);
    // Height 25 at spacing 10 gives 3 lines; a zero or negative height still gives 1.
    if ((lines * lineSpacing < height || lines == 0) && lines < kMaxBlankLines) {
        ++lines;
    }
    return lines;
}

// Indices of the y values in params. Round kinds list only their centre, as semi-axes and angles
// do not move; a curlarrow adds its three head points, which start at index 7. Other kinds give an
// empty list.
std::vector<std::size_t> YPositions(const PageElement& element)
{
    const std::string_view kind = element.kind;
    if (kind == "arc" || kind == "ellipse" || kind == "circle") {
        return {1};
    }
    if (kind == "parallelogram" || kind == "rectangle" || kind == "diamond" || kind == "text_area") {
        return {1, 3, 5, 7};
    }
    if (kind == "line") {
        return {1, 3};
    }
    if (kind == "arrow") {
        return {1, 3, 5, 7, 9};
    }
    if (kind == "curlarrow") {
        return {1, 8, 10, 12};
    }
    if (kind == "triangle") {
        return {1, 3, 5};
    }
    if (kind == "table" && element.params.size() >= 2) {
        // The row boundaries; the column boundaries and the counts stay.
        const int columns = SaturatingToInt(element.params[0]);
        const int rows = SaturatingToInt(element.params[1]);
        std::vector<std::size_t> positions;
        if (columns < 0 || rows < 0) {
            return positions;
        }
        // Two counts come first, then the x values, then the y values: 3 columns and 4 rows put y
        // at 5 to 8. The end is capped by the actual length.
        const std::size_t first = 2 + static_cast<std::size_t>(columns);
        const std::size_t end = std::min(first + static_cast<std::size_t>(rows), element.params.size());
        for (std::size_t i = first; i < end; ++i) {
            positions.push_back(i);
        }
        return positions;
    }
    return {};
}

}  // namespace

void ShiftElementY(PageElement& element, double dy)
{
    element.verticalShift = dy;
    for (const std::size_t position : YPositions(element)) {
        // Lists shorter than their kind implies are shifted as far as they go.
        if (position < element.params.size()) {
            element.params[position] += dy;
        }
    }
}

void SnapTextItemsToLineGrid(std::list<ElementGroup>& groups, double lineSpacing, double snapOffset)
{
    if (groups.empty()) {
        return;
    }
    const bool usable = IsUsableLineSpacing(lineSpacing);
    const int leading = usable ? LeadingLines(groups.front().top, lineSpacing, snapOffset) : 0;
    std::list<ElementGroup> flow;
    std::list<ElementGroup> positioned;
    double y = snapOffset + leading * lineSpacing;
    if (leading > 0) {
        flow.push_back(MakeBlankLinesGroup(leading));
    }
    while (!groups.empty()) {
        auto group = groups.begin();
        if (IsFlowGroup(*group)) {
            if (usable) {
                y += lineSpacing * LineFeedsOf(*group);
            }
            flow.splice(flow.end(), groups, group);
            continue;
        }
        // Groups only move down: with y at 100, a top of 80 moves by 20 and a top of 120 stays.
        const double delta = y - group->top;
        if (delta > 0.0) {
            for (PageElement& element : group->elements) {
                ShiftElementY(element, delta);
            }
            group->top += delta;
            group->bottom += delta;
        }
        const double height = group->bottom - group->top;
        // Splicing removes the front node from groups, which is what ends the loop.
        positioned.splice(positioned.end(), groups, group);
        if (usable) {
            const int covering = CoveringLines(height, lineSpacing);
            flow.push_back(MakeBlankLinesGroup(covering));
            y += covering * lineSpacing;
        }
    }
    groups.splice(groups.end(), flow);
    groups.splice(groups.end(), positioned);
}
