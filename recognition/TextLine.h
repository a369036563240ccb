#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ink/Geometry.h"
#include "ink/StrokeList.h"
#include "recognition/LineGuideModel.h"
#include "recognition/ListCandidate.h"
#include "recognition/WordCandidates.h"
#include "shapes/fits/PointMoments.h"

class FormattedTextBuilder;
class TextAreaAnalyzer;
class WordRecognizer;

// One line of writing in a formatted-text area: the page strokes it holds, in
// recognition order, the words recognised from them and what the formatted
// text needs to place the line (ink box, guide lines, list labels). Lines
// belong to the analyser that made them, which gives them the page's strokes,
// their settings and the line height.
struct TextLine {
    explicit TextLine(const TextAreaAnalyzer& analyzer) : owner(&analyzer) {}

    const TextAreaAnalyzer* owner;
    std::vector<int> strokeIndices;
    // Each stroke adds its first point and then every segment.
    PointMoments moments;
    IntRect inkBox;
    std::vector<WordCandidates> words;
    // The line's strokes in recognition order; the words' ink ranges index into it.
    StrokeList strokeCopy;
    LineGuideModel guides;
    int firstWordWidth = 0;
    std::vector<ListCandidate> listCandidates;

    // ---- Building and recognising the line

    void AddStroke(int strokeIndex);
    // The other line's strokes go after these when its ink lies further right.
    void Merge(const TextLine& other);
    // Moves strokes written late far left of earlier ones (an i-dot, a
    // correction) to where they stand on the page.
    void RepairStrokeOrder();
    // How many engine runs the line needs: one more at each change of settings.
    int EngineRunCount() const;
    // Recognises the strokes word by word; false when the engine run was stopped.
    bool Recognize(WordRecognizer& recognizer);
    void MeasureFirstWord();

    // The mean of the line's ink; 0 for a line without ink.
    double MeanX() const;
    double MeanY() const;

    // ---- Highlights and underlines of the stroke x range [a, b] with mean y m

    // 1.0 when the stroke covers less than half its width of the line.
    double HighlightDistance(std::int32_t a, std::int32_t b, double m) const;
    double UnderlineDistance(std::int32_t a, std::int32_t b, double m) const;
    void AddHighlight(std::int32_t a, std::int32_t b, std::uint32_t colour);
    void AddUnderline(std::int32_t a, std::int32_t b);

    // ---- List labels and formatted text

    void FindListCandidates(int lineCount);
    // The score of the word's candidate that reads exactly `piece`, with its
    // index (0 and -1 when none); "->" stands for U+2192 and "=>" for U+21D2.
    double LabelPieceScore(const std::u16string& piece, int word, int& candidateIndex) const;
    ListCandidate ScoreListLabel(int style, int index) const;
    // Lets a candidate F of line `other` raise the matching candidates of this
    // line; offset is this line's position minus the other's.
    void ReinforceListCandidates(const ListCandidate& f, const TextLine& other, int offset);
    // The highest-scoring candidate (the later one of equal scores); -1 when none.
    int BestListCandidate() const;
    // The gap around separator word i, from the ink before it to the ink after it.
    double SeparatorGap(int separator) const;
    // The room, in line heights, that the previous line left for this line's
    // first word before the right edge.
    double RoomForFirstWord(const TextLine& previous, double rightEdge, double wordGap) const;
    void WriteWords(const ListCandidate& candidate, FormattedTextBuilder& builder) const;

private:
    void SetCovered(std::int32_t a, std::int32_t b, bool underline, std::uint32_t colour);
    void AppendRestOfPath(std::size_t from, std::vector<int>& path) const;
    bool FirstWordMayStartLabel(const std::u16string& label) const;
    double LineHeight() const;
};
