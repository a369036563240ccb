/*
 * Turns vertical gaps into bounded counts of line feeds and builds the element that carries such a
 * count as text.
 */
#include "export/BlankLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ink/NumericConversions.h"

bool IsUsableLineSpacing(double lineSpacing)
{
    return std::isfinite(lineSpacing) && lineSpacing > 0.0;
}

int GapLineFeeds(double gap, double lineSpacing)
{
    if (!IsUsableLineSpacing(lineSpacing)) {
        return 0;
    }
    const double lines = gap / lineSpacing;
    if (lines > 0.5 && lines < 2.0) {
        return 1;
    }
    // A negative gap ends at 0 and a huge quotient at kMaxBlankLines; a gap of 50 at spacing 20 is
    // 2.5 lines and gives 2.
    return std::clamp(SaturatingToInt(lines), 0, kMaxBlankLines);
}

ElementGroup MakeBlankLinesGroup(int lineCount)
{
    const auto n = static_cast<std::size_t>(std::clamp(lineCount, 0, kMaxBlankLines));
    PageElement element;
    element.kind = "text";
    element.ResetCells(1, 1);
    element.texts[0][0].assign(n, u'\n');
    element.attributes[0][0].assign(n, '\n');
    element.segmentMaps[0][0].assign(n, -1);
    element.alignments[0][0] = 1;
    ElementGroup group;
    group.elements.push_back(std::move(element));
    return group;
}
