#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shapes/PointArray.h"
#include "shapes/Shape.h"
#include "shapes/ShapeKindWeights.h"
#include "shapes/fits/StrokePieceCache.h"

// The best shape kind for one group of strokes, as the layout analysis scores
// candidate groups.
struct ShapeGroupResult {
    double score = 0.0;
    // The best kind's keyword ("drawing" when no kind ranks).
    std::string kind;
    // The best kind's parameters.
    ShapeParams params;
};

// Which kind answers a group of strokes best under the given weights. The
// strokes are views (the layout's records or the page's strokes), fed in
// order; the result depends only on the strokes, their order and the weights
// (a piece cache, shared by calls over overlapping groups, saves work and
// changes nothing). The weights must switch the drawing kind on; should no
// kind rank, out is "drawing" with score 0, no parameters and strokeCountOut 0.
void ClassifyStrokeGroup(ShapeGroupResult& out, std::span<const PointArray> strokes, int& strokeCountOut,
                         const ShapeKindWeights& weights, StrokePieceCache* pieceCache = nullptr);

// The position of a kind's weight in ShapeKindWeights; -1 for no kind.
int ShapeKindWeightPosition(std::string_view keyword);
