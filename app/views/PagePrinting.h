#pragma once

#include <functional>

class QPainter;
class QPrinter;

// Prints the pages first to last (numbered from 1), one sheet each; `drawPage`
// draws the page of the given 0-based index on the painter, which is open on
// the printer. False when the printer could not be opened.
bool PrintPagesByIndex(QPrinter& printer, int first, int last,
                       const std::function<void(QPainter& painter, int pageIndex)>& drawPage);
