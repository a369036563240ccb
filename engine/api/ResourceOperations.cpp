#include <memory>
#include <utility>
#include <vector>

#include "engine/api/Operations.h"
#include "engine/core/SharedRecognizers.h"

namespace engine {

std::int32_t AttachResource(KxEngine engine, KxObject recognizerHandle, KxObject resource)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto recognizer = engine->Find<RecognizerObject>(recognizerHandle);
    if (recognizer == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    try {
        if (const auto model = engine->Find<ModelObject>(resource)) {
            std::unique_ptr<LineOcr> ocr = TakeLineOcr(*model->model);
            if (ocr == nullptr) {
                return KX_ERROR_BAD_ARGUMENT;
            }
            if (recognizer->ocr != nullptr) {
                ReturnLineOcr(*recognizer->model, std::move(recognizer->ocr));
            }
            recognizer->model = model->model;
            recognizer->ocr = std::move(ocr);
            recognizer->online.reset();
            return KX_OK;
        }
        if (const auto online = engine->Find<OnlineModelObject>(resource)) {
            if (recognizer->ocr != nullptr) {
                ReturnLineOcr(*recognizer->model, std::move(recognizer->ocr));
            }
            recognizer->model.reset();
            recognizer->online = online->model;
            return KX_OK;
        }
        if (const auto words = engine->Find<WordListObject>(resource)) {
            recognizer->wordList = words->words;
            return KX_OK;
        }
        if (const auto lexicon = engine->Find<LexiconObject>(resource)) {
            recognizer->userLexicon = lexicon->completed ? lexicon->completed
                                                         : std::make_shared<const WordLexicon>(std::vector<WordListEntry>{});
            return KX_OK;
        }
        if (const auto configuration = engine->Find<ConfigurationObject>(resource)) {
            for (const std::string& block : configuration->blocks) {
                ApplyConfigurationBlock(block, *recognizer);
            }
            return KX_OK;
        }
        if (engine->Find<CharsetObject>(resource) != nullptr) {
            return KX_OK;
        }
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_ERROR_WRONG_TYPE;
}

}  // namespace engine
