/*
 * Shows the current page's ink with its marked areas and turns mouse input into area edits. With
 * tool 0 a drag stretches a rubber band whose rectangle becomes a new area once its dialog is
 * accepted, and a double click edits an area or opens the conversion dialog; any other tool
 * removes the area clicked. While a job is set, editing stops and painting draws the job's state
 * instead of the document's. Press, move and release share the drag flags and the press point.
 * Printing draws pages by index through the same canvas factory.
 */
#include "app/views/InkView.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QCursor>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QRubberBand>

#include "app/canvas/PainterCanvas.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/ViewHints.h"
#include "app/platform/UserPrompts.h"
#include "app/views/FrameServices.h"
#include "app/views/InkViewPeers.h"
#include "app/views/PagePrinting.h"
#include "app/views/PaneScrolling.h"
#include "ink/SegmentedInk.h"

namespace {

// The two area tools' cursors: a cross with a small box, and a plus or a minus
// beside it.
QCursor AreaToolCursor(bool add)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(8, 0, 8, 16);
        painter.drawLine(0, 8, 16, 8);
        painter.drawRect(18, 18, 12, 12);
        painter.drawLine(21, 24, 27, 24);
        if (add) {
            painter.drawLine(24, 21, 24, 27);
        }
    }
    // The hot spot is where the two lines of the cross meet, so the crossing marks the clicked
    // point.
    return QCursor(pixmap, 8, 8);
}

}  // namespace

CQuilloraTavloView::CQuilloraTavloView(CQuilloraTavloDoc& document, UserPrompts& prompts, InkViewDialogs& dialogs,
                                       FrameServices* frame, QWidget* parent)
    : CZoomView(parent), dialogs_(dialogs), document_(document), prompts_(prompts), frame_(frame)
{
    makeCanvas_ = [](QPainter& painter, bool smooth, bool highQuality) -> std::unique_ptr<Canvas> {
        return std::make_unique<PainterCanvas>(painter, smooth, highQuality);
    };
    // As a child of the viewport the band is deleted with it and is placed in the same coordinates
    // as the mouse events.
    band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    viewport()->setMouseTracking(true);
    ScrollPanesTogetherThroughFrame(*this, frame_);
    UpdateCursor();
}

CQuilloraTavloView::~CQuilloraTavloView() = default;

// A non-null job blocks presses and double clicks and switches what DrawPage draws; null brings
// editing back. The view keeps only the pointer, so it must be reset before the job goes away.
void CQuilloraTavloView::SetJob(InkViewJob* job)
{
    job_ = job;
    UpdateCursor();
}

void CQuilloraTavloView::UpdateCursor()
{
    if (job_ != nullptr) {
        viewport()->setCursor(Qt::WaitCursor);
    } else {
        viewport()->setCursor(AreaToolCursor(document_.AreaTool() == 0));
    }
}

void CQuilloraTavloView::OnUpdate(int hint, int)
{
    ApplyViewHint(hint, document_);
    UpdateCursor();
}

void CQuilloraTavloView::DrawPage(QPainter& painter)
{
    if (job_ != nullptr) {
        // Only while the worker waits for this repaint may its state be read;
        // any other repaint leaves the page blank.
        const std::unique_ptr<Canvas> canvas = makeCanvas_(painter, false, false);
        if (job_->IsPainting()) {
            // Segmented strokes are drawn as long as there are some; with none, the job draws its
            // result over the ink.
            if (job_->Segmented().StrokeCount() > 0) {
                job_->Segmented().Draw(*canvas);
            } else {
                job_->DrawResultOverInk(*canvas);
            }
        }
        return;
    }
    const std::unique_ptr<Canvas> canvas = makeCanvas_(painter, true, true);
    document_.DrawAreas(*canvas);
}

bool CQuilloraTavloView::RunDialog(QDialog& dialog)
{
    return prompts_.Exec(dialog) == QDialog::Accepted;
}

void CQuilloraTavloView::mousePressEvent(QMouseEvent* event)
{
    if (job_ != nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    if (document_.AreaTool() == 0) {
        dragging_ = true;
        dragMoved_ = false;
        // The band starts empty at the press and grows with the moves.
        band_->setGeometry(QRect(point, QSize()));
        band_->show();
    } else if (document_.RemoveAreaAt(ClientToPage(point))) {
        Redraw();
    }
    // This point is the fixed corner of the drag; the move and release handlers measure from it.
    lastClick_ = point;
}

void CQuilloraTavloView::mouseMoveEvent(QMouseEvent* event)
{
    UpdateCursor();
    if (!dragging_) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // Once set, the flag stays set for the whole drag, even if the pointer comes back to its
    // start.
    if (point != lastClick_) {
        dragMoved_ = true;
    }
    // Dragging left or up gives a negative width or height, which normalized() turns into a proper
    // rectangle.
    band_->setGeometry(QRect(lastClick_, point).normalized());
}

void CQuilloraTavloView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    // The drag ends and the band is hidden before any early return or dialog, so it cannot stay on
    // the screen.
    dragging_ = false;
    band_->hide();
    const QPoint end = event->position().toPoint();
    // Both sides must exceed the minimum, so a long but flat drag makes no area. The first click
    // of a double click stops here too, as it has not moved. The job is tested again because one
    // may have started since the press.
    if (!dragMoved_ || std::abs(end.x() - lastClick_.x()) <= kMinimumDrag ||
        std::abs(end.y() - lastClick_.y()) <= kMinimumDrag || job_ != nullptr) {
        return;
    }
    // Normalised: right to left or bottom to top drags give the same rectangle.
    const Point topLeft = ClientToPage(QPoint(std::min(lastClick_.x(), end.x()), std::min(lastClick_.y(), end.y())));
    // A press at (300, 200) released at (100, 50) gives the corners (100, 50) and (300, 200),
    // which are then converted to page units.
    const Point bottomRight =
        ClientToPage(QPoint(std::max(lastClick_.x(), end.x()), std::max(lastClick_.y(), end.y())));
    if (!RunDialog(dialogs_.AreaDialog())) {
        return;
    }
    const IntRect pageRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    // The settings are read only after the dialog was accepted; cancelling adds no area.
    if (document_.AddArea(pageRect, dialogs_.AreaDialogSettings())) {
        Redraw();
    }
}

void CQuilloraTavloView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base would take the second click as a new press and start a band.
    if (job_ != nullptr || event->button() != Qt::LeftButton || document_.AreaTool() != 0) {
        return;
    }
    const Point point = ClientToPage(event->position().toPoint());
    const PageAreaList& areas = document_.GetCurrentPage().areas;
    const int index = areas.FindAreaAt(point);
    if (index < 0) {
        // A double click outside every area is about converting pages, so the dialog first learns
        // the current page index and the page count.
        dialogs_.SetConversionPages(document_.GetCurrentPageIndex(), document_.GetPageCount());
        if (RunDialog(dialogs_.ConversionDialog())) {
            Redraw();
        }
        return;
    }
    // The shared area dialog may still hold another area's values, so it is loaded with this
    // area's settings before it is shown.
    dialogs_.SetAreaDialogFrom(areas.GetArea(static_cast<std::size_t>(index)).settings);
    if (RunDialog(dialogs_.AreaDialog()) && document_.ChangeAreaSettings(index, dialogs_.AreaDialogSettings())) {
        Redraw();
    }
}

void CQuilloraTavloView::enterEvent(QEnterEvent* event)
{
    UpdateCursor();
    CZoomView::enterEvent(event);
}

void CQuilloraTavloView::DrawPageForPrint(QPainter& painter, int pageIndex, const QTransform& mapping)
{
    // Looks the page up by index, so the caller decides whether the current page moves; an index
    // without a page draws nothing.
    const InkPage* page = document_.Pages().Page(static_cast<std::size_t>(pageIndex));
    if (page == nullptr) {
        return;
    }
    painter.setTransform(mapping);
    const std::unique_ptr<Canvas> canvas = makeCanvas_(painter, true, true);
    page->areas.Draw(*canvas, *page);
}

bool CQuilloraTavloView::PrintPages(QPrinter& printer, int first, int last)
{
    const QTransform mapping = PrintTransform(printer);
    const bool printed = PrintPagesByIndex(printer, first, last, [&](QPainter& painter, int pageIndex) {
        // Drawing does not need this, as the page is passed by index; it leaves the last printed
        // page current for the update below.
        document_.SetCurrentPageIndex(pageIndex);
        DrawPageForPrint(painter, pageIndex, mapping);
    });
    if (printed && first <= last) {
        // The page commands now act on the last printed page: show it.
        document_.UpdateAllViews(kHintRedraw);
    }
    return printed;
}

void CQuilloraTavloView::PrintWithDialog()
{
    QPrinter& printer = printer_.ForNewPrint();
    // Without a page choice nothing is printed and the current page does not change.
    if (const auto pages =
            AskForPrintedPages(printer, this, prompts_, document_.GetPageCount(), document_.GetCurrentPageIndex())) {
        PrintPages(printer, pages->first, pages->last);
    }
}

void CQuilloraTavloView::PrintDirect()
{
    PrintPages(printer_.ForNewPrint(), 1, document_.GetPageCount());
}

void CQuilloraTavloView::PrintPreview()
{
    RunPrintPreview(printer_.ForNewPrint(), this, prompts_, [this](QPrinter& printer) {
        // The mapping is computed from the printer handed in on each call, so it matches that
        // printer's setup at the time of drawing. The current page is never set here, unlike in
        // PrintPages.
        const QTransform mapping = PrintTransform(printer);
        PrintPagesByIndex(printer, 1, document_.GetPageCount(), [&](QPainter& painter, int pageIndex) {
            DrawPageForPrint(painter, pageIndex, mapping);
        });
    });
}
