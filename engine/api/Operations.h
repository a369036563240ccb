#pragma once

#include <cstdint>
#include <limits>

#include "engine/QuilloraEngine.h"
#include "engine/api/EngineObjects.h"

// The operations behind the interface ids, one group per file; Interfaces.cpp
// puts them into the static tables. Each takes the engine handle first and
// answers a null or unknown handle with its failure value.

namespace engine {

// Ink ranges are int16: strokes and points past this are not kept.
constexpr std::int32_t kMaxIndex = std::numeric_limits<std::int16_t>::max();

// 150: iterators. AtEnd is shared with the segments' operations.
bool AtEnd(const SegmentIteratorObject& it);
bool AtEnd(const CandidateIteratorObject& it);
std::int32_t IteratorAtEnd(KxEngine engine, KxObject iterator);
std::int32_t IteratorNext(KxEngine engine, KxObject iterator);

// 152: attaching resources.
std::int32_t AttachResource(KxEngine engine, KxObject recognizerHandle, KxObject resource);

// 153 and 351: the user lexicon.
std::int32_t LexiconComplete(KxEngine engine, KxObject lexiconHandle, std::int32_t, std::int32_t);
std::int32_t LexiconAddWord(KxEngine engine, KxObject lexiconHandle, KxObject, const KxBuffer* word);

// 154, 157, 159, 161: inputs.
std::int32_t InputClear(KxEngine engine, KxObject inputHandle, std::int32_t);
std::int32_t AddStroke(KxEngine engine, KxObject input, const std::int32_t* x, std::int32_t xStride,
                       const std::int32_t* y, std::int32_t yStride, std::int32_t count);
std::int32_t AddUppercaseStroke(KxEngine engine, KxObject input, const std::int32_t* x, std::int32_t xStride,
                                const std::int32_t* y, std::int32_t yStride, std::int32_t count);
std::int32_t InputSetValue(KxEngine engine, KxObject inputHandle, std::int32_t);

// 163, 164, 401: binding, running, results.
std::int32_t BindInput(KxEngine engine, KxObject recognizerHandle, KxObject inputHandle);
std::int32_t Run(KxEngine engine, KxObject recognizerHandle, KxProgressCallback progress, void* context);
KxObject GetResult(KxEngine engine, KxObject recognizerHandle);

// 352: configuration.
std::int32_t Configure(KxEngine engine, KxObject configurationHandle, KxObject parameterHandle, const KxBuffer* block);

// 354, 355, 356: results, candidates, segments.
KxObject TopCandidate(KxEngine engine, KxObject resultHandle);
bool CandidateText(KxEngine engine, KxObject candidate, KxObject, KxBuffer* text);
double CandidateScore(KxEngine engine, KxObject candidate);
KxObject CandidateSegments(KxEngine engine, KxObject candidate);
std::int32_t SegmentInkRange(KxEngine engine, KxObject segmentsHandle, KxBuffer* ranges);
std::int32_t SegmentSelected(KxEngine, KxObject);
KxObject SegmentCandidates(KxEngine engine, KxObject segmentsHandle);

}  // namespace engine
