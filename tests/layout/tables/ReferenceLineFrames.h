/*
 * Answers each line question by running the full stroke-group classifier, and builds frames and
 * table candidates from those answers. ClassifyLineStrokes sorts single pieces into horizontal and
 * vertical lines; BuildTableCandidates takes those two lists, has BuildFrames chain each into
 * frames, then gathers frames into groups. The lists are consumed on the way, so a caller that
 * needs them later must pass copies. Row and column gathering uses the shared AbsorbRowFrames and
 * AbsorbColumnFrames, so it is not checked independently here.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ink/NumericConversions.h"
#include "layout/search/StrokeGroupClassification.h"
#include "layout/tables/LineFrames.h"
#include "layout/tables/TableCandidates.h"

// Frame building as it was before the line fits of single pieces were kept
// and the two-kind classification got its own path: every question goes to
// the full stroke-group classifier, every time. Kept to check the fast form
// against, bit for bit.
namespace reference_frames {

// Gives the fitted ends only when "line" wins under the given weights; another winner, or fewer
// than four parameters, gives nullopt. The stroke count is required by the call but not used.
inline std::optional<LineEnds> ClassifyAsLine(std::span<const std::int32_t> pieceNumbers,
                                              const StrokeRecordArray& pieces, const LayoutParams& params)
{
    ShapeGroupResult result;
    int strokeCount = 0;
    ClassifyStrokeGroup(result, pieceNumbers, pieces, strokeCount, params.weights);
    if (result.kind != "line" || result.params.size() < 4) {
        return std::nullopt;
    }
    return LineEnds{result.params[0], result.params[1], result.params[2], result.params[3]};
}

// The ends may come in either order, so each side is picked by min or max: ends (400, 0) and (100,
// 2) give the box 100, 0, 400, 2.
inline LineBox BoxOf(const LineEnds& line)
{
    return {SaturatingToInt(std::min(line.x1, line.x2)), SaturatingToInt(std::min(line.y1, line.y2)),
            SaturatingToInt(std::max(line.x1, line.x2)), SaturatingToInt(std::max(line.y1, line.y2))};
}

inline bool ExtendsAlongX(const LineBox& frame, const LineBox& piece)
{
    // Sums of opposite sides are twice the centres, which avoids halving and leaves the ratio
    // unchanged. For a frame from x 0 to 400 at y 0 and a piece from 390 to 800 at y 20, cx is 790
    // and cy 40; 790 exceeds 400 and the ends are 10 apart, so the piece extends the frame. 64
    // bits hold these sums for any int box.
    const std::int64_t cx = (std::int64_t{piece.minX} + piece.maxX) - (std::int64_t{frame.minX} + frame.maxX);
    const std::int64_t cy = (std::int64_t{piece.minY} + piece.maxY) - (std::int64_t{frame.minY} + frame.maxY);
    const bool alongAxis = std::llabs(cx) > 10 * std::llabs(cy);
    const bool endsMeet = std::llabs(std::int64_t{piece.minX} - frame.maxX) < 20 ||
                          std::llabs(std::int64_t{frame.minX} - piece.maxX) < 20;
    return alongAxis && endsMeet;
}

// Swaps the axes, so that the test along x also serves vertical frames.
inline LineBox Transposed(const LineBox& box)
{
    return {box.minY, box.minX, box.maxY, box.maxX};
}

inline void BuildFrames(bool horizontal, const StrokeRecordArray& pieces, const LayoutParams& params,
                        PieceList& lines, LineFrameList& frames)
{
    while (!lines.empty()) {
        LineFrame frame;
        frame.pieces.push_back(lines.front());
        lines.pop_front();
        if (const std::optional<LineEnds> line = ClassifyAsLine(frame.pieces, pieces, params)) {
            frame.box = BoxOf(*line);
        }
        // Passes repeat until one adds nothing, because a piece taken late can bring the frame
        // within reach of one skipped earlier. Each further pass needs a removal from lines, so
        // the loop ends.
        for (bool absorbed = true; absorbed;) {
            absorbed = false;
            for (auto it = lines.begin(); it != lines.end();) {
                const std::int32_t piece = *it;
                // Added on trial: it stays if either test below accepts it and is popped
                // otherwise.
                frame.pieces.push_back(piece);
                if (const std::optional<LineEnds> chain = ClassifyAsLine(frame.pieces, pieces, params)) {
                    // The box is replaced by that of the new common fit, while a piece joined only
                    // by its ends widens the box to the union.
                    frame.box = BoxOf(*chain);
                    it = lines.erase(it);
                    absorbed = true;
                    continue;
                }
                const std::int32_t alone[] = {piece};
                const std::optional<LineEnds> own = ClassifyAsLine(alone, pieces, params);
                const bool extends =
                    own && (horizontal ? ExtendsAlongX(frame.box, BoxOf(*own))
                                       : ExtendsAlongX(Transposed(frame.box), Transposed(BoxOf(*own))));
                if (extends) {
                    const LineBox box = BoxOf(*own);
                    frame.box = {std::min(frame.box.minX, box.minX), std::min(frame.box.minY, box.minY),
                                 std::max(frame.box.maxX, box.maxX), std::max(frame.box.maxY, box.maxY)};
                    it = lines.erase(it);
                    absorbed = true;
                    continue;
                }
                frame.pieces.pop_back();
                ++it;
            }
        }
        frames.push_back(std::move(frame));
    }
}

inline void ClassifyLineStrokes(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                                PieceList& vertical)
{
    for (std::int32_t piece = 0; piece < static_cast<std::int32_t>(pieces.size()); ++piece) {
        const std::int32_t alone[] = {piece};
        const std::optional<LineEnds> line = ClassifyAsLine(alone, pieces, params);
        if (!line) {
            continue;
        }
        // Both comparisons are strict, so a fit at exactly 10 to 1, or one of zero length, goes to
        // neither list.
        const double width = std::fabs(line->x1 - line->x2);
        const double height = std::fabs(line->y1 - line->y2);
        if (width > 10.0 * height) {
            horizontal.push_back(piece);
        } else if (height > 10.0 * width) {
            vertical.push_back(piece);
        }
    }
}

inline void BuildTableCandidates(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                                 PieceList& vertical, InkGroupSet& tables)
{
    LineFrameList horizontalFrames;
    LineFrameList verticalFrames;
    BuildFrames(true, pieces, params, horizontal, horizontalFrames);
    BuildFrames(false, pieces, params, vertical, verticalFrames);
    while (!horizontalFrames.empty()) {
        LineFrame first = std::move(horizontalFrames.front());
        horizontalFrames.pop_front();
        std::vector<std::int32_t> groupPieces = std::move(first.pieces);
        LineBox box = first.box;
        // Rows go first because they enlarge the box against which the columns are then measured.
        // Absorbed frames leave their list, so no later group can take them again.
        AbsorbRowFrames(groupPieces, horizontalFrames, box);
        AbsorbColumnFrames(groupPieces, verticalFrames, box);
        tables.groups.emplace_back().strokes = std::move(groupPieces);
    }
    // Columns that no row group took each become a group of their own, after all row groups.
    for (LineFrame& frame : verticalFrames) {
        tables.groups.emplace_back().strokes = std::move(frame.pieces);
    }
}

}  // namespace reference_frames
