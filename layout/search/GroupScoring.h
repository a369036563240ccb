#pragma once

#include <cstdint>
#include <span>

#include "layout/InkGroup.h"
#include "layout/LayoutParams.h"
#include "layout/LayoutStrokes.h"
#include "shapes/fits/StrokePieceCache.h"

// The sum of sumSqSegments of the listed strokes: it grows with the square of
// a stroke's size, so larger groups weigh much more.
double SumSquaredSegmentLengths(std::span<const std::int32_t> strokeNumbers, const StrokeRecordArray& strokes);

// What scoring a stroke list as one shape gives.
struct GroupShapeScore {
    // The weighted value (see ScoreShapeGroup).
    double score = 0.0;
    // The best shape's score as the classifier gives it.
    double rawScore = 0.0;
    InkGroupLabel label;
    ShapeParams params;
};

// Classifies the strokes, in list order, with the weights of params, and
// weights the classifier's score times the group's squared segment lengths by
// the kind: with firstPass, tables by their stroke count x 2.5, arrows x 8,
// polygons x 10, circles and ellipses x 4, lines and arcs 0; drawings are
// always 0. Every number must name a stroke of the array. The piece cache,
// when given, is handed to the classifier.
GroupShapeScore ScoreStrokeList(std::span<const std::int32_t> strokeNumbers, const StrokeRecordArray& strokes,
                                const LayoutParams& params, bool firstPass, StrokePieceCache* pieceCache = nullptr);

// ScoreStrokeList over the group's strokes; the label, raw score and
// parameters go to the three outputs (callers pass the group's own, so one
// call refreshes the group's shape) and the weighted value is returned.
double ScoreShapeGroup(const InkGroup& group, const StrokeRecordArray& strokes, InkGroupLabel& labelOut,
                       double& rawScoreOut, const LayoutParams& params, ShapeParams& paramsOut, bool firstPass);

// Sets the score of every group not labelled "text_line" and the set's score
// to their sum; text lines keep their fields and do not count.
void ScoreGroups(InkGroupSet& set, const StrokeRecordArray& strokes, const LayoutParams& params, bool firstPass);
