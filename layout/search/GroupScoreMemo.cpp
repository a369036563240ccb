/*
 * Looks up the score of an ordered stroke list and runs the classifier only on a miss.
 */
#include "layout/search/GroupScoreMemo.h"

std::size_t GroupScoreMemo::KeyHash::operator()(const std::vector<std::int32_t>& key) const
{
    // FNV-1a over the stroke numbers.
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::int32_t stroke : key) {
        // The cast keeps a negative number from spreading its sign into the upper 32 bits.
        hash ^= static_cast<std::uint32_t>(stroke);
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

const GroupShapeScore& GroupScoreMemo::Score(std::span<const std::int32_t> strokeNumbers)
{
    // Answered before the counter, so empty lists do not show in Requests().
    if (strokeNumbers.empty()) {
        return empty_;
    }
    ++requests_;
    key_.assign(strokeNumbers.begin(), strokeNumbers.end());
    if (const auto found = scores_.find(key_); found != scores_.end()) {
        return found->second;
    }
    // Clearing ends the life of every reference returned earlier, so a caller must be done with
    // one, or have copied it, before asking again.
    if (scores_.size() >= kMaxEntries || keyStrokes_ + key_.size() > kMaxKeyStrokes) {
        scores_.clear();
        keyStrokes_ = 0;
    }
    keyStrokes_ += key_.size();
    ++classifierCalls_;
    return scores_.emplace(key_, ScoreStrokeList(strokeNumbers, strokes_, params_, firstPass_,
                                                   strokeNumbers.size() >= kMinStrokesForPieces ? &pieces_ : nullptr)).first->second;
}
