/*
 * Prepares a second layout search by replacing connector strokes in drawing groups with their
 * separate legs. RefineDrawingStrokes first cuts the whole stroke array into pieces, then tests
 * the members of the drawing and text groups and writes the splits to a copy, which replaces the
 * strokes only at the very end. The legs get new numbers behind the existing strokes, so arrays
 * indexed by stroke number no longer fit after a split. RebuildLayoutArrays makes them anew and
 * has to run before they are used again.
 */
#include "layout/search/DrawingRefinement.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

#include "layout/EndConnection.h"
#include "layout/StrokeDistance.h"
#include "layout/classifier/StrokeFeatures.h"
#include "layout/search/StrokeGroupClassification.h"
#include "layout/tables/TableDetection.h"
#include "shapes/fits/PolylineSimplification.h"

namespace {

constexpr double kCornerTolerance = 28.28;

constexpr std::size_t kDrawingWeight = 0;
constexpr std::size_t kLineWeight = 1;
constexpr std::size_t kArcWeight = 3;

bool IsFreeDrawing(const InkGroupLabel& label)
{
    return label == "drawing" || label == "text";
}

// Copies field by field, so members not listed here stay at their defaults. A new field of
// StrokeRecord that must survive the refinement has to be added to the list.
StrokeRecord WithoutNeighbours(const StrokeRecord& stroke)
{
    StrokeRecord copy;
    copy.points = stroke.points;
    copy.sumSqSegments = stroke.sumSqSegments;
    copy.resampledCount = stroke.resampledCount;
    copy.turning = stroke.turning;
    return copy;
}

// A leg split off a connector, with the features of its own points, so that
// a straight leg counts as straight in the second search's distances.
StrokeRecord LegRecord(const StrokeRecord& piece)
{
    StrokeRecord leg;
    leg.points = piece.points;
    leg.sumSqSegments = SumOfSquaredSegments(leg.points);
    // The entry refers to the points by raw pointer, so leg.points must not change size until the
    // features have been computed.
    LayoutInputStroke features{leg.points.data(), leg.Count()};
    ComputeStrokeFeatures(std::span<LayoutInputStroke>(&features, 1));
    leg.resampledCount = features.resampledCount;
    leg.turning = features.turning;
    return leg;
}

// The group the stroke belongs to, or null when the map does not name one.
InkGroup* GroupOf(std::int32_t stroke, std::span<const std::int32_t> strokeToGroup,
                  std::span<InkGroup* const> groupByIndex)
{
    if (stroke < 0 || static_cast<std::size_t>(stroke) >= strokeToGroup.size()) {
        return nullptr;
    }
    const std::int32_t index = strokeToGroup[static_cast<std::size_t>(stroke)];
    if (index < 0 || static_cast<std::size_t>(index) >= groupByIndex.size()) {
        return nullptr;
    }
    // The slot itself may still be null, so a valid index is no promise of a group.
    return groupByIndex[static_cast<std::size_t>(index)];
}

// Cuts the stroke back to its first leg (its points up to the first corner)
// and appends the further legs to the strokes and to the group.
void SplitConnectorStroke(InkGroup& group, StrokeRecordArray& strokes, std::int32_t stroke,
                          const StrokeRecordArray& pieces, std::span<const std::int32_t> strokePieces,
                          const std::vector<int>& kept)
{
    std::vector<StrokeRecord> legs;
    // Starts at 1 because the first leg is the part that stays in the stroke itself.
    for (std::size_t k = 1; k < strokePieces.size(); ++k) {
        legs.push_back(LegRecord(pieces[static_cast<std::size_t>(strokePieces[k])]));
    }
    StrokeRecord& first = strokes[static_cast<std::size_t>(stroke)];
    // kept holds point indices, and the corner point belongs to the first leg: with kept {0, 12,
    // 30} the stroke keeps points 0 to 12, 13 in all. The caller has checked that kept has at
    // least three entries.
    first.points.resize(static_cast<std::size_t>(kept[1]) + 1);
    // This sum must follow the cut because group scores are multiplied by it.
    first.sumSqSegments = SumOfSquaredSegments(first.points);
    for (StrokeRecord& leg : legs) {
        // The size before the push is the number the leg will get. The pushes may move the array,
        // so the reference first must not be used from here on.
        group.strokes.push_back(static_cast<std::int32_t>(strokes.size()));
        strokes.push_back(std::move(leg));
    }
}

}  // namespace

LayoutParams DrawingParams(const LayoutParams& caller)
{
    LayoutParams params;
    params.weights.fill(-1.0);
    params.weights[kDrawingWeight] = 1.0;
    // Every line weight except exactly -1 becomes 1.5, so 0.7 and 3.0 lead to the same test. The
    // arc weight below passes through unchanged.
    params.weights[kLineWeight] = caller.weights[kLineWeight] == -1.0 ? -1.0 : 1.5;
    params.weights[kArcWeight] = caller.weights[kArcWeight];
    params.freezeCount = -1.0;
    params.appliedMoves = -1.0;
    return params;
}

bool SplitStrokesIntoPieces(const StrokeRecordArray& strokes, StrokeRecordArray& pieces,
                            std::vector<std::vector<std::int32_t>>& piecesOfStroke)
{
    try {
        std::vector<StrokeEndCorners> unusedCorners;
        StrokeRecordArray newPieces;
        std::vector<std::int32_t> pieceToStroke;
        if (!SplitStrokesAtCorners(strokes, {}, unusedCorners, newPieces, pieceToStroke)) {
            return false;
        }
        std::vector<std::vector<std::int32_t>> lists(strokes.size());
        // Pieces are visited in rising number, which keeps each list in order: pieceToStroke {0,
        // 1, 1, 2} gives the lists {0}, {1, 2} and {3}. A stroke without pieces keeps an empty
        // list.
        for (std::size_t piece = 0; piece < pieceToStroke.size(); ++piece) {
            lists[static_cast<std::size_t>(pieceToStroke[piece])].push_back(static_cast<std::int32_t>(piece));
        }
        // The outputs are touched only here, after the last step that can run out of memory.
        pieces = std::move(newPieces);
        piecesOfStroke = std::move(lists);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool IsConnectorStroke(std::int32_t stroke, const StrokeRecordArray& pieces,
                       std::span<const std::vector<std::int32_t>> piecesOfStroke, const LayoutParams& params)
{
    if (stroke < 0 || static_cast<std::size_t>(stroke) >= piecesOfStroke.size()) {
        return false;
    }
    const std::vector<std::int32_t>& legs = piecesOfStroke[static_cast<std::size_t>(stroke)];
    // A single piece has no corner to cut at; an empty list is turned down here too.
    if (legs.size() < 2 || legs.size() > 4) {
        return false;
    }
    int curvedLegs = 0;
    for (const std::int32_t piece : legs) {
        ShapeGroupResult result;
        int strokeCount = 0;
        // A span of one makes the piece a group of its own, so its kind does not depend on the
        // other legs. The stroke count is not used afterwards.
        ClassifyStrokeGroup(result, std::span<const std::int32_t>(&piece, 1), pieces, strokeCount, params.weights);
        const std::string_view kind = result.kind;
        if (kind == "arc" || kind == "curlarrow") {
            // Line, arc, line passes, while arc, line, arc is turned down at its third leg.
            if (++curvedLegs > 1) {
                return false;
            }
        } else if (kind != "line" && kind != "arrow") {
            return false;
        }
    }
    return true;
}

bool RefineDrawingStrokes(InkGroupSet& set, std::span<const std::int32_t> strokeToGroup,
                          std::span<InkGroup* const> groupByIndex, StrokeRecordArray& strokes,
                          const LayoutParams& params, bool& changed)
{
    changed = false;
    const auto n = static_cast<std::int32_t>(strokes.size());
    try {
        // strokes stays untouched until the end, so it serves as the flat
        // copies that corner detection reads; the edits go to a copy.
        StrokeRecordArray edited;
        edited.reserve(strokes.size());
        for (const StrokeRecord& stroke : strokes) {
            edited.push_back(WithoutNeighbours(stroke));
        }
        StrokeRecordArray pieces;
        std::vector<std::vector<std::int32_t>> piecesOfStroke;
        if (!SplitStrokesIntoPieces(strokes, pieces, piecesOfStroke)) {
            return false;
        }
        // The members as they are before any leg is appended.
        std::vector<std::vector<std::int32_t>> drawings;
        for (const InkGroup& group : set.groups) {
            if (IsFreeDrawing(group.label)) {
                // Copied because a split appends to the group's own list, which would disturb a
                // loop running over it and would feed the new legs back into the test.
                drawings.push_back(group.strokes);
            }
        }

        bool anySplit = false;
        try {
            std::vector<int> kept;
            for (const std::vector<std::int32_t>& members : drawings) {
                for (const std::int32_t s : members) {
                    if (s < 0 || s >= n) {
                        continue;
                    }
                    SimplifyPolyline(kept, strokes[static_cast<std::size_t>(s)].View(), kCornerTolerance);
                    // Fewer than three kept points mean no corner between the two ends, so there
                    // is nothing to cut. Testing this first also spares such strokes the
                    // classifier.
                    if (kept.size() < 3 || !IsConnectorStroke(s, pieces, piecesOfStroke, params)) {
                        continue;
                    }
                    InkGroup* group = GroupOf(s, strokeToGroup, groupByIndex);
                    if (group == nullptr) {
                        continue;
                    }
                    anySplit = true;
                    SplitConnectorStroke(*group, edited, s, pieces, piecesOfStroke[static_cast<std::size_t>(s)],
                                         kept);
                }
            }
        } catch (const std::bad_alloc&) {
            // No group may name a leg that will not exist: every leg is
            // numbered n or above, and nothing else was added.
            for (InkGroup& group : set.groups) {
                // The groups are edited in place while the strokes are edited in a copy, so only
                // the groups need undoing; the copy is simply dropped.
                std::erase_if(group.strokes, [n](std::int32_t stroke) { return stroke >= n; });
            }
            return false;
        }
        // Swapping cannot fail, so it comes last. It happens even when nothing was split, and the
        // strokes lose their neighbours in that case as well.
        strokes.swap(edited);
        changed = anySplit;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool RebuildLayoutArrays(InkGroupSet& set, StrokeRecordArray& strokes, LayoutWorkArrays& arrays,
                         double adjacencyMax, std::int32_t extraGroupSlots)
{
    try {
        const auto n = static_cast<std::int32_t>(strokes.size());
        LayoutWorkArrays rebuilt;
        // Summed in 64 bits so that large counts cannot overflow, with a negative extra taken as
        // 0: 10 strokes and 5 extra slots give 17, 10 strokes and -3 give 12.
        const std::int64_t slots = std::int64_t{n} + std::max(extraGroupSlots, 0) + 2;
        rebuilt.groupByIndex.assign(static_cast<std::size_t>(slots), nullptr);
        // After a split both end directions run along the chord.
        rebuilt.endCorners.reserve(strokes.size());
        for (const StrokeRecord& stroke : strokes) {
            // The last and the first point index: {19, 0} for 20 points. The clamp gives an empty
            // stroke {0, 0} instead of -1.
            rebuilt.endCorners.push_back({std::max(stroke.Count() - 1, 0), 0});
        }
        // The order matters: the adjacency reads the group map, and the end scores read the
        // adjacency and the end corners.
        if (!BuildStrokeGroupMap(rebuilt.strokeToGroup, n, set)) {
            return false;
        }
        if (!BuildAdjacency(set, rebuilt.adjacency, rebuilt.strokeToGroup, adjacencyMax, strokes)) {
            return false;
        }
        if (!EndScoreMatrix(rebuilt.adjacency, rebuilt.endCorners, rebuilt.endScores, strokes)) {
            return false;
        }
        for (InkGroup& group : set.groups) {
            if (group.index >= 0 && static_cast<std::size_t>(group.index) < rebuilt.groupByIndex.size()) {
                // These pointers lead into set.groups and hold only as long as the groups stay
                // there. A group whose index lies outside the slots gets none.
                rebuilt.groupByIndex[static_cast<std::size_t>(group.index)] = &group;
            }
        }
        arrays = std::move(rebuilt);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
