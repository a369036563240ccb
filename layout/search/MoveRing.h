#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/search/GainCache.h"

// The search's short memory: the last few partitions, each with the move that
// led to it, and the tabu test that forbids forming one of them again.
class MoveRing {
public:
    // ringSize at least 2; newGroupColumn is the group-index capacity, which
    // also names a new group in the stroke-to-group map. Throws std::bad_alloc.
    MoveRing(std::int32_t ringSize, std::int32_t strokeCount, std::int32_t newGroupColumn);

    // Position 0 holds the starting partition, every other position is empty.
    void Start(const std::list<InkGroup>& groups);

    // The move of this position: from group oldGroup to newGroup.
    void RecordRingEntry(std::int32_t oldGroup, std::int32_t newGroup, std::int32_t movedStroke);
    // Copies the partition into this position and moves on to the next one.
    void StoreRingPartition(const std::list<InkGroup>& groups);
    // An idle iteration empties this position and moves on.
    void RecordIdleIteration();

    // Whether the candidate partition equals one of the ring. The structures
    // already hold the candidate: the tested stroke is out of its group, in
    // its trial target, and mapped to it (or to the new-group column).
    bool IsTabu(std::int32_t tested, const std::vector<std::int32_t>& strokeToGroup,
                const std::vector<InkGroup*>& groupByIndex);

private:
    // Marks the empty positions and the one holding the starting partition.
    static constexpr std::int32_t kEmptyPosition = -2;
    static constexpr std::int32_t kStartPosition = -3;

    struct RingEntry {
        std::int32_t oldGroup = kEmptyPosition;
        std::int32_t newGroup = kEmptyPosition;
        std::int32_t movedStroke = kEmptyPosition;
    };

    // A remembered partition: each stroke's group index and each index's strokes.
    struct RingSlot {
        std::vector<std::int32_t> strokeToGroup;
        std::vector<std::vector<std::int32_t>> groupStrokes;
    };

    std::size_t Position() const { return static_cast<std::size_t>(counter_ % ringSize_); }
    void StoreAt(std::size_t position, const std::list<InkGroup>& groups);
    bool MatchesSlot(const RingSlot& slot, const std::vector<std::int32_t>& strokeToGroup,
                     const std::vector<InkGroup*>& groupByIndex);

    const std::int32_t ringSize_;
    const std::int32_t strokeCount_;
    const std::int32_t newGroupColumn_;
    std::vector<RingEntry> entries_;
    std::vector<RingSlot> slots_;
    std::int32_t counter_ = 1;
    StampedFlags seen_;
    std::vector<std::int32_t> compared_;
};
