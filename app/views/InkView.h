#pragma once

#include <functional>
#include <memory>

#include <QPoint>

#include "app/views/ViewPrinter.h"
#include "app/views/ZoomView.h"

class Canvas;
class CQuilloraTavloDoc;
class FrameServices;
class InkViewDialogs;
class InkViewJob;
class QPainter;
class QPrinter;
class QRubberBand;
class UserPrompts;

// The left pane: the current page's strokes and conversion areas. The add-area
// tool draws a rectangle with the mouse and asks for its settings; the
// remove-area tool removes the last area under a click; a double click edits an
// area's settings, or the global ones outside every area. While a recognition
// job exists the view draws only when the job asks and refuses every edit.
class CQuilloraTavloView final : public CZoomView {
    Q_OBJECT

public:
    using CanvasFactory = std::function<std::unique_ptr<Canvas>(QPainter& painter, bool smooth, bool highQuality)>;

    // Twice the rubber band's 4-pixel handle: a drag must exceed it both ways.
    static constexpr int kMinimumDrag = 8;

    CQuilloraTavloView(CQuilloraTavloDoc& document, UserPrompts& prompts, InkViewDialogs& dialogs,
                       FrameServices* frame, QWidget* parent = nullptr);
    ~CQuilloraTavloView() override;

    // The canvas each paint draws through (PainterCanvas unless replaced).
    void SetCanvasFactory(CanvasFactory factory) { makeCanvas_ = std::move(factory); }
    // The running recognition, null when none.
    void SetJob(InkViewJob* job);
    InkViewJob* Job() const { return job_; }
    QPoint LastClick() const { return lastClick_; }

    // The document's view update (connected directly).
    void OnUpdate(int hint, int value);

    // The application's printer, used for every print and preview from now on.
    void SetPrinter(ViewPrinter::Source printer) { printer_.Share(std::move(printer)); }
    // Asks for the pages and prints them; afterwards the last printed page is current.
    void PrintWithDialog();
    // Prints every page on the printer as it is set up, without asking.
    void PrintDirect();
    // Prints pages first to last (from 1), then makes the last current and
    // tells every view. False when the printer could not be opened.
    bool PrintPages(QPrinter& printer, int first, int last);
    // The preview draws pages by index and leaves the current page alone.
    void PrintPreview();

protected:
    void DrawPage(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void UpdateCursor();
    bool RunDialog(QDialog& dialog);
    void DrawPageForPrint(QPainter& painter, int pageIndex, const QTransform& mapping);

    // The view's own state first: the job, the dialogs, the last press.
    InkViewJob* job_ = nullptr;
    InkViewDialogs& dialogs_;
    QPoint lastClick_;

    CQuilloraTavloDoc& document_;
    UserPrompts& prompts_;
    FrameServices* frame_;

    CanvasFactory makeCanvas_;
    ViewPrinter printer_;
    QRubberBand* band_ = nullptr;
    bool dragging_ = false;
    bool dragMoved_ = false;
};
