/*
 * Runs a real ink view over the test document, with fakes in place of its dialogs, frame, job and,
 * on request, its canvas. Mouse helpers send events straight to the viewport, and the fakes record
 * what the view asks of them. A test that inspects drawing calls must install the recording canvas
 * before it repaints, and read the log after the paint has ended.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "support/RecordingCanvas.h"
#include "app/views/InkView.h"
#include "app/views/InkViewPeers.h"
#include "document/DocumentFixture.h"
#include "fakes/FakeFrameServices.h"
#include "ink/SegmentedInk.h"

class FakeInkViewDialogs final : public InkViewDialogs {
public:
    QDialog& AreaDialog() override { return area; }
    void SetAreaDialogFrom(const AreaSettings& settings) override
    {
        // The history lets a test see what the view put in, while areaSettings is what it reads
        // back. Accepting without a change therefore returns the same settings.
        setFrom.push_back(settings);
        areaSettings = settings;
    }
    AreaSettings AreaDialogSettings() const override { return areaSettings; }
    QDialog& ConversionDialog() override { return conversion; }
    void SetConversionPages(int currentPage, int pageCount) override { pages = {currentPage, pageCount}; }

    QDialog area;
    QDialog conversion;
    AreaSettings areaSettings{1, 0, 2};
    std::vector<AreaSettings> setFrom;
    std::pair<int, int> pages{-1, -1};
};

class FakeInkViewJob final : public InkViewJob {
public:
    FakeInkViewJob() : segmented(2100, 2970) {}
    bool IsPainting() const override { return painting; }
    const SegmentedInk& Segmented() const override { return segmented; }
    void DrawResultOverInk(Canvas& canvas) override
    {
        ++resultDraws;
        // The point leaves a trace in the log, so a paint that draws only the result is not
        // mistaken for an empty one.
        canvas.DrawPoint(1.0f, 1.0f);
    }

    bool painting = false;
    SegmentedInk segmented;
    int resultDraws = 0;
};

// A recording canvas that hands its calls and qualities to the test when the
// paint ends.
struct CanvasLog {
    std::vector<std::string> calls;
    std::vector<std::pair<bool, bool>> qualities;  // smooth, high quality, per canvas made
};

class LoggedCanvas final : public RecordingCanvas {
public:
    explicit LoggedCanvas(CanvasLog& log) : log_(log) {}
    // The base's calls are still alive while this body runs, and they reach the log only here. The
    // log must therefore outlive the canvas.
    ~LoggedCanvas() override { log_.calls.insert(log_.calls.end(), calls.begin(), calls.end()); }

private:
    CanvasLog& log_;
};

// The ink view over the test document, fitted into a 416 x 586 window.
class InkViewTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        view = std::make_unique<CQuilloraTavloView>(*doc, prompts, dialogs, &frame);
        QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate, view.get(), &CQuilloraTavloView::OnUpdate);
        view->resize(416, 586);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        doc->UpdateAllViews(0);
    }

    void TearDown() override
    {
        // The view was built over *doc, so it goes before the base fixture tears anything down.
        view.reset();
        DocumentTest::TearDown();
    }

    void RecordCanvases()
    {
        // The painter goes unused, so whatever the view draws through this canvas is logged and
        // does not reach the screen.
        view->SetCanvasFactory([this](QPainter&, bool smooth, bool highQuality) -> std::unique_ptr<Canvas> {
            log.qualities.emplace_back(smooth, highQuality);
            return std::make_unique<LoggedCanvas>(log);
        });
    }

    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* target = view->viewport();
        // As Qt defines them, button is the one that changed and buttons are those held after the
        // event: a move passes NoButton with the left held, a release the reverse.
        QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(QPoint at) { Drag(at, at); }
    void DoubleClick(QPoint at)
    {
        Click(at);
        // In Qt the double-click event takes the place of the second press, so a double click also
        // has the full effect of a single click first.
        Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    static void Accept(QDialog& dialog) { dialog.accept(); }
    static void Reject(QDialog& dialog) { dialog.reject(); }

    FakeInkViewDialogs dialogs;
    FakeFrameServices frame;
    FakeInkViewJob fakeJob;
    CanvasLog log;
    std::unique_ptr<CQuilloraTavloView> view;
};
