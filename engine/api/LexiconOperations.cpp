/*
 * Builds a user lexicon in two stages: words are collected one by one, then completed into the
 * list that a recogniser can attach. Words added after completion take effect only once the
 * lexicon is completed and attached again.
 */
#include "engine/api/Operations.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace engine {

std::int32_t LexiconComplete(KxEngine engine, KxObject lexiconHandle, std::int32_t, std::int32_t)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto lexicon = engine->Find<LexiconObject>(lexiconHandle);
    if (lexicon == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    try {
        // Built aside and swapped in at the end, so a failure keeps the previous list, and a
        // recogniser that attached that one goes on using it unchanged.
        auto completed = std::make_shared<WordLexicon>();
        for (const std::u16string& word : lexicon->words) {
            completed->Add(word, 0);
        }
        lexicon->completed = std::move(completed);
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

std::int32_t LexiconAddWord(KxEngine engine, KxObject lexiconHandle, KxObject, const KxBuffer* word)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto lexicon = engine->Find<LexiconObject>(lexiconHandle);
    if (lexicon == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    if (word == nullptr || word->length < 0 || (word->data == nullptr && word->length > 0)) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    try {
        // The length is in bytes and the text is UTF-16, so 7 bytes give 3 units and the odd byte
        // is dropped. A word left without units is accepted but not stored.
        std::u16string text(static_cast<std::size_t>(word->length) / 2, u'\0');
        if (!text.empty()) {
            std::memcpy(text.data(), word->data, text.size() * 2);
            lexicon->words.push_back(std::move(text));
        }
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

}  // namespace engine
