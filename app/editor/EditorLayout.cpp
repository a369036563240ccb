/*
 * Works out the editor's margins from its window size and supplies the print margins.
 */
#include "app/editor/EditorLayout.h"

#include <algorithm>

QRect EditorFormattingRect(QSize window)
{
    const int right = window.width() > 16 ? window.width() - 16 : 1;
    const int bottom = window.height() > 16 ? window.height() - 16 : 1;
    QRect rect;
    rect.setCoords(8, 8, right, bottom);
    return rect;
}

QMargins EditorViewportMargins(QSize window)
{
    const QRect rect = EditorFormattingRect(window);
    // 800 wide: right edge 784, margin 16. 10 wide: right edge 1, margin 9.
    return QMargins(rect.left(), rect.top(), std::max(0, window.width() - rect.right()),
                    std::max(0, window.height() - rect.bottom()));
}

QMarginsF EditorPrintMarginsTwips()
{
    return QMarginsF(1200, 1200, 1200, 0);
}
