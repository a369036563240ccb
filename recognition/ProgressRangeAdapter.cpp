/*
 * Maps each engine run's own progress onto one page-wide scale, using the count of finished runs
 * as the offset.
 */
#include "recognition/ProgressRangeAdapter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

ProgressRangeAdapter::ProgressRangeAdapter(ProgressCallback& outer, int runsExpected)
    : outer_(outer), runsExpected_(runsExpected)
{
}

bool ProgressRangeAdapter::Report(int done, int total)
{
    // In 64 bits: a long page times a large engine total does not fit an int.
    const std::int64_t runTotal = std::max(total, 1);
    const std::int64_t runDone = std::clamp<std::int64_t>(done, 0, runTotal);
    const std::int64_t pageTotal = runTotal * std::max(runsExpected_, 1);
    // With 3 runs expected, 1 finished and 50 of 100 done, this is 50 + 100 = 150 of 300.
    const std::int64_t pageDone = std::min(runDone + runTotal * std::max(runsCompleted_, 0), pageTotal);
    if (pageTotal <= INT_MAX) {
        return outer_.Report(static_cast<int>(pageDone), static_cast<int>(pageTotal));
    }
    // Both values shrink by the same factor, so the reported share stays the same apart from
    // rounding.
    const double scale = static_cast<double>(INT_MAX) / static_cast<double>(pageTotal);
    return outer_.Report(static_cast<int>(static_cast<double>(pageDone) * scale), INT_MAX);
}
