#pragma once

#include <cstdint>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/tables/LineFrames.h"

// Gathers line frames into table candidates: each horizontal frame with the
// parallel rows and crossing columns that line up with it. The candidates'
// strokes are piece numbers until they are mapped to strokes.

// Builds the frames from the two lists (consuming them) and appends one group
// per horizontal frame that is left, with the rows and columns it takes, then
// one group per vertical frame that no candidate took.
void BuildTableCandidates(const StrokeRecordArray& pieces, const LayoutParams& params, PieceList& horizontal,
                          PieceList& vertical, InkGroupSet& tables);
void BuildTableCandidates(PieceLineFits& fits, PieceList& horizontal, PieceList& vertical, InkGroupSet& tables);

// One pass over the horizontal frames: a frame whose left and right ends line
// up with the box, measured against its vertical distance from it, is taken;
// its pieces join the group and the box grows to hold it.
void AbsorbRowFrames(std::vector<std::int32_t>& groupPieces, LineFrameList& horizontalFrames, LineBox& box);

// One pass over the vertical frames: a frame whose top and bottom line up with
// the box, measured against its horizontal distance from the box's sides, is
// taken; its pieces join the group. The box stays.
void AbsorbColumnFrames(std::vector<std::int32_t>& groupPieces, LineFrameList& verticalFrames, const LineBox& box);
