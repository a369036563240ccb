#include "app/views/PagePrinting.h"

#include <QPainter>
#include <QPrinter>

bool PrintPagesByIndex(QPrinter& printer, int first, int last,
                       const std::function<void(QPainter& painter, int pageIndex)>& drawPage)
{
    if (first > last) {
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    for (int page = first; page <= last; ++page) {
        if (page != first) {
            printer.newPage();
        }
        painter.save();
        drawPage(painter, page - 1);
        painter.restore();
    }
    painter.end();
    return true;
}
