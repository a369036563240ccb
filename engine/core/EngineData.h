#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct InkPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// One stroke as given to the input; points may be empty.
using InkStrokeData = std::vector<InkPoint>;

struct WordCandidate {
    std::u16string text;
    double score = 1.0;  // in (0, 1], best first
};

// Strokes and points numbered as given; line = text line of the input.
struct WordInkRange {
    int line = 0;
    int firstStroke = 0;
    int firstPoint = 0;
    int lastStroke = 0;
    int lastPoint = 0;
};

// The range from the first point of the lowest-numbered stroke to the last
// point of the highest; strokes must not be empty.
WordInkRange InkRangeOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& wordStrokes, int line);

struct RecognizedWord {
    std::vector<WordCandidate> candidates;
    WordInkRange ink;
};

// What one completed run produced, in reading order.
struct RecognitionResult {
    std::vector<RecognizedWord> words;

    std::u16string BestText() const;
    double BestScore() const;
};

}  // namespace engine
