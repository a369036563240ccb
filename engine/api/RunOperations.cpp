/*
 * Runs a recogniser over its bound ink and hands out the outcome. The recogniser object carries
 * the state between calls: BindInput sets its input, Run replaces its last result, and GetResult
 * wraps that result in a new handle object. Run uses the on-line model if there is one, else
 * Tesseract, else gives an empty reading.
 */
#include "engine/api/Operations.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/LineRecognition.h"
#include "engine/core/OnlineRecognition.h"
#include "engine/core/Utf.h"

namespace engine {

namespace {

using Progress = std::function<bool(int, int)>;

// The word list counts only with the language context; the user's words always do.
RescoringContext RescoringOf(const RecognizerObject& recognizer)
{
    // The context borrows raw pointers to the recogniser's lists, so it must not outlive them; it
    // is built anew for each run.
    RescoringContext rescoring;
    rescoring.maxCandidates = recognizer.candidateCount;
    rescoring.wordList = recognizer.languageContext ? recognizer.wordList.get() : nullptr;
    rescoring.userLexicon = recognizer.userLexicon.get();
    return rescoring;
}

std::optional<RecognitionResult> RecognizeOnline(const RecognizerObject& recognizer,
                                                 const std::vector<InkStrokeData>& strokes, const Progress& report)
{
    OnlineRecognitionSettings settings;
    settings.rescoring = RescoringOf(recognizer);
    settings.allowed = Utf8ToUtf16(recognizer.allowedUtf8);
    return RecognizeInkOnline(strokes, *recognizer.online, settings, report);
}

std::optional<RecognitionResult> RecognizeWithTesseract(RecognizerObject& recognizer,
                                                        const std::vector<InkStrokeData>& strokes,
                                                        const Progress& report)
{
    LineRecognitionSettings settings;
    settings.render = recognizer.render;
    settings.rescoring = RescoringOf(recognizer);
    // The allowed characters live in the OCR object and not in the settings, so they are set
    // before each reading; a change made since the last run would otherwise be missed.
    recognizer.ocr->SetAllowedCharacters(recognizer.allowedUtf8);
    return RecognizeInk(strokes, *recognizer.ocr, settings, report);
}

// Without a model nothing is read, but the run still reports and completes.
std::optional<RecognitionResult> RecognizeWithoutModel(const Progress& report)
{
    // A false answer stops the run without a result, and report(1, 1) is not called once report(0,
    // 1) has said false. An empty report must be tested first, as calling it would throw.
    if (report && !(report(0, 1) && report(1, 1))) {
        return std::nullopt;
    }
    return RecognitionResult{};
}

std::optional<RecognitionResult> Recognize(RecognizerObject& recognizer, const Progress& report)
{
    // Static, so the reference below stays valid after this statement. A recogniser with no bound
    // input reads zero strokes and does not fail.
    static const std::vector<InkStrokeData> noStrokes;
    const std::vector<InkStrokeData>& strokes = recognizer.input ? recognizer.input->strokes : noStrokes;
    if (recognizer.online) {
        return RecognizeOnline(recognizer, strokes, report);
    }
    if (recognizer.ocr) {
        return RecognizeWithTesseract(recognizer, strokes, report);
    }
    return RecognizeWithoutModel(report);
}

}  // namespace

// Both handles are resolved before anything changes, so a bad one leaves the former binding in
// place. The last result also stays until the next Run.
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
    // Dropped before the reading starts, so that after a failed or stopped run GetResult gives
    // null and not the former run's result. Result objects handed out earlier hold their own share
    // and stay readable.
    recognizer->last.reset();
    try {
        Progress report;
        if (progress != nullptr) {
            // The context pointer is only passed back to the callback; it has to stay valid until
            // Run returns.
            report = [progress, context](int done, int total) { return progress(done, total, context); };
        }
        std::optional<RecognitionResult> result = Recognize(*recognizer, report);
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
