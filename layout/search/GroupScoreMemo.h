#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "layout/search/GroupScoring.h"

// The scores of stroke lists already classified during one search. The
// classifier depends on the order of the strokes, so the key is the ordered
// list; the weights and the first-pass flag are fixed for the memo's life.
class GroupScoreMemo {
public:
    // Past this many lists, or this many stroke numbers in their keys, the
    // memo starts afresh, so a long search on a large page keeps its memory
    // bounded (large groups make long keys); forgetting changes no result.
    static constexpr std::size_t kMaxEntries = 100000;
    static constexpr std::size_t kMaxKeyStrokes = 1 << 20;

    GroupScoreMemo(const StrokeRecordArray& strokes, const LayoutParams& params, bool firstPass)
        : strokes_(strokes), params_(params), firstPass_(firstPass)
    {
    }

    // ScoreStrokeList of the list; an empty list scores 0.
    const GroupShapeScore& Score(std::span<const std::int32_t> strokeNumbers);

    std::int64_t Requests() const { return requests_; }
    std::int64_t ClassifierCalls() const { return classifierCalls_; }

private:
    struct KeyHash {
        std::size_t operator()(const std::vector<std::int32_t>& key) const;
    };

    const StrokeRecordArray& strokes_;
    const LayoutParams& params_;
    bool firstPass_;
    std::unordered_map<std::vector<std::int32_t>, GroupShapeScore, KeyHash> scores_;
    // The scored lists share most strokes, so the strokes' corner pieces are
    // shared too. Only larger groups keep their corner tolerance (it follows
    // the bounding box) from one list to the next; in small ones the lookups
    // would mostly miss.
    static constexpr std::size_t kMinStrokesForPieces = 6;
    StrokePieceCache pieces_;
    std::vector<std::int32_t> key_;
    GroupShapeScore empty_;
    std::size_t keyStrokes_ = 0;
    std::int64_t requests_ = 0;
    std::int64_t classifierCalls_ = 0;
};
