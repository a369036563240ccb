/*
 * Finds table candidates by working on pieces of strokes and translating the result back.
 * DetectTables runs the chain: cut at the corners, classify each piece, gather the lines into
 * candidate groups, map piece numbers to strokes, append. pieceToStroke, filled by the cutting and
 * read by the mapping, ties the two numberings together, so the pieces must keep their order in
 * between. Results are built in local data first, and tables changes only at the end.
 */
#include "layout/tables/TableDetection.h"

#include <new>
#include <utility>

#include "layout/tables/TableCandidates.h"
#include "shapes/fits/PolylineSimplification.h"

namespace {

// Cuts a stroke's corners off at 20 units across the diagonal (20 x sqrt 2).
constexpr double kCornerTolerance = 28.28;

// Kept indices {0, 7, 12, 30} give {7, 12}. With just two, {0, 30}, the same formula gives {30,
// 0}: the far end first, then the near one.
StrokeEndCorners EndCornersOf(const std::vector<int>& kept)
{
    if (kept.size() < 2) {
        return {};  // one point (its own index 0) or none
    }
    return {kept[1], kept[kept.size() - 2]};
}

StrokeRecord PieceOf(const StrokeRecord& stroke, int from, int to)
{
    StrokeRecord piece;
    piece.points.assign(stroke.points.begin() + from, stroke.points.begin() + to + 1);
    return piece;
}

}  // namespace

LayoutParams TableLineParams()
{
    LayoutParams params;
    params.weights.fill(-1.0);
    params.weights[0] = 1.0;  // drawing
    params.weights[1] = 1.5;  // line
    params.freezeCount = -1.0;
    params.appliedMoves = -1.0;
    return params;
}

// The first range that ends at or after the stroke settles it, since later ones start further on
// still. With ranges 2-4 and 8-9, stroke 6 passes over the first and is refused by the second, as
// 8 > 6.
bool InStrokeRanges(std::int32_t stroke, std::span<const StrokeRange> knownLines)
{
    for (const StrokeRange& range : knownLines) {
        if (range.last >= stroke) {
            return range.first <= stroke;
        }
    }
    return false;
}

bool SplitStrokesAtCorners(const StrokeRecordArray& strokes, std::span<const StrokeRange> knownLines,
                           std::vector<StrokeEndCorners>& endCorners, StrokeRecordArray& pieces,
                           std::vector<std::int32_t>& pieceToStroke)
{
    try {
        std::vector<StrokeEndCorners> corners(strokes.size());
        StrokeRecordArray newPieces;
        std::vector<std::int32_t> newPieceToStroke;
        std::vector<int> kept;
        const auto n = static_cast<std::int32_t>(strokes.size());
        for (std::int32_t e = 0; e < n; ++e) {
            const StrokeRecord& stroke = strokes[static_cast<std::size_t>(e)];
            SimplifyPolyline(kept, stroke.View(), kCornerTolerance);
            corners[static_cast<std::size_t>(e)] = EndCornersOf(kept);
            if (kept.empty() || InStrokeRanges(e, knownLines)) {
                continue;
            }
            if (kept.size() == 1) {
                newPieces.push_back(PieceOf(stroke, kept[0], kept[0]));
                newPieceToStroke.push_back(e);
                continue;
            }
            // Kept {0, 7, 12} gives points 0 to 7 and points 7 to 12. Both arrays grow together,
            // so a piece's number is its index in either.
            for (std::size_t m = 1; m < kept.size(); ++m) {
                newPieces.push_back(PieceOf(stroke, kept[m - 1], kept[m]));
                newPieceToStroke.push_back(e);
            }
        }
        endCorners = std::move(corners);
        pieces = std::move(newPieces);
        pieceToStroke = std::move(newPieceToStroke);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A stroke cut into pieces can turn up in several groups, and taken leaves it with the first. With
// pieceToStroke {0, 0, 1, 2}, the groups {0, 2} and {1, 3} become {0, 1} and {2}: piece 1 also
// comes from stroke 0, which is already taken.
bool MapTableGroupsToStrokes(InkGroupSet& tables, std::span<const std::int32_t> pieceToStroke, std::int32_t n)
{
    try {
        std::vector<bool> taken(static_cast<std::size_t>(n > 0 ? n : 0), false);
        std::vector<std::vector<std::int32_t>> mapped;
        mapped.reserve(tables.groups.size());
        for (const InkGroup& group : tables.groups) {
            std::vector<std::int32_t> strokes;
            for (const std::int32_t piece : group.strokes) {
                // Numbers that name no piece or no stroke are not ours to map.
                if (piece < 0 || static_cast<std::size_t>(piece) >= pieceToStroke.size()) {
                    continue;
                }
                const std::int32_t stroke = pieceToStroke[static_cast<std::size_t>(piece)];
                if (stroke < 0 || stroke >= n || taken[static_cast<std::size_t>(stroke)]) {
                    continue;
                }
                taken[static_cast<std::size_t>(stroke)] = true;
                strokes.push_back(stroke);
            }
            mapped.push_back(std::move(strokes));
        }
        // Nothing below allocates, so the set changes only once all is mapped.
        std::int32_t next = 0;
        auto strokes = mapped.begin();
        // strokes advances on every turn, even when a group is erased, to stay in step with the
        // groups' original order.
        for (auto group = tables.groups.begin(); group != tables.groups.end(); ++strokes) {
            if (strokes->empty()) {
                group = tables.groups.erase(group);
                continue;
            }
            group->strokes = std::move(*strokes);
            group->index = next++;
            ++group;
        }
        // This is -1 when no group is left.
        tables.lastIndex = next - 1;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool DetectTables(const StrokeRecordArray& strokes, const LayoutParams& params,
                  std::vector<StrokeEndCorners>& endCorners, InkGroupSet& tables,
                  std::span<const StrokeRange> knownLines)
{
    try {
        StrokeRecordArray pieces;
        std::vector<std::int32_t> pieceToStroke;
        // endCorners is replaced here, so it can hold new values even when a later step returns
        // false.
        if (!SplitStrokesAtCorners(strokes, knownLines, endCorners, pieces, pieceToStroke)) {
            return false;
        }
        PieceList horizontal;
        PieceList vertical;
        // fits refers to pieces, which must stay unchanged while it is in use. Sharing it lets
        // frame building reuse the answers found while classifying.
        PieceLineFits fits(pieces, params);
        ClassifyLineStrokes(fits, horizontal, vertical);
        InkGroupSet candidates;
        BuildTableCandidates(fits, horizontal, vertical, candidates);
        if (!MapTableGroupsToStrokes(candidates, pieceToStroke, static_cast<std::int32_t>(strokes.size()))) {
            return false;
        }
        // Numbered on from the groups already there, so that group i keeps index i.
        auto next = static_cast<std::int32_t>(tables.groups.size());
        for (InkGroup& group : candidates.groups) {
            group.index = next++;
        }
        // Splicing relinks list nodes without allocating, so running out of memory can no longer
        // leave tables half changed. With 3 groups present and 2 candidates, the new ones get 3
        // and 4, and lastIndex becomes 4.
        tables.groups.splice(tables.groups.end(), candidates.groups);
        tables.lastIndex = next - 1;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
