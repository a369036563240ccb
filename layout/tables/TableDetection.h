#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"

// The first look at a page: the ruled lines of tables. Strokes are cut at
// their corners, the line pieces are chained into frames, and each horizontal
// frame gathers the rows and columns that line up with it into one candidate
// group of whole strokes. Whether a candidate is a table is decided when the
// groups are scored.

// The weights table detection classifies with: only a line (1.5) or a free
// drawing (1.0), every other kind off.
LayoutParams TableLineParams();

// Whether the stroke lies in one of the ranges, which are sorted and do not
// overlap.
bool InStrokeRanges(std::int32_t stroke, std::span<const StrokeRange> knownLines);

// Cuts every stroke at the corners that polyline simplification keeps
// (tolerance 28.28) and records each stroke's end corners: the first kept
// vertex after the start and the last before the end, or {0, 0} for a stroke
// of one point or none. A stroke of k kept vertices yields k - 1 pieces, the
// consecutive ones sharing their joint; a one-point stroke yields that point;
// a stroke without points, or one in knownLines, yields nothing.
// pieceToStroke names each piece's stroke. False when memory runs out; the
// outputs are then unchanged.
bool SplitStrokesAtCorners(const StrokeRecordArray& strokes, std::span<const StrokeRange> knownLines,
                           std::vector<StrokeEndCorners>& endCorners, StrokeRecordArray& pieces,
                           std::vector<std::int32_t>& pieceToStroke);

// Replaces each group's piece numbers by the strokes they were cut from, the
// first group holding a piece of a stroke keeping it. Groups left without a
// stroke are removed, the others numbered from 0 in order. n is the stroke
// count. False when memory runs out; the set is then unchanged.
bool MapTableGroupsToStrokes(InkGroupSet& tables, std::span<const std::int32_t> pieceToStroke, std::int32_t n);

// Appends the table candidates of the strokes to tables, numbered on from the
// groups already there, and replaces endCorners with one entry per stroke.
// Strokes in knownLines take no part but get their end corners. Never throws;
// false when memory runs out, and tables is then unchanged.
bool DetectTables(const StrokeRecordArray& strokes, const LayoutParams& params,
                  std::vector<StrokeEndCorners>& endCorners, InkGroupSet& tables,
                  std::span<const StrokeRange> knownLines);
