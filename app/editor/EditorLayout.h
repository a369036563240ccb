#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QRect>
#include <QSize>

// The editor's formatting rectangle in a window of the given size: 8 pixels
// in from the left and top, 16 from the right and bottom, its right and
// bottom edges never below 1.
QRect EditorFormattingRect(QSize window);

// The viewport margins that give that rectangle; none is negative.
QMargins EditorViewportMargins(QSize window);

// Print margins in twips: left, top and right 1200 (5/6 inch), bottom none.
QMarginsF EditorPrintMarginsTwips();
