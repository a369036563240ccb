/*
 * Turns the horizontal and vertical line pieces into groups of piece numbers that may form tables.
 * The pieces are first chained into frames; then the front horizontal frame sets a box, rows that
 * line up with it make it grow, and columns are measured against the result. A frame leaves its
 * list when it is taken, so it ends up in one group only, and vertical frames left over become
 * groups of their own.
 */
#include "layout/tables/TableCandidates.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// |a - b| in 64 bits, so any two ints are safe, scaled by 10 or 2 as well.
std::int64_t Gap(std::int32_t a, std::int32_t b)
{
    return std::llabs(std::int64_t{a} - b);
}

// Each end may be off by less than a fifth of the vertical distance on its side: with tops 100
// apart, left ends 19 apart pass (190 < 200) and 20 apart fail. A frame level with the box's top
// or bottom fails, as no gap is below 0.
bool LinesUpAsRow(const LineFrame& frame, const LineBox& box)
{
    return 10 * Gap(frame.box.minX, box.minX) < 2 * Gap(frame.box.minY, box.minY) &&
           10 * Gap(frame.box.maxX, box.maxX) < 2 * Gap(frame.box.maxY, box.maxY);
}

// A column on the box's left or right edge has no horizontal distance from
// it, so it never lines up: the outer sides stay candidates of their own.
bool LinesUpAsColumn(const LineFrame& frame, const LineBox& box)
{
    return 10 * Gap(frame.box.minY, box.minY) < 2 * Gap(frame.box.minX, box.minX) &&
           10 * Gap(frame.box.maxY, box.maxY) < 2 * Gap(frame.box.maxX, box.maxX);
}

void AppendPieces(std::vector<std::int32_t>& groupPieces, const LineFrame& frame)
{
    groupPieces.insert(groupPieces.end(), frame.pieces.begin(), frame.pieces.end());
}

void AppendGroup(InkGroupSet& tables, std::vector<std::int32_t> pieces)
{
    InkGroup group;
    group.strokes = std::move(pieces);
    tables.groups.push_back(std::move(group));
}

}  // namespace

void AbsorbRowFrames(std::vector<std::int32_t>& groupPieces, LineFrameList& horizontalFrames, LineBox& box)
{
    for (auto it = horizontalFrames.begin(); it != horizontalFrames.end();) {
        if (!LinesUpAsRow(*it, box)) {
            ++it;
            continue;
        }
        AppendPieces(groupPieces, *it);
        // Later frames in this pass are measured against the grown box; those already passed over
        // are not tried against it again.
        box = {std::min(box.minX, it->box.minX), std::min(box.minY, it->box.minY), std::max(box.maxX, it->box.maxX),
               std::max(box.maxY, it->box.maxY)};
        it = horizontalFrames.erase(it);
    }
}

void AbsorbColumnFrames(std::vector<std::int32_t>& groupPieces, LineFrameList& verticalFrames, const LineBox& box)
{
    for (auto it = verticalFrames.begin(); it != verticalFrames.end();) {
        if (!LinesUpAsColumn(*it, box)) {
            ++it;
            continue;
        }
        AppendPieces(groupPieces, *it);
        it = verticalFrames.erase(it);
    }
}

void BuildTableCandidates(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                          PieceList& vertical, InkGroupSet& tables)
{
    PieceLineFits fits(pieces, params);
    BuildTableCandidates(fits, horizontal, vertical, tables);
}

void BuildTableCandidates(PieceLineFits& fits, PieceList& horizontal, PieceList& vertical, InkGroupSet& tables)
{
    LineFrameList horizontalFrames;
    LineFrameList verticalFrames;
    BuildHorizontalFrames(fits, horizontal, horizontalFrames);
    BuildVerticalFrames(fits, vertical, verticalFrames);

    while (!horizontalFrames.empty()) {
        // Taken off the list before absorbing, so the frame is not compared with itself and every
        // turn shortens the list.
        LineFrame first = std::move(horizontalFrames.front());
        horizontalFrames.pop_front();
        std::vector<std::int32_t> groupPieces = std::move(first.pieces);
        LineBox box = first.box;
        // Rows go first because they can make the box higher, and the columns have to match that
        // full height.
        AbsorbRowFrames(groupPieces, horizontalFrames, box);
        AbsorbColumnFrames(groupPieces, verticalFrames, box);
        AppendGroup(tables, std::move(groupPieces));
    }
    for (LineFrame& frame : verticalFrames) {
        AppendGroup(tables, std::move(frame.pieces));
    }
}
