#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ink/PenStyle.h"
#include "ink/StrokeList.h"
#include "recognition/content/StyledShape.h"
#include "shapes/Shape.h"

class Canvas;
class SegmentedInk;
class ShapeRecognizer;

// A converted group of strokes with its ranked candidate shapes, best first,
// and the candidate the user sees. The group owns its candidates; copying
// clones them.
class ContentShapeGroup {
public:
    ContentShapeGroup() = default;
    ContentShapeGroup(const ContentShapeGroup& other);
    ContentShapeGroup(ContentShapeGroup&& other) noexcept = default;
    ContentShapeGroup& operator=(ContentShapeGroup other) noexcept
    {
        Swap(other);
        return *this;
    }
    ~ContentShapeGroup() { DeleteCandidates(); }

    // Every stroke of the ink, with the single candidate "drawing".
    static ContentShapeGroup FromStrokes(const SegmentedInk& ink);

    void AddStroke(const InkStroke& stroke) { strokes_.strokes.push_back(stroke); }
    // Appends a clone of the shape as the last candidate; the choice stays.
    void AddCandidate(const Shape& shape) { candidates_.push_back(shape.Clone()); }
    void AddDrawingCandidate();

    // Ranks the strokes with the recogniser and keeps every candidate scoring at
    // least 0.1, best first and chosen. Clears the recogniser's strokes after.
    void Recognize(ShapeRecognizer& recognizer);

    // For areas that admit only text and shapes: a chosen "drawing" gives way
    // to the first other candidate, or, when there is none, to a rectangle
    // inset in the ink's box, appended with score 0.
    void PreferNonDrawing();

    const StrokeList& Strokes() const { return strokes_; }
    const std::vector<std::unique_ptr<Shape>>& Candidates() const { return candidates_; }
    int Chosen() const { return chosen_; }
    // The shown candidate; null when the chosen index names none.
    const Shape* ChosenShape() const;
    // Whether the shown candidate is "drawing" (or there is none): the ink
    // itself is shown.
    bool ShowsInk() const;

    // The pen of the first stroke; the default pen for a group without ink.
    PenStyle Pen() const;
    std::uint32_t PenColour() const { return Pen().colour; }
    double PenSize() const { return Pen().MeanSize(); }
    StyledShape MakeStyledShape() const { return StyledShape(Pen(), ChosenShape()); }

    // Appends, per candidate in order, its score with two significant digits,
    // a TAB and its kind keyword.
    void CandidateLabels(std::vector<std::string>& labels) const;
    void ExchangeChoice(int& choice) noexcept { std::swap(chosen_, choice); }

    // The ink when the shown candidate is "drawing", else the shape in the
    // ink's pen. A group without ink draws nothing.
    void DrawOverInk(Canvas& canvas) const;

    // Text form: the strokes, the candidate count and a line feed, each
    // candidate's shape text and a line feed, the chosen index; no line end.
    // A failed read (no candidate, an unknown or malformed candidate, a chosen
    // index outside the candidates) sets the stream's fail state and leaves the
    // group unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    void Swap(ContentShapeGroup& other) noexcept;
    void DeleteCandidates() noexcept;

private:
    StrokeList strokes_;
    std::vector<std::unique_ptr<Shape>> candidates_;
    int chosen_ = 0;
};
