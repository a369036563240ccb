/*
 * Moves segment and candidate iterators over a shared recognition result. Both iterator types go
 * through the same two operations, which find the actual type by trying each lookup in turn.
 */
#include "engine/api/Operations.h"

namespace engine {

bool AtEnd(const SegmentIteratorObject& it)
{
    return it.word >= it.result->words.size();
}

bool AtEnd(const CandidateIteratorObject& it)
{
    // The word is checked first because the second test indexes words with it.
    return it.word >= it.result->words.size() || it.candidate >= it.result->words[it.word].candidates.size();
}

std::int32_t IteratorAtEnd(KxEngine engine, KxObject iterator)
{
    if (engine == nullptr) {
        // A bad handle counts as the end, here and below, so that a caller's loop stops.
        return 1;
    }
    if (const auto segments = engine->Find<SegmentIteratorObject>(iterator)) {
        return AtEnd(*segments) ? 1 : 0;
    }
    if (const auto candidates = engine->Find<CandidateIteratorObject>(iterator)) {
        return AtEnd(*candidates) ? 1 : 0;
    }
    return 1;
}

std::int32_t IteratorNext(KxEngine engine, KxObject iterator)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    if (const auto segments = engine->Find<SegmentIteratorObject>(iterator)) {
        // At the end the position stays put and the call still succeeds, so the index never passes
        // the size.
        if (!AtEnd(*segments)) {
            ++segments->word;
        }
        return KX_OK;
    }
    if (const auto candidates = engine->Find<CandidateIteratorObject>(iterator)) {
        if (!AtEnd(*candidates)) {
            // Only the candidate advances; the iterator stays within its word.
            ++candidates->candidate;
        }
        return KX_OK;
    }
    return KX_ERROR_BAD_HANDLE;
}

}  // namespace engine
