#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/CandidateRescoring.h"
#include "engine/core/EngineData.h"
#include "engine/core/InkImage.h"
#include "engine/core/LineOcr.h"

namespace engine {

struct LineRecognitionSettings {
    RenderSettings render;
    RescoringContext rescoring;
};

// Gives each word the strokes whose ink overlaps its box most (a stroke that
// overlaps none goes to the nearest word) and returns the words that got
// strokes, left to right, with their ink ranges on the given line.
std::vector<RecognizedWord> AssignStrokesToWords(const std::vector<InkStrokeData>& strokes,
                                                 const std::vector<int>& lineStrokes, const InkImage& image,
                                                 const std::vector<OcrWord>& words, int line,
                                                 const RescoringContext& rescoring);

// Recognises the whole input line by line. progress(done, total) is asked
// after each line, total = line count (at least 1); false stops and gives
// nothing.
std::optional<RecognitionResult> RecognizeInk(const std::vector<InkStrokeData>& strokes, LineOcr& ocr,
                                              const LineRecognitionSettings& settings,
                                              const std::function<bool(int, int)>& progress);

}  // namespace engine
