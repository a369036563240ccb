#pragma once

#include <cstdint>
#include <vector>

// A union of closed integer intervals [lo, hi], kept sorted ascending, disjoint
// and never touching (neighbours are at least one integer apart). The text-line
// segmenter keeps the y ranges of a candidate line in one, so a line spread over
// two separate bands pays for the band between them.
class IntervalList {
public:
    struct Interval {
        std::int32_t lo = 0;
        std::int32_t hi = 0;

        friend bool operator==(const Interval&, const Interval&) = default;
    };

    // Inserts [lo, hi], merging every interval it overlaps or touches. An
    // interval with lo > hi is empty and changes nothing.
    void Add(std::int32_t lo, std::int32_t hi);
    void Clear();

    // The sum over neighbouring intervals of (next lo - previous hi - 1): the
    // integers between the first and the last interval that none covers.
    // 64-bit because wild coordinates can span more than the int range.
    std::int64_t TotalGap() const;

    const std::vector<Interval>& Intervals() const { return intervals_; }

private:
    std::vector<Interval> intervals_;
    // Integers covered by all intervals, kept with every Add so TotalGap is constant time.
    std::int64_t covered_ = 0;
};
