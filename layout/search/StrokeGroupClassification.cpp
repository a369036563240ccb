/*
 * Turns stroke numbers into point views and passes them to the classifier overload that works on
 * views, which fills both outputs.
 */
#include "layout/search/StrokeGroupClassification.h"

#include <cassert>
#include <vector>

void ClassifyStrokeGroup(ShapeGroupResult& out, std::span<const std::int32_t> strokeNumbers,
                         const StrokeRecordArray& strokes, int& strokeCountOut, const ShapeKindWeights& weights,
                         StrokePieceCache* pieceCache)
{
    std::vector<PointArray> views;
    views.reserve(strokeNumbers.size());
    for (const std::int32_t number : strokeNumbers) {
        // The check is gone when NDEBUG is defined, so the caller must guarantee the range.
        assert(number >= 0 && static_cast<std::size_t>(number) < strokes.size());
        views.push_back(strokes[static_cast<std::size_t>(number)].View());
    }
    ClassifyStrokeGroup(out, views, strokeCountOut, weights, pieceCache);
}
