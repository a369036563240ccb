#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "app/views/InkViewPeers.h"
#include "ink/AreaSettings.h"
#include "ink/ProgressCallbacks.h"
#include "ink/SegmentedInk.h"
#include "recognition/content/ContentLayer.h"

class InkPage;
class PageAreaList;
struct StrokeList;

// The page recognition the worker runs, injected so the protocol can be tested
// without the engine.
using PageRecognizer = std::function<bool(const PageAreaList& areas, const StrokeList& strokes,
                                          SegmentedInk& progressInk, ContentLayer& out, StepCallback& step,
                                          const AreaSettings& defaults)>;

// What the worker tells the user-interface thread. Both are called on the
// worker thread and must only post a message: the receiver answers a repaint
// request with ServeRepaint and a finish with the job's result, on its own
// thread. The serial names the job, so a message arriving after the job was
// discarded can be recognised and dropped.
class RecognitionJobEvents {
public:
    virtual ~RecognitionJobEvents() = default;
    virtual void RepaintRequested(std::uint64_t jobSerial) = 0;
    virtual void Finished(std::uint64_t jobSerial, bool ok) = 0;
};

// One page's recognition on a worker thread. Between steps the worker asks the
// user-interface thread for a repaint and waits until it was served or the job
// was cancelled; only then, or after the finish, may the other thread read the
// segmented ink and the result. A cancel wakes a waiting worker at once, so the
// user-interface thread can join it without serving anything (a blocking
// cross-thread call would deadlock there).
class RecognitionJob final : public StepCallback, public InkViewJob {
public:
    // The page is borrowed and must stay unchanged until the worker has ended.
    RecognitionJob(const InkPage& page, const AreaSettings& settings, PageRecognizer recognize,
                   RecognitionJobEvents& events);
    ~RecognitionJob() override;
    RecognitionJob(const RecognitionJob&) = delete;
    RecognitionJob& operator=(const RecognitionJob&) = delete;

    std::uint64_t Serial() const { return serial_; }
    const InkPage& Page() const { return page_; }

    void Start();
    // Asks the worker to stop at its next poll and wakes it; never waits.
    void Cancel();
    bool IsCancelled() const { return cancelled_.load(); }
    // Cancels, wakes and joins the worker. Afterwards nothing reads the page.
    void StopAndWait();
    // Joins a worker that has reported its finish.
    void Join();

    // User-interface thread, on a repaint request: runs paint with painting set
    // while the worker waits, then lets the worker go on. Outside a pending
    // request (or after a cancel) it runs nothing and answers false.
    bool ServeRepaint(const std::function<void()>& paint);

    // The converted content; to be taken only after the finish.
    ContentLayer& Result() { return result_; }

    bool KeepGoing() override;

    bool IsPainting() const override { return painting_.load(); }
    const SegmentedInk& Segmented() const override { return segmentedInk_; }
    void DrawResultOverInk(Canvas& canvas) override;

    // The worker's fixed ink size, whatever the page's.
    static constexpr std::int32_t kInkWidth = 2100;
    static constexpr std::int32_t kInkHeight = 2970;

private:
    void Run();

    const InkPage& page_;
    AreaSettings settings_;
    PageRecognizer recognize_;
    RecognitionJobEvents& events_;
    std::uint64_t serial_;

    SegmentedInk segmentedInk_{kInkWidth, kInkHeight};
    ContentLayer result_;

    std::atomic<bool> cancelled_{false};
    std::atomic<bool> painting_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool repaintPending_ = false;  // guarded by mutex_
    bool repaintServed_ = false;   // guarded by mutex_

    std::thread worker_;
};
