#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/api/Operations.h"
#include "engine/core/LineRecognition.h"
#include "engine/core/OnlineRecognition.h"
#include "engine/core/Utf.h"

namespace engine {

std::int32_t BindInput(KxEngine engine, KxObject recognizerHandle, KxObject inputHandle)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto recognizer = engine->Find<RecognizerObject>(recognizerHandle);
    const auto input = engine->Find<InputObject>(inputHandle);
    if (recognizer == nullptr || input == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    recognizer->input = input;
    return KX_OK;
}

std::int32_t Run(KxEngine engine, KxObject recognizerHandle, KxProgressCallback progress, void* context)
{
    if (engine == nullptr) {
        return 0;
    }
    const auto recognizer = engine->Find<RecognizerObject>(recognizerHandle);
    if (recognizer == nullptr) {
        return 0;
    }
    recognizer->last.reset();
    try {
        static const std::vector<InkStrokeData> noStrokes;
        const std::vector<InkStrokeData>& strokes = recognizer->input ? recognizer->input->strokes : noStrokes;
        std::function<bool(int, int)> report;
        if (progress != nullptr) {
            report = [progress, context](int done, int total) { return progress(done, total, context); };
        }
        std::optional<RecognitionResult> result;
        if (recognizer->online) {
            OnlineRecognitionSettings settings;
            settings.rescoring.maxCandidates = recognizer->candidateCount;
            settings.rescoring.wordList = recognizer->languageContext ? recognizer->wordList.get() : nullptr;
            settings.rescoring.userLexicon = recognizer->userLexicon.get();
            settings.allowed = Utf8ToUtf16(recognizer->allowedUtf8);
            result = RecognizeInkOnline(strokes, *recognizer->online, settings, report);
        } else if (recognizer->ocr) {
            LineRecognitionSettings settings;
            settings.render = recognizer->render;
            settings.rescoring.maxCandidates = recognizer->candidateCount;
            settings.rescoring.wordList = recognizer->languageContext ? recognizer->wordList.get() : nullptr;
            settings.rescoring.userLexicon = recognizer->userLexicon.get();
            recognizer->ocr->SetAllowedCharacters(recognizer->allowedUtf8);
            result = RecognizeInk(strokes, *recognizer->ocr, settings, report);
        } else {
            // Without a model nothing is read, but the run still reports and completes.
            if (!report || (report(0, 1) && report(1, 1))) {
                result = RecognitionResult{};
            }
        }
        if (!result) {
            return 0;
        }
        recognizer->last = std::make_shared<const RecognitionResult>(std::move(*result));
    } catch (...) {
        return 0;
    }
    return 1;
}

KxObject GetResult(KxEngine engine, KxObject recognizerHandle)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const auto recognizer = engine->Find<RecognizerObject>(recognizerHandle);
    if (recognizer == nullptr || recognizer->last == nullptr) {
        return nullptr;
    }
    try {
        auto result = std::make_shared<ResultObject>();
        result->result = recognizer->last;
        return engine->Add(std::move(result));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace engine
