/*
 * Measures one progress step between a recognition worker and the thread that serves its repaints.
 * The job's work function polls its step callback until told to stop, while the job's events land
 * in a queue from which the benchmark loop takes one per iteration. With argument 1 the worker
 * first fills the ink, and each served repaint draws it into an image.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include <QImage>
#include <QPainter>

#include "app/canvas/PainterCanvas.h"
#include "app/conversion/RecognitionJob.h"
#include "ink/InkPage.h"

namespace {

// The user-interface thread's queue, drained by the benchmark loop.
class Queue final : public RecognitionJobEvents {
public:
    // Both events shrink to one flag, true for the finish; their arguments are dropped.
    void RepaintRequested(std::uint64_t) override { Post(false); }
    void Finished(std::uint64_t, bool) override { Post(true); }

    bool NextIsFinish()
    {
        std::unique_lock lock(mutex_);
        // The predicate covers spurious wakeups and events posted before the wait began, so
        // front() is not called on an empty queue.
        posted_.wait(lock, [this] { return !queue_.empty(); });
        const bool finish = queue_.front();
        queue_.pop_front();
        return finish;
    }

private:
    void Post(bool finish)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(finish);
        }
        // Notifying after the lock is released spares the woken thread from blocking on the mutex
        // at once.
        posted_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<bool> queue_;
};

// 500 wavy strokes of 200 points across the worker's ink, as a dense page.
void FillDenseInk(SegmentedInk& ink)
{
    PenStyle pen;
    for (int s = 0; s < 500; ++s) {
        std::vector<Point> points;
        // Ten strokes to a row: stroke 123 has column 3 and row 12, so it starts at x 640 and y
        // 736.
        const double x0 = 40.0 + (s % 10) * 200.0;
        const double y0 = 40.0 + (s / 10) * 58.0;
        for (int i = 0; i < 200; ++i) {
            const double t = i / 199.0;
            points.push_back({static_cast<std::int32_t>(x0 + 180.0 * t),
                              static_cast<std::int32_t>(y0 + 20.0 * std::sin(t * 25.0 + s))});
        }
        ink.AddStroke(InkStroke::FromPoints(pen, points.data(), points.data() + points.size()), -1);
    }
}

// One progress step per iteration: the worker polls, the loop serves the
// repaint (empty, or drawing the dense ink with the fast canvas).
void BM_ProgressStep(benchmark::State& state)
{
    const bool paintInk = state.range(0) != 0;
    InkPage page(nullptr);
    Queue queue;
    // Queue and flag are declared before the job that refers to them, so they are destroyed after
    // it.
    std::atomic<bool> stop{false};
    RecognitionJob job(page, AreaSettings{},
                       [&stop, paintInk](const PageAreaList&, const StrokeList&, SegmentedInk& ink, ContentLayer&,
                                         StepCallback& step, const AreaSettings&) {
                           if (paintInk)
                               FillDenseInk(ink);
                           while (!stop.load() && step.KeepGoing()) {
                           }
                           return true;
                       },
                       queue);
    QImage image(1050, 1485, QImage::Format_ARGB32_Premultiplied);
    job.Start();
    for (auto _ : state) {
        if (queue.NextIsFinish())
            break;
        job.ServeRepaint([&] {
            if (!paintInk)
                return;
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(0.5, 0.5);
            PainterCanvas canvas(painter, false, false);
            job.Segmented().Draw(canvas);
        });
    }
    // Must be raised before the wait, as the worker's loop tests it on every turn.
    stop.store(true);
    job.StopAndWait();
    state.SetItemsProcessed(state.iterations());
}
// Argument 0 times the bare handover; the extra time at 1 comes from painting.
BENCHMARK(BM_ProgressStep)->ArgName("paintDenseInk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
