#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shapes/ShapeRecognizerCore.h"

// What the rest of the system uses to recognise shapes: feed the strokes of one
// group point by point, rank the kinds, read the candidates. A handle around a
// core with the twelve models in their fixed order, each at weight 1.
//
// Candidates are the recogniser's own models: they stay valid until the next
// Recognize or the destruction, and a caller that keeps one clones it.
class ShapeRecognizer {
public:
    ShapeRecognizer();
    ~ShapeRecognizer();
    ShapeRecognizer(const ShapeRecognizer&) = delete;
    ShapeRecognizer& operator=(const ShapeRecognizer&) = delete;

    // The current stroke is already empty after construction, EndStroke and Clear.
    void BeginStroke() {}
    void AddPoint(int x, int y) { core_->AddPoint(x, y); }
    // AddPoint for each of the points, in order.
    void AddPoints(PointArray points) { core_->AddPoints(points); }
    void EndStroke() { core_->EndStroke(); }
    // Forgets the strokes; weights and the last ranking stay.
    void Clear() { core_->Clear(); }
    // Ranks at most maxCount kinds, best first (1 for the layout analysis, 12
    // for the converted content).
    void Recognize(unsigned maxCount) { core_->Recognize(maxCount); }

    // The leading part of the ranking that scores at least 0.1.
    int CandidateCount() const;
    // The ranked model at that position; null outside the ranking.
    const RecognizedShape* Candidate(int index) const;
    // The first ranked model; null when the ranking is empty (every kind off).
    const RecognizedShape* Best() const { return Candidate(0); }
    // The best model's keyword; empty when the ranking is empty.
    std::string BestKindName() const;

    int ModelCount() const { return core_->ModelCount(); }
    // The model index of the keyword (exact bytes); -1 when no model has it.
    int FindKind(std::string_view keyword) const { return core_->FindKind(keyword); }
    // A weight of 0 or less switches the model off. An index outside the
    // models changes nothing.
    void SetModelWeight(int index, double weight);
    void DisableAllKinds();
    // False, and nothing changed, when no model has the keyword.
    bool SetKindWeight(std::string_view keyword, double weight);

    // See ShapeRecognizerCore::SetPieceCache.
    void SetPieceCache(StrokePieceCache* cache) { core_->SetPieceCache(cache); }

    const ShapeRecognizerCore& Core() const { return *core_; }

private:
    std::unique_ptr<ShapeRecognizerCore> core_;
};
