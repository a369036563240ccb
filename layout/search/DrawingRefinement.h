#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"

// After the first search some groups are still free drawings. Among their
// strokes are connectors: one stroke of two to four straight legs, at most one
// of them curved. Cutting such a stroke into its legs lets the second search
// see the legs as lines, arcs and arrows.

// The weights of the connector test: drawing 1.0, line 1.5 (off when the
// caller's line weight is exactly -1), the caller's arc weight, every other
// kind off.
LayoutParams DrawingParams(const LayoutParams& caller);

// Cuts every stroke at its corners as table detection does (no stroke left
// out); piecesOfStroke lists each stroke's piece numbers in order. False when
// memory runs out; the outputs are then unchanged.
bool SplitStrokesIntoPieces(const StrokeRecordArray& strokes, StrokeRecordArray& pieces,
                            std::vector<std::vector<std::int32_t>>& piecesOfStroke);

// Whether the stroke has two to four pieces that each classify alone, with
// params, as a line, an arc, an arrow or a curl arrow, at most one of them an
// arc or a curl arrow.
bool IsConnectorStroke(std::int32_t stroke, const StrokeRecordArray& pieces,
                       std::span<const std::vector<std::int32_t>> piecesOfStroke, const LayoutParams& params);

// Splits the connector strokes of the groups labelled "drawing" or "text":
// such a stroke keeps its number and its first leg, and each further leg is
// appended to strokes and to the stroke's group (groupByIndex slot
// strokeToGroup[stroke]). Legs are numbered from the stroke count on, in
// group order, member order, then along the stroke; each leg gets the
// features of its own points, while the cut stroke keeps those of the whole.
// On success strokes is a new array (neighbours empty) and changed tells
// whether anything was split. Never throws; on failure strokes and the groups
// are as they were and false is returned.
bool RefineDrawingStrokes(InkGroupSet& set, std::span<const std::int32_t> strokeToGroup,
                          std::span<InkGroup* const> groupByIndex, StrokeRecordArray& strokes,
                          const LayoutParams& params, bool& changed);

// Builds the five working arrays anew for the strokes: every stroke's end
// directions along its chord, the group map, the adjacency at adjacencyMax
// (which also relinks the set's neighbours and border strokes), the end
// scores, and n + extraGroupSlots + 2 group slots. Never throws; false when
// memory runs out, and arrays is then unchanged.
bool RebuildLayoutArrays(InkGroupSet& set, StrokeRecordArray& strokes, LayoutWorkArrays& arrays,
                         double adjacencyMax, std::int32_t extraGroupSlots);
