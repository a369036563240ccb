/*
 * Cuts strokes into straight pieces, each starting as its own group in the list that line fitting
 * later merges. Strokes are passed on as views, and the cut comes from the cache if there is one,
 * otherwise from the simplification.
 */
#include "shapes/fits/CornerSplit.h"

#include <limits>

#include "shapes/fits/PolylineSimplification.h"

PointArray StrokeView(const std::vector<Point>& stroke)
{
    // Views hold an int count; a longer stroke is cut to it, as in the core.
    constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // The size is compared before the cast, which could not hold a larger value.
    const int count = stroke.size() > kMaxCount ? std::numeric_limits<int>::max() : static_cast<int>(stroke.size());
    return {stroke.data(), count};
}

LineFitList SplitAtCorners(const std::list<std::vector<Point>>& strokes, double tolerance, StrokePieceCache* cache)
{
    LineFitList pieces;
    std::vector<int> kept;
    for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
        AddStrokePieces(pieces, StrokeView(*stroke), tolerance, kept, cache);
    }
    return pieces;
}

void AddStrokePieces(LineFitList& pieces, PointArray stroke, double tolerance, std::vector<int>& kept,
                     StrokePieceCache* cache)
{
    if (stroke.count <= 2) {
        pieces.AddStroke(stroke);
        return;
    }
    if (cache != nullptr) {
        cache->AddPieces(pieces, stroke, tolerance);
        return;
    }
    SimplifyPolyline(kept, stroke, tolerance);
    for (std::size_t k = 1; k < kept.size(); ++k) {
        // Both ends belong to the piece, hence the + 1: kept {0, 4, 9} gives points 0 to 4 and 4
        // to 9, counts 5 and 6.
        pieces.AddStroke({stroke.points + kept[k - 1], kept[k] - kept[k - 1] + 1});
    }
}
