/*
 * Fills group labels and derives two views of group membership from the strokes lists: each
 * group's number range, and a map from stroke to group that relies on the index fields being
 * current.
 */
#include "layout/InkGroup.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

void InkGroupLabel::Assign(std::string_view text)
{
    const std::size_t length = std::min(text.size(), kMaxLength);
    std::copy_n(text.begin(), length, bytes_.begin());
    // Clears the remains of a longer earlier label and leaves at least one terminating zero.
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(length), bytes_.end(), '\0');
}

void SetGroupStrokeRange(InkGroupSet& set)
{
    for (InkGroup& group : set.groups) {
        std::int32_t first = std::numeric_limits<std::int32_t>::max();
        std::int32_t last = 0;
        for (const std::int32_t stroke : group.strokes) {
            first = std::min(first, stroke);
            last = std::max(last, stroke);
        }
        group.firstStroke = first;
        group.lastStroke = last;
    }
}

bool BuildStrokeGroupMap(std::vector<std::int32_t>& strokeToGroup, std::int32_t n, const InkGroupSet& set)
{
    try {
        std::vector<std::int32_t> map(static_cast<std::size_t>(std::max(n, 0)), -1);
        for (const InkGroup& group : set.groups) {
            for (const std::int32_t stroke : group.strokes) {
                if (stroke >= 0 && stroke < n) {
                    // When several groups name a stroke, the last one in list order wins.
                    map[static_cast<std::size_t>(stroke)] = group.index;
                }
            }
        }
        // Moved in only once complete, so a failed allocation leaves the caller's map alone.
        strokeToGroup = std::move(map);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
