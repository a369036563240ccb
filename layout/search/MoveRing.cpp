/*
 * Remembers recent partitions of the strokes into groups, so that a search can refuse a move that
 * leads back to one of them. Start stores the first partition. After that an iteration calls
 * either RecordRingEntry and then StoreRingPartition, or RecordIdleIteration alone. IsTabu
 * compares a candidate with the remembered partitions by group membership, not by group number.
 */
#include "layout/search/MoveRing.h"

MoveRing::MoveRing(std::int32_t ringSize, std::int32_t strokeCount, std::int32_t newGroupColumn)
    : ringSize_(ringSize), strokeCount_(strokeCount), newGroupColumn_(newGroupColumn),
      entries_(static_cast<std::size_t>(ringSize)), slots_(static_cast<std::size_t>(ringSize)),
      seen_(static_cast<std::size_t>(newGroupColumn) + 1)
{
}

void MoveRing::Start(const std::list<InkGroup>& groups)
{
    // This mark tells that the position holds a partition but no moved stroke.
    entries_[0].movedStroke = kStartPosition;
    StoreAt(0, groups);
    counter_ = 1;
}

void MoveRing::RecordRingEntry(std::int32_t oldGroup, std::int32_t newGroup, std::int32_t movedStroke)
{
    // The counter stays put here, so that StoreRingPartition fills the slot of the same position
    // and only then moves on.
    entries_[Position()] = {oldGroup, newGroup, movedStroke};
}

void MoveRing::StoreRingPartition(const std::list<InkGroup>& groups)
{
    StoreAt(Position(), groups);
    ++counter_;
}

void MoveRing::RecordIdleIteration()
{
    entries_[Position()] = RingEntry{};
    ++counter_;
}

void MoveRing::StoreAt(std::size_t position, const std::list<InkGroup>& groups)
{
    RingSlot& slot = slots_[position];
    // Strokes that are in no group keep -1, which MatchesSlot takes as no match.
    slot.strokeToGroup.assign(static_cast<std::size_t>(strokeCount_), -1);
    slot.groupStrokes.resize(static_cast<std::size_t>(newGroupColumn_) + 1);
    // Clearing the lists one by one lets them keep their memory for the next partition.
    for (std::vector<std::int32_t>& list : slot.groupStrokes) {
        list.clear();
    }
    for (const InkGroup& group : groups) {
        // Each group's index must lie between 0 and newGroupColumn_, as it is used unchecked.
        slot.groupStrokes[static_cast<std::size_t>(group.index)] = group.strokes;
        for (const std::int32_t s : group.strokes) {
            slot.strokeToGroup[static_cast<std::size_t>(s)] = group.index;
        }
    }
}

// Only the groups of the tested stroke and of the ring's moved strokes can
// differ between the candidate and a remembered partition, so only those are
// compared.
bool MoveRing::IsTabu(std::int32_t tested, const std::vector<std::int32_t>& strokeToGroup,
                      const std::vector<InkGroup*>& groupByIndex)
{
    compared_.clear();
    compared_.push_back(tested);
    for (const RingEntry& entry : entries_) {
        if (entry.movedStroke != kEmptyPosition && entry.movedStroke != kStartPosition) {
            compared_.push_back(entry.movedStroke);
        }
    }
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        if (entries_[position].movedStroke == kEmptyPosition) {
            continue;
        }
        if (MatchesSlot(slots_[position], strokeToGroup, groupByIndex)) {
            return true;
        }
    }
    return false;
}

bool MoveRing::MatchesSlot(const RingSlot& slot, const std::vector<std::int32_t>& strokeToGroup,
                           const std::vector<InkGroup*>& groupByIndex)
{
    const auto groupOf = [&](std::int32_t stroke) { return strokeToGroup[static_cast<std::size_t>(stroke)]; };
    seen_.ClearAll();
    for (const std::int32_t s : compared_) {
        const std::int32_t old = slot.strokeToGroup[static_cast<std::size_t>(s)];
        if (old < 0 || old > newGroupColumn_) {
            return false;
        }
        // Several compared strokes may share an old group, which needs checking only once.
        if (seen_.IsSet(static_cast<std::size_t>(old))) {
            continue;
        }
        seen_.Set(static_cast<std::size_t>(old));
        const std::vector<std::int32_t>& oldStrokes = slot.groupStrokes[static_cast<std::size_t>(old)];
        // The old list holds at least s itself, so it has a first member. Its present group is the
        // only one that can equal the old group.
        const std::int32_t candidate = groupOf(oldStrokes.front());
        // The new group has no InkGroup to compare with, and it stands for one stroke on its own,
        // so only an old group of one can match.
        if (candidate == newGroupColumn_) {
            if (oldStrokes.size() != 1) {
                return false;
            }
            continue;
        }
        const InkGroup* candidateGroup =
            candidate >= 0 && candidate < newGroupColumn_ ? groupByIndex[static_cast<std::size_t>(candidate)] : nullptr;
        if (candidateGroup == nullptr || candidateGroup->strokes.size() != oldStrokes.size()) {
            return false;
        }
        // Same size and every old member mapped to the candidate: the same set.
        for (const std::int32_t x : oldStrokes) {
            // Old group 5 with strokes {3, 7} matches candidate group 2 if that has two strokes
            // and both 3 and 7 map to 2.
            if (groupOf(x) != candidate) {
                return false;
            }
        }
    }
    return true;
}
