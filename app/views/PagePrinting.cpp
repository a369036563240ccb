/*
 * Turns a user's choice of pages into sheets and runs the preview. Page numbers start at 1 for
 * callers and in the dialog, while the drawing callback gets 0-based indexes. The dialog leaves
 * its choices on the printer itself, so the same printer must go on to the printing loop.
 */
#include "app/views/PagePrinting.h"

#include <algorithm>

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/platform/UserPrompts.h"

bool PrintPagesByIndex(QPrinter& printer, int first, int last,
                       const std::function<void(QPainter& painter, int pageIndex)>& drawPage)
{
    // An empty range counts as success and returns before the printer is opened, so no print job
    // starts.
    if (first > last) {
        return true;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    for (int page = first; page <= last; ++page) {
        // Opening the painter already started the first sheet; a page break before it would put
        // out a blank one.
        if (page != first) {
            printer.newPage();
        }
        // Each page starts from the same painter state, whatever transform or pen the page before
        // it set.
        painter.save();
        drawPage(painter, page - 1);
        painter.restore();
    }
    painter.end();
    return true;
}

std::optional<PrintedPages> AskForPrintedPages(QPrinter& printer, QWidget* parent, UserPrompts& prompts,
                                               int pageCount, int currentPageIndex)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    if (prompts.Exec(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    PrintedPages pages{1, pageCount};
    if (printer.printRange() == QPrinter::PageRange) {
        // Clipped to the document: 2 to 9 of 4 pages becomes 2 to 4.
        pages.first = std::max(1, printer.fromPage());
        pages.last = std::min(pageCount, printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        pages.first = pages.last = currentPageIndex + 1;
    }
    return pages;
}

void RunPrintPreview(QPrinter& printer, QWidget* parent, UserPrompts& prompts,
                     const std::function<void(QPrinter& printer)>& paint)
{
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* target) { paint(*target); });
    prompts.Exec(preview);
}
