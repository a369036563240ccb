/*
 * Shows one page in a scroll area, either at a fixed scale or fitted to the window. Page size,
 * scale and fit mode determine scrollSize_, the page's size in pixels; the scroll-bar ranges, the
 * page's origin and the transform all follow from it. A change therefore updates scrollSize_ first
 * and calls UpdateScrollBars next. Painting and the conversions between client and page share
 * PageTransform, so a clicked point matches what is drawn there.
 */
#include "app/views/ZoomView.h"

#include <algorithm>
#include <cmath>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include "app/document/QuilloraTavloDoc.h"
#include "app/document/ViewHints.h"
#include "ink/NumericConversions.h"

namespace {

constexpr int kFrameWidth = 2;

}  // namespace

CZoomView::CZoomView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void CZoomView::SetPageSize(int width, int height)
{
    // An unchanged size returns early, which keeps the scroll position and avoids a needless
    // update.
    if (width <= 0 || height <= 0 || (width == pageWidth_ && height == pageHeight_)) {
        return;
    }
    pageWidth_ = width;
    pageHeight_ = height;
    if (fit_) {
        FitToClient();
    } else {
        scrollSize_ = ScrollSizeAtScale(pageWidth_, pageHeight_, scale_);
    }
    UpdateScrollBars();
}

void CZoomView::SetScale(double scale)
{
    // NaN is refused too. The current scale is still accepted in fit mode, because setting it is
    // what ends that mode.
    if (!(scale > 0.0) || (scale == scale_ && !fit_)) {
        return;
    }
    scale_ = scale;
    fit_ = false;
    scrollSize_ = ScrollSizeAtScale(pageWidth_, pageHeight_, scale_);
    UpdateScrollBars();
}

void CZoomView::FitPage()
{
    // If the page cannot be fitted, the size stays empty and nothing is left to scroll. Fit mode
    // is switched on even then, so the next resize tries again.
    scrollSize_ = {};
    FitToClient();
    fit_ = true;
    UpdateScrollBars();
}

void CZoomView::FitToClient()
{
    const QSize client = viewport()->size();
    // When no fit is possible, the former size and scale stay in force.
    if (const auto fit = FitPageToClient(pageWidth_, pageHeight_, client.width(), client.height())) {
        scrollSize_ = fit->scrollSize;
        scale_ = fit->scale;
    }
}

void CZoomView::UpdateScrollBars()
{
    const QSize client = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
    // A page 1000 pixels wide in a client of 600 scrolls from 0 to 400; one that fits gets an
    // empty range, which holds the bar at 0.
    horizontalScrollBar()->setRange(0, std::max(0, scrollSize_.width - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, scrollSize_.height - client.height()));
    viewport()->update();
}

QPoint CZoomView::PageOrigin() const
{
    const QSize client = viewport()->size();
    // A page 416 pixels wide in a client of 800 starts at 192. A page at least as wide as the
    // client starts at minus the bar's value. The two directions are decided separately.
    const int x = scrollSize_.width < client.width() ? (client.width() - scrollSize_.width) / 2
                                                     : -horizontalScrollBar()->value();
    const int y = scrollSize_.height < client.height() ? (client.height() - scrollSize_.height) / 2
                                                       : -verticalScrollBar()->value();
    return {x, y};
}

QTransform CZoomView::PageTransform() const
{
    // Isotropic: the smaller of the two ratios serves both directions.
    const double factor = std::min(static_cast<double>(scrollSize_.width) / pageWidth_,
                                   static_cast<double>(scrollSize_.height) / pageHeight_);
    const QPoint origin = PageOrigin();
    QTransform transform;
    // Points are scaled first and then moved, although the calls read the other way round. The
    // origin is in pixels, so scaling it as well would misplace the page.
    transform.translate(origin.x(), origin.y());
    transform.scale(factor, factor);
    return transform;
}

QTransform CZoomView::PrintTransform(const QPagedPaintDevice& printer) const
{
    // Only the printer's resolution and the page size count here; zoom and scroll position have no
    // effect on the print.
    const ZoomSize viewport = PrintViewport(printer.logicalDpiX(), printer.logicalDpiY(), pageWidth_, pageHeight_);
    const double factor = std::min(static_cast<double>(viewport.width) / pageWidth_,
                                   static_cast<double>(viewport.height) / pageHeight_);
    return QTransform::fromScale(factor, factor);
}

Point CZoomView::ClientToPage(const QPoint& client) const
{
    bool invertible = false;
    const QTransform inverse = PageTransform().inverted(&invertible);
    // An empty scroll size makes the factor 0, which has no inverse; the result is then a default
    // point.
    if (!invertible) {
        return {};
    }
    const QPointF page = inverse.map(QPointF(client));
    return {SaturatingToInt(std::round(page.x())), SaturatingToInt(std::round(page.y()))};
}

QPoint CZoomView::PageToClient(const Point& page) const
{
    const QPointF client = PageTransform().map(QPointF(page.x, page.y));
    return {SaturatingToInt(std::round(client.x())), SaturatingToInt(std::round(client.y()))};
}

Point CZoomView::CentrePoint() const
{
    const QSize client = viewport()->size();
    return ClientToPage(QPoint(client.width() / 2, client.height() / 2));
}

void CZoomView::CentreOn(const Point& page)
{
    const QSize client = viewport()->size();
    // Adding the bar values cancels the scrolling contained in PageToClient, leaving the position
    // within the scrolled content. Position 900 in a client 600 wide asks for a bar value of 600.
    const QPoint device = PageToClient(page) + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Qt clamps the value into the range.
    horizontalScrollBar()->setValue(device.x() - client.width() / 2);
    verticalScrollBar()->setValue(device.y() - client.height() / 2);
}

void CZoomView::CopyZoom(const CZoomView& other)
{
    // Scale and mode are copied first because SetPageSize computes the scroll size from them.
    scale_ = other.scale_;
    fit_ = other.fit_;
    // Cleared, so the other view's size always takes effect.
    pageWidth_ = 0;
    pageHeight_ = 0;
    SetPageSize(other.pageWidth_, other.pageHeight_);
    // The bars come last: SetPageSize has set their ranges by now, and earlier values would be
    // clamped to the old ones. In a client of another size they may still be clamped.
    horizontalScrollBar()->setValue(other.horizontalScrollBar()->value());
    verticalScrollBar()->setValue(other.verticalScrollBar()->value());
}

void CZoomView::resizeEvent(QResizeEvent* event)
{
    // In fit mode the scale follows the window. At a fixed scale only the ranges and page steps
    // change.
    if (fit_) {
        FitToClient();
    }
    UpdateScrollBars();
    QAbstractScrollArea::resizeEvent(event);
}

void CZoomView::scrollContentsBy(int, int)
{
    // The page's origin is read from the bars at paint time, so the whole viewport is redrawn
    // instead of having its pixels shifted.
    viewport()->update();
}

void CZoomView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QSize client = viewport()->size();
    const QPoint origin = PageOrigin();
    const QRect page(origin, QSize(scrollSize_.width, scrollSize_.height));
    if (origin.x() > 0 || origin.y() > 0) {
        // Centred in a larger window: the bands around the page, and its frame.
        const QRegion bands = QRegion(QRect(QPoint(0, 0), client)) - QRegion(page);
        for (const QRect& band : bands) {
            painter.fillRect(band, palette().color(QPalette::Dark));
        }
        painter.setPen(QPen(palette().color(QPalette::Shadow), kFrameWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(page.adjusted(-1, -1, 1, 1));
    }
    // The white sheet is filled in viewport pixels, before the transform is set. From there on the
    // painter works in page units, which is what DrawPage receives.
    painter.fillRect(page, Qt::white);
    painter.setTransform(PageTransform());
    DrawPage(painter);
}

void CZoomView::Redraw()
{
    // Paints at once, where update() would only queue a paint for the event loop.
    viewport()->repaint();
}

void CZoomView::StepZoom(double newScale)
{
    // The centre is read before the scale changes, since the conversion depends on the scale.
    // Centring has to wait until SetScale has set the new scroll ranges.
    const Point centre = CentrePoint();
    SetScale(newScale);
    CentreOn(centre);
    Redraw();
}

void CZoomView::ApplyViewHint(int hint, const CQuilloraTavloDoc& document)
{
    switch (hint) {
    case kHintDocumentChanged:
    case kHintPageSizeChanged:
        // The redraw follows even when the size is the same, since SetPageSize then does nothing.
        SetPageSize(document.GetPageWidth(), document.GetPageHeight());
        Redraw();
        break;
    case kHintSetScale:
        // Passing the current scale keeps the zoom and leaves fit mode, so later resizes no longer
        // change it.
        SetScale(GetScale());
        Redraw();
        break;
    case kHintFitPage:
        FitPage();
        Redraw();
        break;
    case kHintEnlarge:
        // The same limit as in ZoomInStep: 1.5 still goes to 0.5, while anything lower stays and
        // is not repainted.
        if (GetScale() >= 1.5) {
            StepZoom(GetScale() - 1.0);
        }
        break;
    case kHintReduce:
        // The limit is tested before the step, so 15.5 still goes to 16.5.
        if (GetScale() < 16.0) {
            StepZoom(GetScale() + 1.0);
        }
        break;
    case kHintRedraw:
        Redraw();
        break;
    default:
        break;
    }
}
