#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "layout/InkGroup.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"
#include "layout/search/ShapeGroupSearch.h"

// How the shape-group search breaks ties between moves of equal gain.

// The most loosely attached stroke of a group (its strokes in list order):
// along a maximum spanning tree of the end scores, the end of the weakest
// link whose own strongest link is the smaller. weakestLink is that link's
// score, 4.0 when every tree link scores 4.0 (there is then no split stroke).
struct SplitStroke {
    std::optional<std::int32_t> stroke;
    double weakestLink = 4.0;
};

SplitStroke FindSplitStroke(std::span<const std::int32_t> groupStrokes, const SparseSquareTable<double>& endScores);

// One move among equally good ones: a move into an existing group by how much
// more strongly the stroke links to the target than to its own group, a move
// into a new group (target newGroupColumn) only for its group's split stroke,
// by 4.0 minus the weakest tree link. The largest value wins, the earlier move
// on equal values, the first move when none gets a value. Nothing for an
// empty list.
std::optional<SearchMove> ChooseMove(std::span<const SearchMove> moves, std::span<const std::int32_t> strokeToGroup,
                                     std::span<InkGroup* const> groupByIndex, const StrokeRecordArray& strokes,
                                     const SparseSquareTable<double>& endScores, std::int32_t newGroupColumn);
