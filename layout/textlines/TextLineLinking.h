#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "layout/LayoutWorkArrays.h"

// The starting partition of the layout analysis: strokes that follow each
// other closely are linked into line groups along a spanning tree over
// StrokeDistance cut at a threshold, the table candidates are taken out of
// them, and every group is scored as a shape.
//
// At the pipeline's threshold of 0.6 no link survives (two different strokes
// are always at least sqrt 0.4 apart), so every stroke that no table
// candidate holds starts as a group of its own.

// Prim's tree over the strokes rooted at the last one: for every stroke i
// below the last, parent[i] is the stroke it is linked to and weight[i] the
// StrokeDistance of the link. Both are replaced with count - 1 entries (none
// for zero or one stroke). Ties go to the lowest stroke number.
void BuildStrokeSpanningTree(std::vector<std::int32_t>& parent, std::vector<double>& weight,
                             const StrokeRecordArray& strokes);

// Cuts every link whose weight is above the threshold: the stroke becomes its
// own parent.
void CutLongLinks(std::span<std::int32_t> parent, std::span<const double> weight, double threshold);

// Labels the components of the cut tree in order of their lowest stroke and
// returns their number. comp holds one entry per stroke, each below 0 on
// entry; parent holds one entry per stroke but the last (the root).
std::int32_t LabelLinkComponents(std::span<std::int32_t> comp, std::span<const std::int32_t> parent);

// Replaces the groups of lines with one unlabelled group per component of the
// strokes outside knownLines, numbered from 0, members in increasing order.
// False when memory runs out; lines is then unchanged.
bool LinkTextLines(const StrokeRecordArray& strokes, InkGroupSet& lines, double lineLinkMax,
                   std::span<const StrokeRange> knownLines);

// Appends to out copies of the table groups, then of the line groups with the
// strokes that the tables hold taken out (a line left empty is dropped), then
// one "text_line" group per known line; renumbers out from 0 and points
// groupByIndex slot i at group i (slots past its size are not written). n is
// the stroke count. False when memory runs out; out is then unchanged.
bool BuildTextLines(std::int32_t n, std::vector<InkGroup*>& groupByIndex, const InkGroupSet& tables,
                    const InkGroupSet& lines, std::span<const StrokeRange> knownLines, InkGroupSet& out);

// The first stage of the analysis. Makes arrays.groupByIndex (n +
// extraGroupSlots + 2 null slots) and arrays.endCorners, detects the table
// candidates with tableParams, links the text lines, builds out from both and
// scores every group but the known lines with params and firstPass. out must
// hold no groups. Never throws; false when memory runs out.
bool RunTableAndTextLineStage(InkGroupSet& out, const StrokeRecordArray& strokes, const LayoutParams& tableParams,
                              LayoutWorkArrays& arrays, double lineLinkMax, const LayoutParams& params,
                              std::span<const StrokeRange> knownLines, bool firstPass,
                              std::int32_t extraGroupSlots);
