/*
 * Moves the free drawings into a second set and later back to the end of the first. In between,
 * strokeToGroup and groupByIndex describe rest alone. Splicing leaves each group at its address,
 * so pointers to it stay valid, but the merge renumbers the groups without updating either array.
 */
#include "layout/ResultByLabel.h"

#include <algorithm>

namespace {

bool IsFreeDrawing(const InkGroup& group)
{
    return group.label == "drawing" || group.label == "text";
}

}  // namespace

void SplitResultByLabel(InkGroupSet& set, InkGroupSet& rest, std::vector<std::int32_t>& strokeToGroup,
                        std::vector<InkGroup*>& groupByIndex, std::int32_t strokeCount, std::int32_t extraGroupSlots)
{
    rest.score = 0.0;
    rest.groups.clear();
    // Moving the list nodes keeps both orders and allocates nothing.
    for (auto group = set.groups.begin(); group != set.groups.end();) {
        // Read before the splice, after which group belongs to rest's list and would no longer
        // lead on through set.
        const auto next = std::next(group);
        if (IsFreeDrawing(*group)) {
            rest.groups.splice(rest.groups.end(), set.groups, group);
        }
        group = next;
    }
    set.lastIndex = static_cast<std::int32_t>(set.groups.size()) - 1;
    rest.lastIndex = static_cast<std::int32_t>(rest.groups.size()) - 1;

    // Summed in 64 bits so that two large counts cannot overflow; 10 strokes and 100 extra slots
    // give 112.
    const std::int64_t slots = std::int64_t{std::max(strokeCount, 0)} + std::max(extraGroupSlots, 0) + 2;
    groupByIndex.assign(static_cast<std::size_t>(slots), nullptr);
    strokeToGroup.assign(static_cast<std::size_t>(std::max(strokeCount, 0)), 0);
    std::int32_t index = 0;
    for (InkGroup& group : rest.groups) {
        group.index = index;
        groupByIndex[static_cast<std::size_t>(index)] = &group;
        for (const std::int32_t stroke : group.strokes) {
            if (stroke >= 0 && stroke < strokeCount) {
                strokeToGroup[static_cast<std::size_t>(stroke)] = index;
            }
        }
        ++index;
    }
}

void MergeResultGroups(InkGroupSet& set, InkGroupSet& rest)
{
    set.groups.splice(set.groups.end(), rest.groups);
    rest.lastIndex = -1;
    std::int32_t index = 0;
    // Summed afresh because the split leaves set's score as it was, with the moved groups still
    // counted in it.
    set.score = 0.0;
    for (InkGroup& group : set.groups) {
        group.index = index++;
        set.score += group.score;
    }
    set.lastIndex = index - 1;
}
