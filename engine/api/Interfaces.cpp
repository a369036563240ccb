// The operations behind each interface id, and their static tables.
#include "engine/api/Interfaces.h"

#include "engine/api/EngineObjects.h"
#include "engine/core/LineRecognition.h"
#include "engine/core/SharedRecognizers.h"
#include "engine/core/Utf.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace engine;

namespace {

// Ink ranges are int16: strokes and points past this are not kept.
constexpr int32_t kMaxIndex = std::numeric_limits<int16_t>::max();

template <typename Function>
KxOperation Slot(Function function)
{
    return reinterpret_cast<KxOperation>(function);
}

// ---- 150: iterators ----

bool AtEnd(const SegmentIteratorObject& it)
{
    return it.word >= it.result->words.size();
}

bool AtEnd(const CandidateIteratorObject& it)
{
    return it.word >= it.result->words.size() || it.candidate >= it.result->words[it.word].candidates.size();
}

int32_t IteratorAtEnd(KxEngine engine, KxObject iterator)
{
    if (engine == nullptr) {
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

int32_t IteratorNext(KxEngine engine, KxObject iterator)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    if (const auto segments = engine->Find<SegmentIteratorObject>(iterator)) {
        if (!AtEnd(*segments)) {
            ++segments->word;
        }
        return KX_OK;
    }
    if (const auto candidates = engine->Find<CandidateIteratorObject>(iterator)) {
        if (!AtEnd(*candidates)) {
            ++candidates->candidate;
        }
        return KX_OK;
    }
    return KX_ERROR_BAD_HANDLE;
}

// ---- 152: attaching resources ----

int32_t AttachResource(KxEngine engine, KxObject recognizerHandle, KxObject resource)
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

// ---- 153 and 351: the user lexicon ----

int32_t LexiconComplete(KxEngine engine, KxObject lexiconHandle, int32_t, int32_t)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto lexicon = engine->Find<LexiconObject>(lexiconHandle);
    if (lexicon == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    try {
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

int32_t LexiconAddWord(KxEngine engine, KxObject lexiconHandle, KxObject, const KxBuffer* word)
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
        std::u16string text(static_cast<size_t>(word->length) / 2, u'\0');
        if (!text.empty()) {
            std::memcpy(text.data(), word->data, text.size() * 2);
            lexicon->words.push_back(std::move(text));
        }
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

// ---- 154, 157, 159, 161: inputs ----

int32_t InputClear(KxEngine engine, KxObject inputHandle, int32_t)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto input = engine->Find<InputObject>(inputHandle);
    if (input == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    input->strokes.clear();
    return KX_OK;
}

int32_t AddStrokeTo(KxEngine engine, KxObject inputHandle, bool uppercase, const int32_t* x, int32_t xStride,
                    const int32_t* y, int32_t yStride, int32_t count)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto input = engine->Find<InputObject>(inputHandle);
    if (input == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    if (input->uppercase != uppercase) {
        return KX_ERROR_WRONG_TYPE;
    }
    if (count < 0 || (count > 0 && (x == nullptr || y == nullptr || xStride <= 0 || yStride <= 0 ||
                                    xStride % 4 != 0 || yStride % 4 != 0))) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    if (input->strokes.size() > static_cast<size_t>(kMaxIndex)) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    try {
        InkStrokeData stroke(static_cast<size_t>(std::min(count, kMaxIndex + 1)));
        const auto* xBytes = reinterpret_cast<const unsigned char*>(x);
        const auto* yBytes = reinterpret_cast<const unsigned char*>(y);
        for (size_t i = 0; i < stroke.size(); ++i) {
            std::memcpy(&stroke[i].x, xBytes + i * static_cast<size_t>(xStride), sizeof(int32_t));
            std::memcpy(&stroke[i].y, yBytes + i * static_cast<size_t>(yStride), sizeof(int32_t));
        }
        input->strokes.push_back(std::move(stroke));
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

int32_t AddStroke(KxEngine engine, KxObject input, const int32_t* x, int32_t xStride, const int32_t* y,
                  int32_t yStride, int32_t count)
{
    return AddStrokeTo(engine, input, false, x, xStride, y, yStride, count);
}

int32_t AddUppercaseStroke(KxEngine engine, KxObject input, const int32_t* x, int32_t xStride, const int32_t* y,
                           int32_t yStride, int32_t count)
{
    return AddStrokeTo(engine, input, true, x, xStride, y, yStride, count);
}

// The uppercase input's mode and flags choose nothing in this engine.
int32_t InputSetValue(KxEngine engine, KxObject inputHandle, int32_t)
{
    return engine != nullptr && engine->Find<InputObject>(inputHandle) != nullptr ? KX_OK : KX_ERROR_BAD_HANDLE;
}

// ---- 163, 164, 401: binding, running, results ----

int32_t BindInput(KxEngine engine, KxObject recognizerHandle, KxObject inputHandle)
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

int32_t Run(KxEngine engine, KxObject recognizerHandle, KxProgressCallback progress, void* context)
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

// ---- 352: configuration ----

int32_t Configure(KxEngine engine, KxObject configurationHandle, KxObject parameterHandle, const KxBuffer* block)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto configuration = engine->Find<ConfigurationObject>(configurationHandle);
    if (configuration == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto parameter = engine->Find<ParameterObject>(parameterHandle);
    if (parameter == nullptr || parameter->block.format != KX_CONFIG_FORMAT_RECORDS ||
        parameter->block.version != KX_CONFIG_VERSION || parameter->block.flags != KX_CONFIG_FLAGS_NONE ||
        block == nullptr || block->data == nullptr ||
        block->length <= 0) {
        return KX_OK; // accepted and ignored
    }
    try {
        configuration->blocks.emplace_back(static_cast<const char*>(block->data), static_cast<size_t>(block->length));
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

// ---- 354, 355, 356: results, candidates, segments ----

KxObject TopCandidate(KxEngine engine, KxObject resultHandle)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const auto result = engine->Find<ResultObject>(resultHandle);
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

// The candidate a handle names: the top candidate or an iterator's current one.
const WordCandidate* CurrentCandidate(KxEngine engine, KxObject handle, std::u16string& topText, double& topScore)
{
    if (const auto top = engine->Find<TopCandidateObject>(handle)) {
        topText = top->result->BestText();
        topScore = top->result->BestScore();
        return nullptr;
    }
    if (const auto it = engine->Find<CandidateIteratorObject>(handle); it != nullptr && !AtEnd(*it)) {
        return &it->result->words[it->word].candidates[it->candidate];
    }
    topScore = -1.0;
    return nullptr;
}

bool CandidateText(KxEngine engine, KxObject candidate, KxObject, KxBuffer* text)
{
    if (engine == nullptr || text == nullptr) {
        return false;
    }
    try {
        std::u16string topText;
        double topScore = 0.0;
        const WordCandidate* current = CurrentCandidate(engine, candidate, topText, topScore);
        if (current == nullptr && topScore < 0.0) {
            return false;
        }
        const std::u16string& value = current != nullptr ? current->text : topText;
        const auto bytes = static_cast<int32_t>(std::min(value.size() * 2, size_t{INT32_MAX - 1}));
        if (text->data == nullptr) {
            text->length = bytes;
            return true;
        }
        const int32_t copied = std::min(std::max(text->length, 0), bytes) / 2 * 2;
        std::memcpy(text->data, value.data(), static_cast<size_t>(copied));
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
    std::u16string topText;
    double topScore = 0.0;
    const WordCandidate* current = CurrentCandidate(engine, candidate, topText, topScore);
    if (current != nullptr) {
        return current->score;
    }
    return std::max(topScore, 0.0);
}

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

int16_t ToInt16(int value)
{
    return static_cast<int16_t>(std::clamp(value, 0, kMaxIndex));
}

int32_t SegmentInkRange(KxEngine engine, KxObject segmentsHandle, KxBuffer* ranges)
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
    std::memcpy(ranges->data, &range, sizeof range);
    ranges->length = 1;
    return KX_OK;
}

int32_t SegmentSelected(KxEngine, KxObject)
{
    return 0; // candidates come best first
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
        candidates->word = segments->word;
        return engine->Add(std::move(candidates));
    } catch (...) {
        return nullptr;
    }
}

// ---- The tables ----

const KxOperation kIterator[] = {Slot(&IteratorAtEnd), Slot(&IteratorNext)};
const KxOperation kAttach[] = {Slot(&AttachResource)};
const KxOperation kLexicon[] = {nullptr, Slot(&LexiconComplete)};
const KxOperation kInput[] = {Slot(&InputClear)};
const KxOperation kStrokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                Slot(&AddStroke)};
const KxOperation kUppercaseInput[] = {nullptr, Slot(&InputSetValue), Slot(&InputSetValue)};
const KxOperation kUppercaseStrokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Slot(&AddUppercaseStroke)};
const KxOperation kBind[] = {nullptr, Slot(&BindInput)};
const KxOperation kRun[] = {Slot(&Run)};
const KxOperation kLexiconWords[] = {Slot(&LexiconAddWord)};
const KxOperation kConfiguration[] = {nullptr, nullptr, Slot(&Configure)};
const KxOperation kResult[] = {nullptr, Slot(&TopCandidate)};
const KxOperation kCandidate[] = {nullptr, nullptr, Slot(&CandidateText), Slot(&CandidateScore),
                                  Slot(&CandidateSegments)};
const KxOperation kSegment[] = {nullptr, nullptr, Slot(&SegmentInkRange), Slot(&SegmentSelected), nullptr,
                                Slot(&SegmentCandidates)};
const KxOperation kResults[] = {Slot(&GetResult)};

// Each table's function must match the slot's typedef in the header.
static_assert(std::is_same_v<decltype(&IteratorAtEnd), KxIteratorAtEndOp>);
static_assert(std::is_same_v<decltype(&IteratorNext), KxIteratorNextOp>);
static_assert(std::is_same_v<decltype(&AttachResource), KxAttachResourceOp>);
static_assert(std::is_same_v<decltype(&LexiconComplete), KxLexiconCompleteOp>);
static_assert(std::is_same_v<decltype(&InputClear), KxInputClearOp>);
static_assert(std::is_same_v<decltype(&AddStroke), KxAddStrokeOp>);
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

} // namespace

namespace engine {

const KxOperation* InterfaceTable(int32_t interfaceId)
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

} // namespace engine
