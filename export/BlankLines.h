#pragma once

#include "export/PageStructureRecords.h"

// Line counts derived from the stored font size. A spacing of 0 or 1e-300
// read from a file must not make a count infinite or unbounded: such a
// spacing gives no lines, and no count exceeds kMaxBlankLines.
constexpr int kMaxBlankLines = 10000;
bool IsUsableLineSpacing(double lineSpacing);

// Line feeds for a vertical gap: none up to half a line, one up to two lines,
// then the whole number of lines (2.0 gives 2, 2.99 gives 2, 3.0 gives 3).
int GapLineFeeds(double gap, double lineSpacing);

// A group of n blank lines: one "text" element whose cell holds n line feeds,
// left-aligned, with every edge -1.0.
ElementGroup MakeBlankLinesGroup(int lineCount);
