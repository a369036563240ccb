#pragma once

#include <vector>

#include "engine/core/EngineData.h"
#include "engine/core/LineOcr.h"
#include "engine/core/WordLexicon.h"

namespace engine {

struct RescoringContext {
    const WordLexicon* wordList = nullptr;     // the language's words, or null
    const WordLexicon* userLexicon = nullptr;  // the user's words, preferred; or null
    int maxCandidates = 1;
};

// The candidates of one recognised word, best first, scores in (0, 1] and not
// increasing, at most maxCandidates, never empty texts nor duplicates. Readings
// come from a beam over Tesseract's character alternatives and from the listed
// words within a few edits of them (edits weighed by the alternatives' odds),
// scored against the word lists (with case variants).
std::vector<WordCandidate> RescoreWord(const OcrWord& word, const RescoringContext& context);

}  // namespace engine
