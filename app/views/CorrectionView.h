#pragma once

#include <functional>
#include <memory>

#include <QPoint>

#include "app/frame/CommandTarget.h"
#include "app/views/ViewPrinter.h"
#include "app/views/ZoomView.h"
#include "ink/Geometry.h"

class Canvas;
class ContentLayer;
class CQuilloraTavloDoc;
class FrameServices;
class QAction;
class QMenu;
class QPainter;
class QPrinter;
class UserPrompts;

// The right pane: the current page's converted content typeset as a clean
// page, where the user corrects it. The alternative-shape tool (0) offers a
// group's other candidates, the edit-text tool (1) edits a line's text, the
// text selector (2) selects lines by click and drag. Corrections stay allowed
// while a recognition job runs: they touch only the page's own content, which
// the worker never reads. While it is the active view it prints and previews
// the converted pages; while it is shown it takes the correction font-size box.
class CCorrectionView final : public CZoomView, public CommandTarget, public FontSizeTarget {
    Q_OBJECT

public:
    using CanvasFactory = std::function<std::unique_ptr<Canvas>(QPainter& painter, bool smooth, bool highQuality)>;
    // Opens the candidate menu at the screen point; the picked item, or null
    // when the menu was dismissed.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPoint)>;

    // 16 screen pixels: the distance within which a click hits an item.
    static constexpr double kHitPixels = 16.0;

    CCorrectionView(CQuilloraTavloDoc& document, UserPrompts& prompts, FrameServices* frame,
                    QWidget* parent = nullptr);
    ~CCorrectionView() override;

    void SetCanvasFactory(CanvasFactory factory) { makeCanvas_ = std::move(factory); }
    void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

    // The document's view update (connected directly).
    void OnUpdate(int hint, int value);

    // The squared hit distance in page units at the present scale.
    double HitTolerance() const;
    Point Anchor() const { return anchor_; }
    Point LastPoint() const { return last_; }
    bool HasCapture() const { return capture_; }
    int PaintCount() const { return paints_; }

    // A size accepted in the correction font-size box (page units, as the frame
    // reads the box); true when an action was pushed. A size that is not
    // positive and finite is refused.
    bool OnCorrectionFontSize(double size);
    // The box is usable only without a job and with recognised text lines.
    bool IsCorrectionFontSizeEnabled();

    // CommandTarget: printing, printing without the dialog and the print preview.
    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;

    // FontSizeTarget: the correction box, in page units.
    void ApplyFontSize(double size) override { OnCorrectionFontSize(size); }
    bool CanApplyFontSize() override { return IsCorrectionFontSizeEnabled(); }

    // Prints pages first to last (from 1), one sheet each at true size, then
    // makes the last current and tells every view. False when the printer
    // could not be opened.
    bool PrintPages(QPrinter& printer, int first, int last);
    // The application's printer, used for every print and preview from now on.
    void SetPrinter(ViewPrinter::Source printer) { printer_.Share(std::move(printer)); }
    void PrintWithDialog();
    // Prints every page on the printer as it is set up, without asking.
    void PrintDirect();
    // Draws pages by index and leaves the current page alone.
    void PrintPreview();
    // What the preview draws: every page, the current one unchanged.
    bool PrintPreviewPages(QPrinter& printer);

protected:
    void DrawPage(QPainter& painter) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    ContentLayer* CurrentLayer();
    void UpdateCursor();
    void AfterPaint();
    void ChooseAlternativeShape(const Point& point, const QPoint& client);
    void EditLineText(const Point& point);
    void DrawLayer(QPainter& painter, ContentLayer& layer);

    Point anchor_;
    Point last_;
    bool capture_ = false;
    bool afterPaintQueued_ = false;
    int paints_ = 0;

    CQuilloraTavloDoc& document_;
    UserPrompts& prompts_;
    FrameServices* frame_;
    CanvasFactory makeCanvas_;
    MenuRunner runMenu_;
    ViewPrinter printer_;
};
