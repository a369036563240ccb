#pragma once

#include <memory>

class QPrinter;

// The printer a view prints and previews with. The application hands every
// view its one printer, so the choices of print setup and of the print dialog
// hold for all views and for the next print; a view that was never handed one
// (a view on its own, as in a test) keeps a printer of its own.
class ViewPrinter {
public:
    ViewPrinter();
    ~ViewPrinter();
    ViewPrinter(const ViewPrinter&) = delete;
    ViewPrinter& operator=(const ViewPrinter&) = delete;

    // The application's printer; it must outlive the view.
    void Share(QPrinter* printer) { shared_ = printer; }
    // The printer, set to all pages: each print asks for its pages anew, while
    // the printer, paper and layout stay as the user left them.
    QPrinter& ForNewPrint();

private:
    QPrinter* shared_ = nullptr;
    std::unique_ptr<QPrinter> own_;
};
