#pragma once

#include <functional>
#include <memory>
#include <utility>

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

    // Where the application's printer comes from, asked only when a print
    // starts; the printer must outlive the view.
    using Source = std::function<QPrinter&()>;
    void Share(Source source) { shared_ = std::move(source); }
    // The printer, set to all pages: each print asks for its pages anew, while
    // the printer, paper and layout stay as the user left them.
    QPrinter& ForNewPrint();

private:
    Source shared_;
    std::unique_ptr<QPrinter> own_;
};
