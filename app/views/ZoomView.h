#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTransform>

#include "app/views/ZoomGeometry.h"
#include "ink/Geometry.h"

class CQuilloraTavloDoc;
class QPainter;
class QPagedPaintDevice;

// The scrolling view of one page in page units (0.1 mm) at a scale, or fitted
// into the window; the ink and correction views derive from it and draw in
// page units. The page is centred when smaller than the window, on a dark band
// with a frame; the page itself is white.
class CZoomView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CZoomView(QWidget* parent = nullptr);

    // A width or height of 0 or less leaves the view as it was.
    void SetPageSize(int width, int height);
    // Shows the page at the scale (page units per pixel) and leaves fit mode.
    void SetScale(double scale);
    void FitPage();
    double GetScale() const { return scale_; }
    bool IsFitMode() const { return fit_; }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    // The page's size in pixels (the scroll sizes).
    ZoomSize ScrollSize() const { return scrollSize_; }

    // The page point at the window's centre; scrolls the page point there as
    // far as the scroll range allows.
    Point CentrePoint() const;
    void CentreOn(const Point& page);
    Point ClientToPage(const QPoint& client) const;
    QPoint PageToClient(const Point& page) const;
    // Takes the other view's scale, fit mode and page size, then its scroll position.
    void CopyZoom(const CZoomView& other);

    // Page units to viewport pixels.
    QTransform PageTransform() const;
    // Page units to the printer's pixels at the page's true size.
    QTransform PrintTransform(const QPagedPaintDevice& printer) const;

protected:
    // Draws the page in page units; the painter carries the page mapping.
    virtual void DrawPage(QPainter& painter) = 0;

    // Repaints at once, not at the next event loop turn.
    void Redraw();
    // Zooms to the scale keeping the window's centre point, then repaints.
    void StepZoom(double newScale);
    // The page-size, zoom and redraw hints of the document's view update, as
    // every page view handles them; other hints change nothing.
    void ApplyViewHint(int hint, const CQuilloraTavloDoc& document);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void FitToClient();
    void UpdateScrollBars();
    // The page's top-left corner in viewport pixels.
    QPoint PageOrigin() const;

    int pageWidth_ = 100;
    int pageHeight_ = 100;
    double scale_ = 4.0;
    bool fit_ = true;
    ZoomSize scrollSize_;
};
