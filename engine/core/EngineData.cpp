/*
 * Describes a word's ink by its stroke numbers and reduces a result to one text and one score,
 * both taken from the first candidate of each word that has one.
 */
#include "engine/core/EngineData.h"

#include <algorithm>

namespace engine {

WordInkRange InkRangeOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& wordStrokes, int line)
{
    const auto [first, last] = std::minmax_element(wordStrokes.begin(), wordStrokes.end());
    WordInkRange ink;
    ink.line = line;
    ink.firstStroke = *first;
    ink.firstPoint = 0;
    ink.lastStroke = *last;
    // Inclusive index: a last stroke of 5 points gives 4, one without points gives -1.
    ink.lastPoint = static_cast<int>(strokes[static_cast<std::size_t>(*last)].size()) - 1;
    return ink;
}

std::u16string RecognitionResult::BestText() const
{
    std::u16string text;
    for (const RecognizedWord& word : words) {
        if (word.candidates.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += u' ';
        }
        text += word.candidates.front().text;
    }
    return text;
}

double RecognitionResult::BestScore() const
{
    double sum = 0.0;
    int count = 0;
    for (const RecognizedWord& word : words) {
        if (!word.candidates.empty()) {
            sum += word.candidates.front().score;
            ++count;
        }
    }
    // Words without candidates enter neither sum nor count: 0.9, 0.5 and an empty word average
    // 0.7.
    return count == 0 ? 1.0 : sum / count;
}

}  // namespace engine
