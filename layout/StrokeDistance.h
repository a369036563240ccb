#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"

// The smallest squared distance between a point of a and a point of b;
// 1.7976931348623157e308 when either has no points.
double MinPointDistance(std::span<const Point> a, std::span<const Point> b);

// How far apart two strokes are for grouping: their nearest points, whether
// exactly one of them is straight, and how far apart they were written
// (i and j are the strokes' numbers).
double StrokeDistance(const StrokeRecord& a, std::int32_t i, const StrokeRecord& b, std::int32_t j);
// What StrokeDistance is never below, since adding the other non-negative
// terms cannot lower a rounded sum: the writing-order term alone (it grows
// with the gap between the strokes' numbers), and that with the straightness
// term.
double OrderDistance(std::int64_t gap);
double StrokeDistanceLowerBound(const StrokeRecord& a, std::int32_t i, const StrokeRecord& b, std::int32_t j);

// Replaces adjacency with the n x n table of the strokes (diagonal 1, 1 where
// StrokeDistance is not above the threshold, 0 elsewhere; only the 1s are
// stored), then runs LinkGroups. False when
// memory runs out; adjacency is then unchanged.
bool BuildAdjacency(InkGroupSet& set, SparseSquareTable<std::uint8_t>& adjacency,
                    std::span<const std::int32_t> strokeToGroup, double threshold, StrokeRecordArray& strokes);

// Fills every member's neighbours (adjacent strokes in increasing order) and
// every group's borderStrokes (members with a neighbour in another group).
// Member numbers outside the stroke array are skipped.
void LinkGroups(InkGroupSet& set, const SparseSquareTable<std::uint8_t>& adjacency,
                std::span<const std::int32_t> strokeToGroup, StrokeRecordArray& strokes);

// Clears every entry of the table that touches a stroke no group of the set names.
void RestrictAdjacency(const InkGroupSet& set, SparseSquareTable<std::uint8_t>& adjacency);
