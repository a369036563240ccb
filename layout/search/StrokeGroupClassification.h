#pragma once

#include <cstdint>
#include <span>

#include "layout/LayoutStrokes.h"
#include "shapes/StrokeGroupClassifier.h"

// The stroke-group classifier over the analysis' working strokes: the group
// is given as stroke numbers into the array, which must all be valid. The
// records' points are viewed, not copied.
void ClassifyStrokeGroup(ShapeGroupResult& out, std::span<const std::int32_t> strokeNumbers,
                         const StrokeRecordArray& strokes, int& strokeCountOut, const ShapeKindWeights& weights,
                         StrokePieceCache* pieceCache = nullptr);
