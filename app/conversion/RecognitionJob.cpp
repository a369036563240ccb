/*
 * Runs a page's recognition on its own thread and passes control to and from the painting thread.
 * KeepGoing on the worker posts a request and sleeps; ServeRepaint on the other thread paints and
 * wakes it. The two flags under mutex_ keep a served request from being painted again.
 */
#include "app/conversion/RecognitionJob.h"

#include <utility>

#include "ink/InkPage.h"

namespace {

std::uint64_t NextJobSerial()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

RecognitionJob::RecognitionJob(const InkPage& page, const AreaSettings& settings, PageRecognizer recognize,
                               RecognitionJobEvents& events)
    : page_(page), settings_(settings), recognize_(std::move(recognize)), events_(events), serial_(NextJobSerial())
{
}

RecognitionJob::~RecognitionJob()
{
    StopAndWait();
}

void RecognitionJob::Start()
{
    if (!worker_.joinable())
        worker_ = std::thread([this] { Run(); });
}

void RecognitionJob::Run()
{
    bool ok = false;
    if (recognize_)
        ok = recognize_(page_.areas, page_.strokes, segmentedInk_, result_, *this, settings_);
    // A cancelled run is a failed one, whatever the recogniser answered.
    events_.Finished(serial_, ok && !cancelled_.load());
}

void RecognitionJob::Cancel()
{
    {
        // The store needs the lock although the flag is atomic: otherwise it could fall between
        // the waiter's test and its sleep, and the wake would be lost.
        std::lock_guard lock(mutex_);
        cancelled_.store(true);
    }
    wake_.notify_all();
}

void RecognitionJob::StopAndWait()
{
    Cancel();
    Join();
}

void RecognitionJob::Join()
{
    // A job that was never started has nothing to join, and a thread cannot join itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

bool RecognitionJob::KeepGoing()
{
    {
        std::lock_guard lock(mutex_);
        if (cancelled_.load())
            return false;
        repaintPending_ = true;
        repaintServed_ = false;
    }
    // Called with the mutex released, since ServeRepaint takes it. A repaint served before the
    // wait begins is not lost, because the wait tests repaintServed_ first.
    events_.RepaintRequested(serial_);
    std::unique_lock lock(mutex_);
    // A cancel never wakes the worker while the other thread still paints.
    wake_.wait(lock, [this] { return repaintServed_ || (cancelled_.load() && !painting_.load()); });
    repaintPending_ = false;
    return !cancelled_.load();
}

bool RecognitionJob::ServeRepaint(const std::function<void()>& paint)
{
    {
        std::lock_guard lock(mutex_);
        if (!repaintPending_ || repaintServed_ || cancelled_.load())
            return false;
        painting_.store(true);
    }
    if (paint)
        paint();
    {
        std::lock_guard lock(mutex_);
        painting_.store(false);
        repaintServed_ = true;
    }
    wake_.notify_all();
    return true;
}

void RecognitionJob::DrawResultOverInk(Canvas& canvas)
{
    result_.DrawOverInk(canvas);
}
