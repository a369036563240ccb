/*
 * Turns engine results into candidate texts and words, and finds a candidate by its exact text.
 */
#include "recognition/WordCandidates.h"

#include "recognition/CircledDigitMarkers.h"

TextCandidate::TextCandidate(const char16_t* characters, std::size_t count, double candidateScore)
    : text(characters, count), score(candidateScore)
{
    // Replacing markers at construction means FindCandidate compares with the final text, never
    // with a raw marker.
    ReplaceCircledDigitMarkers(text);
}

WordCandidates WordCandidates::FromInkRange(const InkRange& range)
{
    WordCandidates word;
    word.firstStroke = range.firstStroke;
    word.firstPoint = range.firstPoint;
    word.lastStroke = range.lastStroke;
    word.lastPoint = range.lastPoint;
    word.component = range.firstComponent;
    return word;
}

double WordCandidates::FindCandidate(const std::u16string& text, int& index) const
{
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // If a text occurs twice, the earlier entry is used, which is the better one in a
        // best-first list.
        if (candidates[i].text == text) {
            index = static_cast<int>(i);
            return candidates[i].score;
        }
    }
    index = -1;
    return 0.0;
}
