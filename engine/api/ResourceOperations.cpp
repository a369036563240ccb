/*
 * Attaches a loaded or built object to a recogniser, choosing the action by the object's actual
 * type. A recogniser uses either a Tesseract model or an on-line one, so attaching one kind
 * removes the other. Models and word lists are shared by reference, while configuration blocks are
 * applied at once and not kept, so blocks added later need another attach.
 */
#include "engine/api/Operations.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/api/ConfigurationBlock.h"
#include "engine/core/SharedRecognizers.h"

namespace engine {

namespace {

// A Tesseract model replaces the on-line one; false when Tesseract refuses it.
bool AttachModel(const ModelObject& model, RecognizerObject& recognizer)
{
    // Taken before anything is given up, so a refusal leaves the recogniser with the model it had.
    std::unique_ptr<LineOcr> ocr = TakeLineOcr(*model.model);
    if (ocr == nullptr) {
        return false;
    }
    // Must come before model is overwritten, because the old instance is handed back under the old
    // model.
    recognizer.HandBackOcr();
    recognizer.model = model.model;
    recognizer.ocr = std::move(ocr);
    recognizer.online.reset();
    return true;
}

void AttachOnlineModel(const OnlineModelObject& online, RecognizerObject& recognizer)
{
    // Needs the old model as well, so it comes before the reset.
    recognizer.HandBackOcr();
    recognizer.model.reset();
    recognizer.online = online.model;
}

// A lexicon not yet completed holds no words.
void AttachUserLexicon(const LexiconObject& lexicon, RecognizerObject& recognizer)
{
    // Takes the list as it is now; completing the lexicon again makes a new list that this
    // recogniser does not see. An uncompleted lexicon still replaces the one attached before, with
    // an empty list.
    recognizer.userLexicon = lexicon.completed ? lexicon.completed
                                               : std::make_shared<const WordLexicon>(std::vector<WordListEntry>{});
}

void AttachConfiguration(const ConfigurationObject& configuration, RecognizerObject& recognizer)
{
    // Blocks run in the order given, so a later one overrides the same setting of an earlier one.
    // The result is ignored: a block that does not parse is skipped and the others still apply.
    for (const std::string& block : configuration.blocks) {
        ApplyConfigurationBlock(block, recognizer);
    }
}

}  // namespace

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
            return AttachModel(*model, *recognizer) ? KX_OK : KX_ERROR_BAD_ARGUMENT;
        }
        if (const auto online = engine->Find<OnlineModelObject>(resource)) {
            AttachOnlineModel(*online, *recognizer);
            return KX_OK;
        }
        if (const auto words = engine->Find<WordListObject>(resource)) {
            recognizer->wordList = words->words;
            return KX_OK;
        }
        if (const auto lexicon = engine->Find<LexiconObject>(resource)) {
            AttachUserLexicon(*lexicon, *recognizer);
            return KX_OK;
        }
        if (const auto configuration = engine->Find<ConfigurationObject>(resource)) {
            AttachConfiguration(*configuration, *recognizer);
            return KX_OK;
        }
        // A charset is accepted but changes nothing in the recogniser.
        if (engine->Find<CharsetObject>(resource) != nullptr) {
            return KX_OK;
        }
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    // Reached for an unknown resource handle as well as for an object of a type that cannot be
    // attached.
    return KX_ERROR_WRONG_TYPE;
}

}  // namespace engine
