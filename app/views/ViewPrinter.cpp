#include "app/views/ViewPrinter.h"

#include <QPageRanges>
#include <QPrinter>

ViewPrinter::ViewPrinter() = default;

ViewPrinter::~ViewPrinter() = default;

QPrinter& ViewPrinter::ForNewPrint()
{
    if (!shared_ && !own_) {
        own_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrinter& printer = shared_ ? shared_() : *own_;
    // A range left from the last print would cut this one short (the editor's
    // text printing honours it).
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    return printer;
}
