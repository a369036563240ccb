/*
 * Answers a caller's questions about a recognition result through handles. A result handle leads
 * to a top candidate, that one to a segment iterator over the words, and a segment to an iterator
 * over its word's candidates; text, score and ink range are read from where these stand. The
 * handle objects share one result, so a step down copies no words. Failures come back as a null
 * handle, false, 0.0 or an error code.
 */
#include "engine/api/Operations.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

namespace {

// The candidate a handle names: the top candidate (the whole best text) or an
// iterator's current one; nothing for another handle or an iterator at its end.
std::optional<WordCandidate> CurrentCandidate(KxEngine engine, KxObject handle)
{
    if (const auto top = engine->Find<TopCandidateObject>(handle)) {
        return WordCandidate{top->result->BestText(), top->result->BestScore()};
    }
    // The iterator holds indexes, not a candidate, so AtEnd has to pass before they are used on
    // words and candidates.
    if (const auto it = engine->Find<CandidateIteratorObject>(handle); it != nullptr && !AtEnd(*it)) {
        return it->result->words[it->word].candidates[it->candidate];
    }
    return std::nullopt;
}

std::int16_t ToInt16(int value)
{
    // Clamped before the cast, as a bare cast could wrap a large index round to a negative one.
    return static_cast<std::int16_t>(std::clamp(value, 0, kMaxIndex));
}

}  // namespace

KxObject TopCandidate(KxEngine engine, KxObject resultHandle)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const auto result = engine->Find<ResultObject>(resultHandle);
    // A run that read no words has a result but no top candidate, so BestText is not asked of an
    // empty list.
    if (result == nullptr || result->result->words.empty()) {
        return nullptr;
    }
    try {
        auto candidate = std::make_shared<TopCandidateObject>();
        candidate->result = result->result;
        return engine->Add(std::move(candidate));
    } catch (...) {
        return nullptr;
    }
}

// Meant for two calls: with data null it only reports the size in bytes, then with a buffer it
// copies up to length bytes and sets length to what was copied. No terminator is written, and a
// text cut short still returns true.
bool CandidateText(KxEngine engine, KxObject candidate, KxObject, KxBuffer* text)
{
    if (engine == nullptr || text == nullptr) {
        return false;
    }
    try {
        const std::optional<WordCandidate> current = CurrentCandidate(engine, candidate);
        if (!current) {
            return false;
        }
        const std::u16string& value = current->text;
        // The length is an int32 of bytes: whole UTF-16 units below its largest value.
        const auto bytes = static_cast<std::int32_t>(
            std::min(value.size() * 2, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 1)));
        if (text->data == nullptr) {
            text->length = bytes;
            return true;
        }
        // A negative length counts as 0, and an odd byte is dropped so that no UTF-16 unit is
        // split: "cat" is 6 bytes, and a buffer of 5 receives 4.
        const std::int32_t copied = std::min(std::max(text->length, 0), bytes) / 2 * 2;
        std::memcpy(text->data, value.data(), static_cast<std::size_t>(copied));
        text->length = copied;
        return true;
    } catch (...) {
        return false;
    }
}

double CandidateScore(KxEngine engine, KxObject candidate)
{
    if (engine == nullptr) {
        return 0.0;
    }
    try {
        const std::optional<WordCandidate> current = CurrentCandidate(engine, candidate);
        return current ? current->score : 0.0;
    } catch (...) {
        return 0.0;
    }
}

// Only a top candidate has segments; a candidate iterator stands for a single word and gives null.
KxObject CandidateSegments(KxEngine engine, KxObject candidate)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const auto top = engine->Find<TopCandidateObject>(candidate);
    if (top == nullptr) {
        return nullptr;
    }
    try {
        auto segments = std::make_shared<SegmentIteratorObject>();
        segments->result = top->result;
        return engine->Add(std::move(segments));
    } catch (...) {
        return nullptr;
    }
}

// Here length counts ranges, not bytes as in CandidateText: the caller passes at least 1, with
// room for a whole KxInkRange, and gets 1 back.
std::int32_t SegmentInkRange(KxEngine engine, KxObject segmentsHandle, KxBuffer* ranges)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto segments = engine->Find<SegmentIteratorObject>(segmentsHandle);
    if (segments == nullptr || AtEnd(*segments)) {
        return KX_ERROR_BAD_HANDLE;
    }
    if (ranges == nullptr || ranges->data == nullptr || ranges->length < 1) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    const WordInkRange& ink = segments->result->words[segments->word].ink;
    const KxInkRange range{ToInt16(ink.line),       ToInt16(ink.firstStroke), ToInt16(ink.firstPoint),
                           ToInt16(ink.line),       ToInt16(ink.lastStroke),  ToInt16(ink.lastPoint)};
    // Copied bytewise, so the caller's buffer needs no particular alignment.
    std::memcpy(ranges->data, &range, sizeof range);
    ranges->length = 1;
    return KX_OK;
}

std::int32_t SegmentSelected(KxEngine, KxObject)
{
    return 0;  // candidates come best first
}

KxObject SegmentCandidates(KxEngine engine, KxObject segmentsHandle)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const auto segments = engine->Find<SegmentIteratorObject>(segmentsHandle);
    if (segments == nullptr || AtEnd(*segments)) {
        return nullptr;
    }
    try {
        auto candidates = std::make_shared<CandidateIteratorObject>();
        candidates->result = segments->result;
        // The word index is copied, so moving the segment iterator later leaves this one on its
        // word.
        candidates->word = segments->word;
        return engine->Add(std::move(candidates));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace engine
