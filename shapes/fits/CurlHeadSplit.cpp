/*
 * Separates an arrow drawn with a curved shaft into the run of points for the arc and straight
 * pieces for the head. The stroke with the largest extent is simplified, its weak corners are
 * dropped, and its longest remaining piece decides which end holds the head. The other strokes
 * then go to the head through the ordinary corner split.
 */
#include "shapes/fits/CurlHeadSplit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ink/NumericConversions.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/fits/PolylineSimplification.h"

namespace {

constexpr double kMinCornerTurn = 1.0;

double BoxDiagonal(PointArray stroke)
{
    // The edges IntRect::Include gives, in one pass the compiler can widen.
    IntRect box;
    std::int32_t left = box.left;
    std::int32_t top = box.top;
    std::int32_t right = box.right;
    std::int32_t bottom = box.bottom;
    for (int i = 0; i < stroke.count; ++i) {
        left = std::min(left, stroke[i].x);
        top = std::min(top, stroke[i].y);
        right = std::max(right, stroke[i].x);
        bottom = std::max(bottom, stroke[i].y);
    }
    return IntRect(left, top, right, bottom).DiagonalLength();
}

PointArray Run(PointArray stroke, int first, int last)
{
    return {stroke.points + first, last - first + 1};
}

}  // namespace

double TurningAngle(const Point& p, const Point& q, const Point& r)
{
    // Widened to 64 bits before subtracting, since the difference of two 32-bit coordinates can
    // overflow 32 bits.
    const std::int64_t ax = std::int64_t{q.x} - p.x;
    const std::int64_t ay = std::int64_t{q.y} - p.y;
    const std::int64_t bx = std::int64_t{r.x} - q.x;
    const std::int64_t by = std::int64_t{r.y} - q.y;
    return std::atan2(CrossProduct(ax, ay, bx, by), DotProduct(ax, ay, bx, by));
}

void KeepSharpCorners(std::vector<int>& kept, PointArray points)
{
    // Going down, an erase moves only entries already visited, and the first and last indices are
    // never tested. With kept {0, 5, 6, 20}, corner 6 is measured from point 5 to 8; if it is
    // dropped, corner 5 is measured from 3 to 7.
    for (int i = static_cast<int>(kept.size()) - 2; i >= 1; --i) {
        const int corner = kept[i];
        const int before = std::max(kept[i - 1], corner - 2);
        const int after = std::min(kept[i + 1], corner + 2);
        if (std::abs(TurningAngle(points[before], points[corner], points[after])) < kMinCornerTurn) {
            kept.erase(kept.begin() + i);
        }
    }
}

bool SplitCurlAndHead(const std::list<std::vector<Point>>& strokes, std::vector<PointArray>& arcRuns,
                      LineFitList& head, double tolerance, StrokePieceCache* cache)
{
    // Scanning back, only a strictly longer diagonal replaces the choice.
    auto curl = strokes.begin();
    double longest = 0.0;
    for (auto stroke = strokes.end(); stroke != strokes.begin();) {
        --stroke;
        const double diagonal = BoxDiagonal(StrokeView(*stroke));
        if (diagonal > longest) {
            longest = diagonal;
            curl = stroke;
        }
    }
    // The first test catches an empty list, where begin equals end.
    if (curl == strokes.end() || curl->size() <= 2) {
        return false;
    }
    const PointArray points = StrokeView(*curl);

    std::vector<int> kept;
    if (cache != nullptr) {
        kept = cache->Kept(points, tolerance);
    } else {
        SimplifyPolyline(kept, points, tolerance);
    }
    // kept is this function's own vector, so dropping corners here does not alter the cut held by
    // the cache.
    KeepSharpCorners(kept, points);

    const int keptCount = static_cast<int>(kept.size());
    int longestPiece = 0;
    double longestLength = 0.0;
    for (int i = keptCount - 2; i >= 0; --i) {
        // Squared lengths suffice for comparing. On a tie the later piece stays, as the scan runs
        // backwards and the test is strict.
        const double length = SquaredDistance(points[kept[i]], points[kept[i + 1]]);
        if (length > longestLength) {
            longestLength = length;
            longestPiece = i;
        }
    }
    // With 5 kept points, longest piece 3 gives 6 > 5: pieces 0 to 2 are the head and the arc runs
    // from kept[3] to the end. Longest piece 2 gives 4, so the arc runs from point 0 to kept[3]
    // and piece 3 is the head.
    if (2 * longestPiece > keptCount) {
        // The head was drawn first, the arc follows.
        for (int i = 0; i < longestPiece; ++i) {
            head.AddStroke(Run(points, kept[i], kept[i + 1]));
        }
        arcRuns.push_back(Run(points, kept[longestPiece], points.count - 1));
    } else {
        arcRuns.push_back(Run(points, 0, kept[longestPiece + 1]));
        for (int i = longestPiece + 1; i + 1 < keptCount; ++i) {
            head.AddStroke(Run(points, kept[i], kept[i + 1]));
        }
    }

    std::vector<int> scratch;
    for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
        // Compared by address, so another stroke with equal points still goes to the head.
        if (&*stroke != &*curl) {
            AddStrokePieces(head, StrokeView(*stroke), tolerance, scratch, cache);
        }
    }
    // Size also counts groups that were in head before the call. arcRuns has already received its
    // run even when this is false.
    return head.Size() >= 2;
}
