#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/StrokePieceCache.h"
#include "shapes/Shape.h"

// The corner pieces of a core's strokes at one tolerance, and the sides merged
// from them once asked for.
struct CornerPiecesAt {
    double tolerance = 0.0;
    LineFitList pieces;
    std::optional<LineFitList> threeSides;
    LineFitList fourSides;
};

// The working state of the geometric recogniser: the strokes of one group of
// ink, fed point by point, their bounding box and common line fit, the shape
// models and their ranking. The kinds' fits read this state.
class ShapeRecognizerCore {
public:
    // The models of every registered kind, in the fixed model order.
    ShapeRecognizerCore();
    explicit ShapeRecognizerCore(std::vector<std::unique_ptr<RecognizedShape>> models);
    ~ShapeRecognizerCore();
    // The line fit holds views into the stroke list, so the core is not copied.
    ShapeRecognizerCore(const ShapeRecognizerCore&) = delete;
    ShapeRecognizerCore& operator=(const ShapeRecognizerCore&) = delete;

    void AddPoint(int x, int y);
    // AddPoint for each of the points, in order.
    void AddPoints(PointArray points);
    // Stores the current stroke and adds it to the line fit unless it is a dot.
    void EndStroke();
    // Forgets the strokes; weights, the models' fits and scores and the ranking stay.
    void Clear();
    // Scores every model and ranks at most maxCount of them, best first (a
    // maxCount below 1 counts as 1).
    void Recognize(unsigned maxCount);

    // The index of the last model with exactly this keyword; -1 when none.
    int FindKind(std::string_view keyword) const;

    // Finished strokes in the order they were ended; a stored stroke never moves.
    const std::list<std::vector<Point>>& Strokes() const { return strokes_; }
    const IntRect& BoundingBox() const { return boundingBox_; }
    const LineFitGroup& LineFit() const { return lineFit_; }
    // SplitAtCorners of the strokes at this tolerance. The pieces of the last
    // tolerance asked for are kept until the strokes change: the triangle and
    // parallelogram fits split at the same tolerance.
    const LineFitList& CornerPieces(double tolerance) const;
    // CornerPieces(tolerance) after MergeGroups(count, kCornerSideMergeBound),
    // for count 3 (the triangle's sides) or 4 (the parallelogram's): both come
    // from one merge, as merging to three passes through four.
    static constexpr double kCornerSideMergeBound = -1e10;
    const LineFitList& CornerSides(double tolerance, int count) const;

    // A cache of single strokes' corner pieces the fits may use; it changes
    // no result and must outlive the core's use of it (null: none).
    void SetPieceCache(StrokePieceCache* cache) { pieceCache_ = cache; }
    StrokePieceCache* PieceCache() const { return pieceCache_; }

    int ModelCount() const { return static_cast<int>(models_.size()); }
    const RecognizedShape& Model(int index) const { return *models_[index]; }
    RecognizedShape& Model(int index) { return *models_[index]; }
    // Model indices, best first.
    const std::vector<int>& Ranking() const { return ranking_; }

private:
    std::vector<Point> currentStroke_;
    std::list<std::vector<Point>> strokes_;
    IntRect boundingBox_;
    LineFitGroup lineFit_;
    mutable std::optional<CornerPiecesAt> cornerPieces_;
    StrokePieceCache* pieceCache_ = nullptr;
    std::vector<std::unique_ptr<RecognizedShape>> models_;
    std::vector<int> ranking_;
};
