/*
 * Turns the classifier's verdict on a group of strokes into the value the layout search adds up.
 * ScoreStrokeList does the work, ScoreShapeGroup spreads its result over a group's fields, and
 * ScoreGroups does this for a whole set and sums the scores.
 */
#include "layout/search/GroupScoring.h"

#include <string_view>
#include <utility>

#include "layout/search/StrokeGroupClassification.h"

namespace {

double WeightByKind(std::string_view kind, double value, int strokeCount, bool firstPass)
{
    // Comes before the pass check, so a drawing is worth nothing in either pass.
    if (kind == "drawing") {
        return 0.0;
    }
    if (!firstPass) {
        return value;
    }
    if (kind == "table") {
        // A table of 4 strokes with value 100 gets 100 * 4 * 2.5 = 1000.
        return value * strokeCount * 2.5;
    }
    if (kind == "line" || kind == "arc") {
        return 0.0;
    }
    if (kind == "arrow" || kind == "curlarrow") {
        return value * 8;
    }
    if (kind == "triangle" || kind == "rectangle" || kind == "parallelogram" || kind == "diamond") {
        return value * 10;
    }
    if (kind == "circle" || kind == "ellipse") {
        return value * 4;
    }
    // Kinds not named above keep their plain value even in the first pass.
    return value;
}

}  // namespace

double SumSquaredSegmentLengths(std::span<const std::int32_t> strokeNumbers, const StrokeRecordArray& strokes)
{
    double sum = 0.0;
    for (const std::int32_t number : strokeNumbers) {
        sum += strokes[static_cast<std::size_t>(number)].sumSqSegments;
    }
    return sum;
}

GroupShapeScore ScoreStrokeList(std::span<const std::int32_t> strokeNumbers, const StrokeRecordArray& strokes,
                                const LayoutParams& params, bool firstPass, StrokePieceCache* pieceCache)
{
    ShapeGroupResult best;
    int strokeCount = 0;
    ClassifyStrokeGroup(best, strokeNumbers, strokes, strokeCount, params.weights, pieceCache);
    GroupShapeScore out;
    out.rawScore = best.score;
    out.label.Assign(best.kind);
    // Only the parameters are moved out; best.kind and best.score are still read below.
    out.params = std::move(best.params);
    const double value = best.score * SumSquaredSegmentLengths(strokeNumbers, strokes);
    out.score = WeightByKind(best.kind, value, strokeCount, firstPass);
    return out;
}

double ScoreShapeGroup(const InkGroup& group, const StrokeRecordArray& strokes, InkGroupLabel& labelOut,
                       double& rawScoreOut, const LayoutParams& params, ShapeParams& paramsOut, bool firstPass)
{
    // Scored into a local first, because the outputs may be fields of this same group.
    GroupShapeScore scored = ScoreStrokeList(group.strokes, strokes, params, firstPass);
    rawScoreOut = scored.rawScore;
    labelOut = scored.label;
    paramsOut = std::move(scored.params);
    return scored.score;
}

void ScoreGroups(InkGroupSet& set, const StrokeRecordArray& strokes, const LayoutParams& params, bool firstPass)
{
    set.score = 0.0;
    for (InkGroup& group : set.groups) {
        // Tested before scoring, since the call below overwrites the label.
        if (group.label == "text_line") {
            continue;
        }
        group.score = ScoreShapeGroup(group, strokes, group.label, group.rawScore, params, group.params, firstPass);
        set.score += group.score;
    }
}
