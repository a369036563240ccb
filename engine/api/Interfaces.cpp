/*
 * Maps interface ids to constant arrays of function pointers, through which callers reach the
 * operations by slot number. The operations have different signatures, so they are stored under
 * one generic pointer type and checked at compile time against the typedefs callers use. The
 * tables hold no engine state: each operation receives the engine and its handles as arguments,
 * and every engine shares the same arrays.
 */
#include "engine/api/Interfaces.h"

#include <type_traits>

#include "engine/api/Operations.h"

namespace engine {

namespace {

// The static operation tables: slot k of an interface id holds operation k.

template <typename Function>
KxOperation Slot(Function function)
{
    // The generic type is for storage only. A caller must cast the pointer back to the slot's own
    // typedef before calling it, since a call through another function type is undefined.
    return reinterpret_cast<KxOperation>(function);
}

// The position in the array is what callers rely on, so an entry may not be moved, and nothing may
// be inserted before it.
const KxOperation kIterator[] = {Slot(&IteratorAtEnd), Slot(&IteratorNext)};
const KxOperation kAttach[] = {Slot(&AttachResource)};
// A null entry holds the place of a slot with no operation here, so that the following ones keep
// their numbers.
const KxOperation kLexicon[] = {nullptr, Slot(&LexiconComplete)};
const KxOperation kInput[] = {Slot(&InputClear)};
// Nine null entries put AddStroke in slot 9.
const KxOperation kStrokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                Slot(&AddStroke)};
// Slots 1 and 2 share one function, as it only checks the handle and ignores the value.
const KxOperation kUppercaseInput[] = {nullptr, Slot(&InputSetValue), Slot(&InputSetValue)};
// Thirteen null entries put AddUppercaseStroke in slot 13.
const KxOperation kUppercaseStrokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Slot(&AddUppercaseStroke)};
const KxOperation kBind[] = {nullptr, Slot(&BindInput)};
const KxOperation kRun[] = {Slot(&Run)};
const KxOperation kLexiconWords[] = {Slot(&LexiconAddWord)};
const KxOperation kConfiguration[] = {nullptr, nullptr, Slot(&Configure)};
const KxOperation kResult[] = {nullptr, Slot(&TopCandidate)};
const KxOperation kCandidate[] = {nullptr, nullptr, Slot(&CandidateText), Slot(&CandidateScore),
                                  Slot(&CandidateSegments)};
// The operations sit in slots 2, 3 and 5; slot 4 is empty.
const KxOperation kSegment[] = {nullptr, nullptr, Slot(&SegmentInkRange), Slot(&SegmentSelected), nullptr,
                                Slot(&SegmentCandidates)};
const KxOperation kResults[] = {Slot(&GetResult)};

// Each table's function must match the slot's typedef in the header.
static_assert(std::is_same_v<decltype(&IteratorAtEnd), KxIteratorAtEndOp>);
// Slot casts the signature away, so without these checks a changed parameter list would still
// compile and break only in the caller. They cover signatures, not positions: two entries swapped
// within a table pass unnoticed.
static_assert(std::is_same_v<decltype(&IteratorNext), KxIteratorNextOp>);
static_assert(std::is_same_v<decltype(&AttachResource), KxAttachResourceOp>);
static_assert(std::is_same_v<decltype(&LexiconComplete), KxLexiconCompleteOp>);
static_assert(std::is_same_v<decltype(&InputClear), KxInputClearOp>);
static_assert(std::is_same_v<decltype(&AddStroke), KxAddStrokeOp>);
// Both stroke functions share one typedef, so callers can use the same call for either and only
// the interface id and slot differ.
static_assert(std::is_same_v<decltype(&AddUppercaseStroke), KxAddStrokeOp>);
static_assert(std::is_same_v<decltype(&InputSetValue), KxInputSetValueOp>);
static_assert(std::is_same_v<decltype(&BindInput), KxBindInputOp>);
static_assert(std::is_same_v<decltype(&Run), KxRunOp>);
static_assert(std::is_same_v<decltype(&LexiconAddWord), KxLexiconAddWordOp>);
static_assert(std::is_same_v<decltype(&Configure), KxConfigureOp>);
static_assert(std::is_same_v<decltype(&TopCandidate), KxTopCandidateOp>);
static_assert(std::is_same_v<decltype(&CandidateText), KxCandidateTextOp>);
static_assert(std::is_same_v<decltype(&CandidateScore), KxCandidateScoreOp>);
static_assert(std::is_same_v<decltype(&CandidateSegments), KxCandidateSegmentsOp>);
static_assert(std::is_same_v<decltype(&SegmentInkRange), KxSegmentInkRangeOp>);
static_assert(std::is_same_v<decltype(&SegmentSelected), KxSegmentSelectedOp>);
static_assert(std::is_same_v<decltype(&SegmentCandidates), KxSegmentCandidatesOp>);
static_assert(std::is_same_v<decltype(&GetResult), KxGetResultOp>);

}  // namespace

// The tables have static storage, so the pointer stays valid after an engine is destroyed and must
// not be freed. The length is not reported: a caller has to know which slots an interface has. A
// new interface needs its table above and a case here.
const KxOperation* InterfaceTable(std::int32_t interfaceId)
{
    switch (interfaceId) {
    case KX_IID_ITERATOR: return kIterator;
    case KX_IID_ATTACH: return kAttach;
    case KX_IID_LEXICON: return kLexicon;
    case KX_IID_INPUT: return kInput;
    case KX_IID_STROKES: return kStrokes;
    case KX_IID_UPPERCASE_INPUT: return kUppercaseInput;
    case KX_IID_UPPERCASE_STROKES: return kUppercaseStrokes;
    case KX_IID_BIND: return kBind;
    case KX_IID_RUN: return kRun;
    case KX_IID_LEXICON_WORDS: return kLexiconWords;
    case KX_IID_CONFIGURATION: return kConfiguration;
    case KX_IID_RESULT: return kResult;
    case KX_IID_CANDIDATE: return kCandidate;
    case KX_IID_SEGMENT: return kSegment;
    case KX_IID_RESULTS: return kResults;
    default: return nullptr;
    }
}

}  // namespace engine
