#include "layout/textlines/IntervalList.h"

#include <algorithm>
#include <iterator>

namespace {

std::int64_t Width(const IntervalList::Interval& interval)
{
    return std::int64_t{interval.hi} - interval.lo + 1;
}

}  // namespace

void IntervalList::Add(std::int32_t lo, std::int32_t hi)
{
    if (lo > hi) {
        return;
    }
    // lo - 1 and hi + 1 in 64 bits: the edges of the int range must not wrap.
    const std::int64_t touchLow = std::int64_t{lo} - 1;
    const std::int64_t touchHigh = std::int64_t{hi} + 1;

    // `last` is one past the intervals that start no later than hi + 1 ...
    const auto last = std::upper_bound(intervals_.begin(), intervals_.end(), touchHigh,
                                       [](std::int64_t value, const Interval& interval) { return value < interval.lo; });
    // ... and `first` the first of those that reaches lo - 1 or beyond. Because the
    // list is sorted and disjoint, the his are ascending too.
    const auto first = std::lower_bound(intervals_.begin(), last, touchLow,
                                        [](const Interval& interval, std::int64_t value) { return interval.hi < value; });
    if (first == last) {
        intervals_.insert(last, Interval{lo, hi});
        covered_ += Width(Interval{lo, hi});
        return;
    }
    const Interval merged{std::min(lo, first->lo), std::max(hi, std::prev(last)->hi)};
    for (auto it = first; it != last; ++it) {
        covered_ -= Width(*it);
    }
    *first = merged;
    covered_ += Width(merged);
    intervals_.erase(std::next(first), last);
}

void IntervalList::Clear()
{
    intervals_.clear();
    covered_ = 0;
}

std::int64_t IntervalList::TotalGap() const
{
    if (intervals_.empty()) {
        return 0;
    }
    const std::int64_t span = std::int64_t{intervals_.back().hi} - intervals_.front().lo + 1;
    return span - covered_;
}
