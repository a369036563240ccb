#pragma once

#include <cstdint>
#include <span>

#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"

// How well two strokes join end to end, from 0 to 4: a proximity term (3 when
// their nearest ends meet, falling towards 0 as they move apart) plus an angle
// term |cos 2θ| of their directions at those ends (1 for parallel, opposite or
// perpendicular ends, 0 at 45 degrees, 0 when a direction is the zero vector).
// i and j are the strokes' numbers into endCorners. A stroke without points,
// or a number outside endCorners, joins nothing: 0.
double EndConnectionScore(const StrokeRecord& a, const StrokeRecord& b, std::int32_t i, std::int32_t j,
                          std::span<const StrokeEndCorners> endCorners);

// Replaces endScores with the n x n table of EndConnectionScore for every
// adjacent pair (the pairs above the diagonal that adjacency marks 1, each
// score stored for both orders), 0 elsewhere and on the diagonal. False when
// memory runs out; endScores is then unchanged.
bool EndScoreMatrix(const SparseSquareTable<std::uint8_t>& adjacency, std::span<const StrokeEndCorners> endCorners,
                    SparseSquareTable<double>& endScores, const StrokeRecordArray& strokes);
