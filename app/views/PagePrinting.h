#pragma once

#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;
class UserPrompts;

// Prints the pages first to last (numbered from 1), one sheet each; `drawPage`
// draws the page of the given 0-based index on the painter, which is open on
// the printer. False when the printer could not be opened.
bool PrintPagesByIndex(QPrinter& printer, int first, int last,
                       const std::function<void(QPainter& painter, int pageIndex)>& drawPage);

// The pages the user chose to print, numbered from 1.
struct PrintedPages {
    int first = 1;
    int last = 1;
};

// Asks for the printer and the pages of a document of `pageCount` pages
// (`currentPageIndex` counted from 0) and sets the printer up; none when the
// user cancelled.
std::optional<PrintedPages> AskForPrintedPages(QPrinter& printer, QWidget* parent, UserPrompts& prompts,
                                               int pageCount, int currentPageIndex);

// Runs the print preview on `printer`, whose pages `paint` draws on the
// preview's printer; changes made in the preview stay on `printer`.
void RunPrintPreview(QPrinter& printer, QWidget* parent, UserPrompts& prompts,
                     const std::function<void(QPrinter& printer)>& paint);
