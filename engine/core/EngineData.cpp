#include "engine/core/EngineData.h"

namespace engine {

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
    return count == 0 ? 1.0 : sum / count;
}

}  // namespace engine
