/*
 * Shows the current page's content layer and lets mouse tools correct it. A press is converted to
 * page coordinates and handed to the tool the document has selected, which hit-tests the layer;
 * shape and text changes then go through the document, while selection changes go straight to the
 * layer's layout. Work that could trigger repaints is queued until after a paint. Screen, print
 * and preview share one drawing routine, but printing moves the document's current page along and
 * previewing does not. The canvas factory and the menu runner are replaceable functions.
 */
#include "app/views/CorrectionView.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include "app/canvas/PainterCanvas.h"
#include "app/dialogs/EditTextDialog.h"
#include "app/document/CommandIds.h"
#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/ViewHints.h"
#include "app/platform/UserPrompts.h"
#include "app/views/CandidateMenuText.h"
#include "app/views/FrameServices.h"
#include "app/views/PagePrinting.h"
#include "app/views/PaneScrolling.h"
#include "recognition/content/ContentLayer.h"

namespace {

// The tool cursors, drawn white under black so they show on the page and the
// dark band alike. The alternative-shape cursor is an arrow with a small circle
// and square beside it; the edit-text cursor a text beam with a pen stroke.
QCursor ToolCursor(int tool)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        if (tool == 0) {
            painter.drawLine(0, 0, 0, 14);
            painter.drawLine(0, 0, 10, 10);
            painter.drawLine(0, 14, 10, 10);
            painter.drawEllipse(14, 16, 8, 8);
            painter.drawRect(22, 22, 8, 8);
        } else {
            painter.drawLine(5, 2, 11, 2);
            painter.drawLine(8, 2, 8, 18);
            painter.drawLine(5, 18, 11, 18);
            painter.drawLine(16, 26, 28, 14);
        }
    }
    // The hot spot is the arrow's tip at (0, 0), or the middle of the text beam, whose stem runs
    // from y 2 to y 18 at x 8.
    return tool == 0 ? QCursor(pixmap, 0, 0) : QCursor(pixmap, 8, 10);
}

}  // namespace

CCorrectionView::CCorrectionView(CQuilloraTavloDoc& document, UserPrompts& prompts, FrameServices* frame,
                                 QWidget* parent)
    : CZoomView(parent), document_(document), prompts_(prompts), frame_(frame)
{
    makeCanvas_ = [](QPainter& painter, bool smooth, bool highQuality) -> std::unique_ptr<Canvas> {
        return std::make_unique<PainterCanvas>(painter, smooth, highQuality);
    };
    runMenu_ = [](QMenu& menu, const QPoint& screenPoint) { return menu.exec(screenPoint); };
    // Tracking delivers moves with no button held, so the cursor is brought up to date while the
    // mouse merely hovers.
    viewport()->setMouseTracking(true);
    ScrollPanesTogetherThroughFrame(*this, frame_);
    UpdateCursor();
}

CCorrectionView::~CCorrectionView() = default;

// The layer of the document's current page, or null. The page count is checked first so that no
// current page is asked for in an empty document.
ContentLayer* CCorrectionView::CurrentLayer()
{
    if (document_.GetPageCount() <= 0) {
        return nullptr;
    }
    return ContentLayerOperations::LayerOf(document_.GetCurrentPage().Content());
}

double CCorrectionView::HitTolerance() const
{
    // GetScale turns screen pixels into page units, so the hit area keeps its size on the screen
    // at any zoom. At a scale of 2 the distance is 32 and the result 1024; callers must pass it on
    // as a squared value.
    const double distance = GetScale() * kHitPixels;
    return distance * distance;
}

void CCorrectionView::UpdateCursor()
{
    // A running conversion takes precedence over the tool's cursor, though the press handler does
    // not test for one.
    if (document_.IsConverting()) {
        viewport()->setCursor(Qt::WaitCursor);
        return;
    }
    const int tool = document_.CorrectionTool();
    if (tool == 0 || tool == 1) {
        viewport()->setCursor(ToolCursor(tool));
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
    }
}

void CCorrectionView::OnUpdate(int hint, int)
{
    ApplyViewHint(hint, document_);
    UpdateCursor();
}

void CCorrectionView::paintEvent(QPaintEvent* event)
{
    ++paints_;
    CZoomView::paintEvent(event);
    // Showing the size and moving the tool may touch the frame's widgets and
    // this view; done after the paint, they cannot start a repaint loop.
    if (!afterPaintQueued_) {
        // The flag folds several paints into one queued call. Giving this view as the context
        // object drops the call if the view is destroyed first.
        afterPaintQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { AfterPaint(); }, Qt::QueuedConnection);
    }
}

void CCorrectionView::AfterPaint()
{
    // Cleared before the work below, so a paint which that work causes can queue its own
    // follow-up.
    afterPaintQueued_ = false;
    if (document_.GetPageCount() <= 0) {
        return;
    }
    if (frame_ != nullptr) {
        frame_->ShowFontSize(document_.GetFontSize());
    }
    // The tool may change here, so the cursor is set afterwards.
    document_.EnsureValidCorrectionTool();
    UpdateCursor();
}

void CCorrectionView::DrawLayer(QPainter& painter, ContentLayer& layer)
{
    const std::unique_ptr<Canvas> canvas = makeCanvas_(painter, true, true);
    layer.DrawTypeset(*canvas);
}

void CCorrectionView::DrawPage(QPainter& painter)
{
    if (ContentLayer* layer = CurrentLayer()) {
        DrawLayer(painter, *layer);
    }
}

void CCorrectionView::mousePressEvent(QMouseEvent* event)
{
    UpdateCursor();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint client = event->position().toPoint();
    const Point point = ClientToPage(client);
    // Both points start at the press, so the first move of a drag is measured from there.
    anchor_ = point;
    last_ = point;
    switch (document_.CorrectionTool()) {
    case 0:
        ChooseAlternativeShape(point, client);
        break;
    case 1:
        EditLineText(point);
        break;
    case 2:
        if (ContentLayer* layer = CurrentLayer()) {
            // A plain click drops the old selection before toggling, so only what is hit ends up
            // selected. With Shift or Ctrl held the rest stays, and clicking a selected line takes
            // it out.
            if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0) {
                layer->Layout().ClearSelection();
            }
            layer->Layout().ToggleSelectionAt(point);
            Redraw();
            // Qt grabs the mouse for the viewport between press and release.
            capture_ = true;
        }
        break;
    default:
        break;
    }
}

void CCorrectionView::ChooseAlternativeShape(const Point& point, const QPoint& client)
{
    ContentLayer* layer = CurrentLayer();
    if (layer == nullptr) {
        return;
    }
    std::vector<std::string> labels;
    int chosen = -1;
    // The call fills labels and chosen. A negative group means nothing was hit, and chosen starts
    // at -1 so that no item is checked unless the layer names one.
    const int group = layer->HitTestShapeGroup(point, HitTolerance(), labels, chosen);
    if (group < 0 || labels.empty()) {
        return;
    }
    QMenu menu(this);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QAction* action = menu.addAction(CandidateMenuText(labels[i]));
        // Items carry their index plus one, because an action without data reads as 0 and must not
        // pass for the first candidate.
        action->setData(static_cast<int>(i) + 1);
        action->setCheckable(true);
        action->setChecked(static_cast<int>(i) == chosen);
    }
    const QPoint global = viewport()->mapToGlobal(client);
    // Centres the menu on the click horizontally and opens it at the click's height: a 200-pixel
    // menu for a click at x 500 starts at x 400.
    const QPoint at(global.x() - menu.sizeHint().width() / 2, global.y());
    QAction* picked = runMenu_(menu, at);
    if (picked == nullptr) {
        return;
    }
    const int command = picked->data().toInt();
    // Picking the checked item again changes nothing and must not reach the document. With chosen
    // 2 that item's command is 3; with chosen -1 the comparison is against 0, which no item
    // carries.
    if (command < 1 || command > static_cast<int>(labels.size()) || command == chosen + 1) {
        return;
    }
    if (document_.ChooseShape(group, command - 1)) {
        Redraw();
    }
}

void CCorrectionView::EditLineText(const Point& point)
{
    ContentLayer* layer = CurrentLayer();
    if (layer == nullptr) {
        return;
    }
    std::u16string text;
    // Fills text with the line's present wording, which seeds the dialog and later shows whether
    // anything was edited. A negative line means no hit.
    const int line = layer->HitTestTextLine(point, HitTolerance(), text);
    if (line < 0) {
        return;
    }
    EditTextDialog dialog(this, text);
    // Accepting the dialog with the text unaltered counts as no change, so the document is not
    // called.
    if (prompts_.Exec(dialog) != QDialog::Accepted || dialog.Text() == text) {
        return;
    }
    if (document_.ChangeLineText(line, dialog.Text())) {
        Redraw();
    }
}

void CCorrectionView::mouseMoveEvent(QMouseEvent* event)
{
    UpdateCursor();
    // Only the selector's press sets the capture, but the tool can change during a drag, so it is
    // checked again on each move.
    if (!capture_ || document_.CorrectionTool() != 2) {
        return;
    }
    const Point point = ClientToPage(event->position().toPoint());
    ContentLayer* layer = CurrentLayer();
    if (layer != nullptr && layer->Layout().ToggleSelectionInDrag(anchor_, last_, point)) {
        Redraw();
    }
    // Moves on even when nothing was toggled, so each step covers just the stretch since the
    // previous move; the anchor stays at the press.
    last_ = point;
}

void CCorrectionView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        capture_ = false;
    }
}

void CCorrectionView::enterEvent(QEnterEvent* event)
{
    UpdateCursor();
    CZoomView::enterEvent(event);
}

bool CCorrectionView::OnCorrectionFontSize(double size)
{
    // The finite test is needed beside the comparison: NaN <= 0.0 is false, so NaN would otherwise
    // get through.
    if (!std::isfinite(size) || size <= 0.0 || !IsCorrectionFontSizeEnabled()) {
        return false;
    }
    if (!document_.SetFontSize(size)) {
        return false;
    }
    document_.UpdateAllViews(kHintDocumentChanged);
    return true;
}

bool CCorrectionView::IsCorrectionFontSizeEnabled()
{
    return !document_.IsConverting() && document_.GetPageCount() > 0 && document_.HasTextLines();
}

bool CCorrectionView::HandlesCommand(int id) const
{
    return id == command::kPrint || id == command::kPrintDirect || id == command::kPrintPreview;
}

void CCorrectionView::OnCommand(int id)
{
    if (id == command::kPrint) {
        PrintWithDialog();
    } else if (id == command::kPrintDirect) {
        PrintDirect();
    } else if (id == command::kPrintPreview) {
        PrintPreview();
    }
}

bool CCorrectionView::PrintPages(QPrinter& printer, int first, int last)
{
    const QTransform mapping = PrintTransform(printer);
    const bool printed = PrintPagesByIndex(printer, first, last, [&](QPainter& painter, int pageIndex) {
        // CurrentLayer reads the document's current page, so the index has to be set before the
        // layer is fetched.
        document_.SetCurrentPageIndex(pageIndex);
        if (ContentLayer* layer = CurrentLayer()) {
            painter.setTransform(mapping);
            DrawLayer(painter, *layer);
        }
    });
    if (printed && first <= last) {
        // The page commands now act on the last printed page: show it.
        document_.UpdateAllViews(kHintRedraw);
    }
    return printed;
}

void CCorrectionView::PrintWithDialog()
{
    QPrinter& printer = printer_.ForNewPrint();
    // An empty result prints nothing and leaves the current page as it was.
    if (const auto pages =
            AskForPrintedPages(printer, this, prompts_, document_.GetPageCount(), document_.GetCurrentPageIndex())) {
        PrintPages(printer, pages->first, pages->last);
    }
}

bool CCorrectionView::PrintPreviewPages(QPrinter& printer)
{
    const QTransform mapping = PrintTransform(printer);
    return PrintPagesByIndex(printer, 1, document_.GetPageCount(), [&](QPainter& painter, int pageIndex) {
        // Fetches the page by index instead of making it current, which is what keeps the preview
        // from moving the user's page. A missing page or layer draws nothing.
        InkPage* page = document_.Pages().Page(static_cast<std::size_t>(pageIndex));
        ContentLayer* layer = page != nullptr ? ContentLayerOperations::LayerOf(page->Content()) : nullptr;
        if (layer != nullptr) {
            painter.setTransform(mapping);
            DrawLayer(painter, *layer);
        }
    });
}

void CCorrectionView::PrintDirect()
{
    // With no pages the range is 1 to 0, which PrintPages treats as empty when it decides whether
    // to update the views.
    PrintPages(printer_.ForNewPrint(), 1, document_.GetPageCount());
}

void CCorrectionView::PrintPreview()
{
    RunPrintPreview(printer_.ForNewPrint(), this, prompts_, [this](QPrinter& printer) { PrintPreviewPages(printer); });
}
