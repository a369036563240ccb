/*
 * Sorts one group of strokes into a shape kind with a recognizer made afresh for each call. The
 * weights go in first, then the strokes one by one, and a single recognition yields the best
 * shape, whose values are copied to the outputs. One table of kinds serves both this set-up and
 * the lookup by keyword.
 */
#include "shapes/StrokeGroupClassifier.h"

#include <array>
#include <utility>

#include "shapes/ShapeRecognizer.h"

namespace {

// The kinds in model order, each with its position in ShapeKindWeights; the
// two orders differ.
constexpr std::array<std::pair<std::string_view, int>, kShapeKindWeightCount> kWeightPositions = {{
    {"drawing", 0},
    {"line", 1},
    {"triangle", 6},
    {"parallelogram", 7},
    {"arrow", 2},
    {"curlarrow", 11},
    {"table", 10},
    {"arc", 3},
    {"ellipse", 4},
    {"circle", 5},
    {"rectangle", 8},
    {"diamond", 9},
}};

}  // namespace

int ShapeKindWeightPosition(std::string_view keyword)
{
    for (const auto& [kind, position] : kWeightPositions) {
        if (kind == keyword) {
            return position;
        }
    }
    return -1;
}

void ClassifyStrokeGroup(ShapeGroupResult& out, std::span<const PointArray> strokes, int& strokeCountOut,
                         const ShapeKindWeights& weights, StrokePieceCache* pieceCache)
{
    ShapeRecognizer recognizer;
    recognizer.SetPieceCache(pieceCache);
    // The table turns model order into weight order: the triangle is set third but takes
    // weights[6].
    for (const auto& [kind, position] : kWeightPositions) {
        recognizer.SetKindWeight(kind, weights[static_cast<std::size_t>(position)]);
    }
    for (const PointArray& stroke : strokes) {
        recognizer.BeginStroke();
        recognizer.AddPoints(stroke);
        recognizer.EndStroke();
    }
    recognizer.Recognize(1);

    // Cleared before either outcome, so a reused out keeps no parameters of an earlier group.
    out.params.clear();
    const RecognizedShape* best = recognizer.Best();
    if (best == nullptr) {
        out.score = 0.0;
        out.kind = "drawing";
        strokeCountOut = 0;
        return;
    }
    out.score = best->Score();
    out.kind = best->KindName();
    best->GetParams(out.params);
    strokeCountOut = best->StrokeCount();
}
