#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"
#include "layout/search/SymbolTrie.h"

// One candidate move of the search: a stroke into the group with index target,
// or into a new group when target is the new-group column (the group-index
// capacity).
struct SearchMove {
    std::int32_t stroke = 0;
    std::int32_t target = 0;

    friend bool operator==(const SearchMove&, const SearchMove&) = default;
};

// What one search did, for benchmarks and tests.
struct ShapeGroupSearchStats {
    std::int64_t iterations = 0;
    std::int64_t appliedMoves = 0;
    // Group scorings the search needed, and how many of them ran the
    // classifier; the rest were repeats of an ordered stroke list scored before.
    std::int64_t scoreRequests = 0;
    std::int64_t classifierCalls = 0;
};

struct ShapeGroupSearchOptions {
    ShapeGroupSearchStats* stats = nullptr;
    // Lowers the stroke-set memo's node limit, to try the failure path.
    std::int32_t memoNodeLimit = SymbolTrie::kMaxNodes;
};

using SearchKeepGoing = std::function<bool()>;

// Improves the partition of the strokes into groups by moving single strokes
// between adjacent groups or into new groups, so that the set's score (the sum
// of ScoreStrokeList over the groups with w and firstPass) grows. Every
// iteration applies the best admissible move, even one that lowers the score;
// a ring of the last moveRingSize partitions forbids going straight back, and
// the best partition seen is returned.
//
// groups, strokeToGroup and groupByIndex are in and out and describe the best
// partition, renumbered, on every return. The strokes' neighbours (LinkGroups)
// and the groups' borderStrokes must be current; endScores is n x n for the n
// strokes. At most extraGroupSlots moves are applied (none when it is below
// 1); a ring size below 2 is taken as 2. w.freezeCount, truncated, is the
// repeat count that freezes a group; with firstPass, w.appliedMoves receives
// the moves applied before the last iteration. keepGoing, when set, is polled
// after every iteration (false stops the search) and once at the end.
// adjacency is not read, and searchScore is neither read nor written.
//
// False only when the stroke-set memo runs out of nodes while a move is
// applied. Inconsistent input (a member or map entry that is not a stroke or
// group of the set) makes no move.
bool SearchShapeGroups(double& searchScore, InkGroupSet& groups, const StrokeRecordArray& strokes,
                       const SparseSquareTable<std::uint8_t>& adjacency, const SparseSquareTable<double>& endScores,
                       std::vector<std::int32_t>& strokeToGroup, std::vector<InkGroup*>& groupByIndex,
                       std::int32_t extraGroupSlots, std::int32_t moveRingSize, LayoutParams& w, bool firstPass,
                       const SearchKeepGoing& keepGoing, const ShapeGroupSearchOptions& options = {});
