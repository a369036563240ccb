#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>

#include "app/conversion/RecognitionJob.h"
#include "ink/InkPage.h"

namespace {

// The user-interface thread's message queue: the worker posts, the test drains.
class PostedMessages final : public RecognitionJobEvents {
public:
    // Either a repaint request or, with finish set, the end of the job. The ok value means
    // something only for a finish. The serial says which job posted it.
    struct Message {
        std::uint64_t serial = 0;
        bool finish = false;
        bool ok = false;
    };

    void RepaintRequested(std::uint64_t serial) override { Post({serial, false, false}); }
    void Finished(std::uint64_t serial, bool ok) override { Post({serial, true, ok}); }

    // Messages posted before the call are found too, since the condition is tested before the
    // first wait. On a timeout the answer is a failed finish with serial 0, so a loop that reads
    // until the finish still ends.
    Message Next()
    {
        std::unique_lock lock(mutex_);
        // Generous: a hang fails the test instead of blocking the run.
        if (!posted_.wait_for(lock, std::chrono::seconds(30), [this] { return !queue_.empty(); }))
            return {0, true, false};
        Message message = queue_.front();
        queue_.pop_front();
        return message;
    }

private:
    void Post(Message message)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(message);
        }
        // Notified after the lock is released, so the woken reader does not run straight into a
        // held mutex.
        posted_.notify_all();
    }

    // Guards the queue, which the worker fills and the test thread empties.
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Message> queue_;
};

// Adds one stroke before each poll, as the layout analysis grows its ink.
PageRecognizer PollingRecognizer(int polls, int* pollsAnswered = nullptr)
{
    // The captures are copies, because the lambda outlives this call. The counter behind the
    // pointer is written on the worker without a lock, so tests read it only after the job has
    // been joined or stopped.
    return [polls, pollsAnswered](const PageAreaList&, const StrokeList&, SegmentedInk& ink, ContentLayer&,
                                  StepCallback& step, const AreaSettings&) {
        for (int i = 0; i < polls; ++i) {
            ink.AddStroke(InkStroke(), -1);
            if (!step.KeepGoing())
                return false;
            // Counted only after a positive answer, so a poll ended by a cancel does not show up.
            if (pollsAnswered != nullptr)
                ++*pollsAnswered;
        }
        return true;
    };
}

struct Page {
    InkPage page{nullptr};
};

}  // namespace

TEST(RecognitionJob, EveryPollIsOneRepaintWithPaintingSet)
{
    Page page;
    PostedMessages messages;
    int polls = 0;
    RecognitionJob job(page.page, AreaSettings{}, PollingRecognizer(5, &polls), messages);
    job.Start();

    int repaints = 0;
    std::size_t lastStrokeCount = 0;
    for (;;) {
        PostedMessages::Message message = messages.Next();
        ASSERT_EQ(message.serial, job.Serial());
        if (message.finish) {
            EXPECT_TRUE(message.ok);
            break;
        }
        // The drawing callback runs inside this call while the worker is held in its poll, which
        // is why it can read the growing ink without a lock. Painting is set for just that time.
        const bool served = job.ServeRepaint([&] {
            EXPECT_TRUE(job.IsPainting());
            lastStrokeCount = job.Segmented().Strokes().Count();
            ++repaints;
        });
        EXPECT_TRUE(served);
        EXPECT_FALSE(job.IsPainting());
    }
    job.Join();
    EXPECT_EQ(repaints, 5);
    EXPECT_EQ(polls, 5);
    // A stroke is added before each poll, so the fifth repaint sees five.
    EXPECT_EQ(lastStrokeCount, 5u);
}

TEST(RecognitionJob, RepaintOutsideAPollDrawsNothing)
{
    Page page;
    PostedMessages messages;
    // With no polls at all, the finish is the first message, and neither call to serve a repaint
    // has a waiting worker to answer.
    RecognitionJob job(page.page, AreaSettings{}, PollingRecognizer(0), messages);
    bool drawn = false;
    EXPECT_FALSE(job.ServeRepaint([&] { drawn = true; }));  // before the start
    job.Start();
    PostedMessages::Message message = messages.Next();
    EXPECT_TRUE(message.finish);
    EXPECT_TRUE(message.ok);
    job.Join();
    EXPECT_FALSE(job.ServeRepaint([&] { drawn = true; }));  // after the finish
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(job.IsPainting());
}

TEST(RecognitionJob, StopAndWaitReturnsWhileTheWorkerWaitsForARepaint)
{
    Page page;
    PostedMessages messages;
    int polls = 0;
    RecognitionJob job(page.page, AreaSettings{}, PollingRecognizer(5, &polls), messages);
    job.Start();
    // Receiving the request proves that the worker has reached its first poll.
    PostedMessages::Message request = messages.Next();
    ASSERT_FALSE(request.finish);

    job.StopAndWait();  // never served: the cancel alone must free the worker

    // The pending poll was answered with false, so not even the first one counts.
    EXPECT_EQ(polls, 0);
    PostedMessages::Message finish = messages.Next();
    EXPECT_TRUE(finish.finish);
    EXPECT_FALSE(finish.ok);
    bool drawn = false;
    EXPECT_FALSE(job.ServeRepaint([&] { drawn = true; }));  // the late request is stale
    EXPECT_FALSE(drawn);
}

TEST(RecognitionJob, CancelledJobStopsAtItsNextPollWithoutAskingForARepaint)
{
    Page page;
    PostedMessages messages;
    std::promise<void> cancelled;
    // A shared future can be copied into the lambda and the lambda stays copyable. A plain future
    // would make it move-only.
    std::shared_future<void> cancelSeen = cancelled.get_future().share();
    // Starts true, so the final check fails unless the callback really answered false.
    bool answered = true;
    RecognitionJob job(page.page, AreaSettings{},
                       [cancelSeen, &answered](const PageAreaList&, const StrokeList&, SegmentedInk&, ContentLayer&,
                                               StepCallback& step, const AreaSettings&) {
                           // Holds the recogniser back until the cancel has been made. Without
                           // this the poll might come first and ask for a repaint.
                           cancelSeen.wait();
                           answered = step.KeepGoing();
                           return answered;
                       },
                       messages);
    job.Start();
    job.Cancel();
    cancelled.set_value();
    PostedMessages::Message message = messages.Next();
    EXPECT_TRUE(message.finish);  // no repaint request came first
    EXPECT_FALSE(message.ok);
    job.Join();
    EXPECT_FALSE(answered);
}

TEST(RecognitionJob, RecognizerSuccessAfterACancelIsReportedAsFailure)
{
    Page page;
    PostedMessages messages;
    // This recogniser ignores its callback's answer and claims success.
    RecognitionJob job(page.page, AreaSettings{},
                       [](const PageAreaList&, const StrokeList&, SegmentedInk&, ContentLayer&, StepCallback& step,
                          const AreaSettings&) {
                           (void)step.KeepGoing();
                           return true;
                       },
                       messages);
    job.Start();
    // Waiting for the request first makes the cancel arrive while the worker is inside its poll,
    // not before it.
    ASSERT_FALSE(messages.Next().finish);
    job.Cancel();
    PostedMessages::Message finish = messages.Next();
    EXPECT_TRUE(finish.finish);
    // The recogniser returned true, but the cancel decides what the job reports.
    EXPECT_FALSE(finish.ok);
}

TEST(RecognitionJob, DestroyingARunningJobEndsItsWorker)
{
    Page page;
    PostedMessages messages;
    {
        RecognitionJob job(page.page, AreaSettings{}, PollingRecognizer(100), messages);
        job.Start();
        // The worker now waits in the first of 100 polls that nobody will serve, so the destructor
        // itself has to release and end it.
        ASSERT_FALSE(messages.Next().finish);
    }
    SUCCEED();
}
