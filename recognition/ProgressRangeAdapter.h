#pragma once

#include "ink/ProgressCallbacks.h"

// Spreads the engine runs of one page over one progress range: run k of N
// (counted from 1) reports within (k - 1) / N .. k / N of the outer range.
class ProgressRangeAdapter : public ProgressCallback {
public:
    ProgressRangeAdapter(ProgressCallback& outer, int runsExpected);

    // Reports (done + total x runs completed, total x runs expected) to the
    // outer callback and returns its answer. The report never passes the
    // outer total, even when more runs come than were expected.
    bool Report(int done, int total) override;

    // Called by the word recognizer when an engine run has ended.
    void CountFinishedRun() { ++runsCompleted_; }
    int RunsCompleted() const { return runsCompleted_; }

private:
    ProgressCallback& outer_;
    int runsExpected_ = 0;
    int runsCompleted_ = 0;
};
