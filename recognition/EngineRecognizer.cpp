/*
 * Wraps one engine instance, from loading its resources to reading its results. The constructor
 * creates the recogniser and its input, binds them, and attaches data files, constant blocks and
 * the user's words. Strokes then flow through AddPoint and SendStroke into the input object, a run
 * reads that object, and BestText or ReadWords walks the result. ResetInput comes before each new
 * piece of ink, because the engine's strokes and the point counts kept here must describe the same
 * input. Operations are looked up by interface and slot and checked for null before use, so an
 * absent one leaves out its step.
 */
#include "recognition/EngineRecognizer.h"

#include <cstddef>
#include <utility>

#include "ink/FileUtilities.h"
#include "recognition/CircledDigitMarkers.h"
#include "recognition/EngineFunctions.h"
#include "recognition/EngineOperations.h"
#include "recognition/EngineResource.h"
#include "recognition/EngineRun.h"
#include "recognition/Languages.h"
#include "recognition/UserLexiconWords.h"

// The engine reads x and y in place from the point buffer with stride 8.
static_assert(sizeof(Point) == KX_POINT_STRIDE && offsetof(Point, y) == 4);

namespace {

constexpr int kUppercaseStyle = 0;
constexpr const char* kCharsetFile = "res/ISO-10646-UCS-2.charset";

// The engine is told the size of the value: 4 bytes here, 1 in SetByteProperty. Moving a property
// from one helper to the other therefore changes what the engine receives.
void SetIntProperty(KxEngine engine, KxObject object, uint32_t id, int32_t value)
{
    EngineFunctions().setProperty(engine, object, id, &value, sizeof value);
}

void SetByteProperty(KxEngine engine, KxObject object, uint32_t id, unsigned char value)
{
    EngineFunctions().setProperty(engine, object, id, &value, sizeof value);
}

// A word whose range covers no ink: its last stroke comes before its first,
// as in the separator word.
WordCandidates WordOverNoInk(int strokeOffset)
{
    WordCandidates word;
    word.firstStroke = strokeOffset;
    // With a strokeOffset of 5 the range runs from 5 to 4, so a loop from first to last stroke
    // visits nothing.
    word.lastStroke = strokeOffset - 1;
    return word;
}

}  // namespace

// Failure leaves members null instead of throwing, and the other methods check for that. The steps
// depend on each other: the recogniser must exist before its properties are set or resources
// attached, and the charset before the user's words are added.
EngineRecognizer::EngineRecognizer(int language, int style, bool alternativeInput, bool wordCandidates)
    : alternativeInput_(alternativeInput), uppercase_(style == kUppercaseStyle)
{
    const KxFunctions& engine = EngineFunctions();
    engine_ = engine.createEngine(KX_INTERFACE_VERSION);
    if (engine_ == nullptr) {
        return;  // no engine: every reading is empty
    }
    recognizer_ = engine.createObject(engine_, uppercase_ ? KX_TYPE_RECOGNIZER_UPPERCASE : KX_TYPE_RECOGNIZER);
    if (recognizer_ == nullptr) {
        return;  // nothing could use the input or the resources
    }
    SetIntProperty(engine_, recognizer_, KX_PROP_WORD_SEGMENTS, 1);
    // The language context is switched on only when neither the uppercase recogniser nor
    // alternative input is in use; in the other cases the property is left untouched.
    if (!uppercase_ && !alternativeInput_) {
        SetByteProperty(engine_, recognizer_, KX_PROP_LANGUAGE_CONTEXT, 1);
    }
    SetIntProperty(engine_, recognizer_, KX_PROP_INK_RANGES, 1);
    SetIntProperty(engine_, recognizer_, KX_PROP_CANDIDATE_COUNT,
                   wordCandidates ? KX_WORD_CANDIDATES_COUNT : KX_BEST_TEXT_COUNT);
    SetIntProperty(engine_, recognizer_, KX_PROP_CANDIDATE_SCORES, 1);

    input_ = engine.createObject(engine_, uppercase_ ? KX_TYPE_INPUT_UPPERCASE : KX_TYPE_INPUT);
    const auto bind = FindEngineOperation<KxBindInputOp>(engine_, KX_IID_BIND, KX_SLOT_BIND_INPUT);
    if (bind != nullptr && input_ != nullptr) {
        // Binding happens once. ResetInput and SendStroke later change this same input object, so
        // it must not be replaced without binding again.
        bind(engine_, recognizer_, input_);
    }

    // Loaded before AttachUserLexicon, which passes it along with each word. It is not attached to
    // the recogniser but kept as a member, because CandidateText needs it for every text it reads.
    charset_ = LoadEngineResource(engine_, ProgramFilePath(kCharsetFile));
    for (const std::string_view name : {FirstDataFileName(language), SecondDataFileName(language)}) {
        if (!name.empty()) {
            AttachResource(ProgramFilePath(name));  // a missing file is skipped
        }
    }
    AttachConstantBlocks(uppercase_);
    AttachUserLexicon();
}

// The objects go first because releasing them takes the engine handle. Without an engine none of
// them was created, so the calls to Release then do nothing.
EngineRecognizer::~EngineRecognizer()
{
    Release(charset_);
    Release(input_);
    Release(recognizer_);
    if (engine_ != nullptr) {
        EngineFunctions().destroyEngine(engine_);
    }
}

// Accepts null, so callers can release the outcome of a failed step without checking it first.
void EngineRecognizer::Release(KxObject object)
{
    if (object != nullptr) {
        EngineFunctions().releaseObject(engine_, object);
    }
}

// Does not take over the caller's reference: whoever created the resource still releases it
// afterwards, also when the operation is not found and nothing was attached.
void EngineRecognizer::Attach(KxObject resource)
{
    if (const auto attach = FindEngineOperation<KxAttachResourceOp>(engine_, KX_IID_ATTACH, KX_SLOT_ATTACH_RESOURCE)) {
        attach(engine_, recognizer_, resource);
    }
}

bool EngineRecognizer::AttachResource(const std::filesystem::path& path)
{
    const KxObject resource = LoadEngineResource(engine_, path);
    if (resource == nullptr) {
        return false;
    }
    Attach(resource);
    Release(resource);  // the recogniser keeps its own reference
    return true;
}

KxObject EngineRecognizer::CreateParameterObject(int32_t format, int32_t version, int32_t flags)
{
    // The block is handed over as raw bytes with its size, so a new field or padding would change
    // what the engine reads; the assertion below stops such a change at compile time.
    const KxParameterBlock block{format, version, flags};
    static_assert(sizeof block == KX_PARAMETER_BLOCK_SIZE);
    return EngineFunctions().createObjectEx(engine_, KX_TYPE_PARAMETER, &block, sizeof block);
}

KxObject EngineRecognizer::CreateLexiconObject() { return EngineFunctions().createObject(engine_, KX_TYPE_LEXICON); }

KxObject EngineRecognizer::CreateConstantObject()
{
    return EngineFunctions().createObject(engine_, KX_TYPE_CONFIGURATION);
}

// Builds one configuration object from the constant blocks and attaches it. Block A goes in for
// every style, and block B follows it for uppercase only.
void EngineRecognizer::AttachConstantBlocks(bool uppercaseStyle)
{
    const KxObject configuration = CreateConstantObject();
    if (configuration == nullptr) {
        return;
    }
    const KxObject parameter = CreateParameterObject(KX_CONFIG_FORMAT_RECORDS, KX_CONFIG_VERSION, KX_CONFIG_FLAGS_NONE);
    unsigned char blockA[] = KX_CONFIG_BLOCK_A_BYTES;
    unsigned char blockB[] = KX_CONFIG_BLOCK_B_BYTES;
    static_assert(sizeof blockA == KX_CONFIG_BLOCK_A_SIZE && sizeof blockB == KX_CONFIG_BLOCK_B_SIZE);
    if (const auto configure = FindEngineOperation<KxConfigureOp>(engine_, KX_IID_CONFIGURATION, KX_SLOT_CONFIGURE)) {
        const KxBuffer a{blockA, static_cast<int32_t>(sizeof blockA)};
        configure(engine_, configuration, parameter, &a);
        if (uppercaseStyle) {
            const KxBuffer b{blockB, static_cast<int32_t>(sizeof blockB)};
            configure(engine_, configuration, parameter, &b);
        }
    }
    // The parameter object is needed only by the configure calls, so it can go before the
    // configuration is attached.
    Release(parameter);
    Attach(configuration);
    Release(configuration);
}

// Turns the user's words into an engine lexicon: create, add each word, complete, attach, release.
// With no words the recogniser gets no lexicon at all rather than an empty one.
void EngineRecognizer::AttachUserLexicon()
{
    std::vector<std::u16string> words = UserLexiconWords();
    if (words.empty()) {
        return;
    }
    const KxObject lexicon = CreateLexiconObject();
    if (lexicon == nullptr) {
        return;
    }
    if (const auto add = FindEngineOperation<KxLexiconAddWordOp>(engine_, KX_IID_LEXICON_WORDS,
                                                                 KX_SLOT_LEXICON_ADD_WORD)) {
        for (std::u16string& word : words) {
            // The length is in bytes, not UTF-16 units: a word of 3 units gives 6.
            const KxBuffer text{word.data(), static_cast<int32_t>(2 * word.size())};
            add(engine_, lexicon, charset_, &text);
        }
    }
    // Completion comes once, after the last word and before the lexicon is attached, so words must
    // not be added below this point.
    if (const auto complete = FindEngineOperation<KxLexiconCompleteOp>(engine_, KX_IID_LEXICON,
                                                                       KX_SLOT_LEXICON_COMPLETE)) {
        complete(engine_, lexicon, 0, 0);
    }
    Attach(lexicon);
    Release(lexicon);
}

void EngineRecognizer::ResetInput()
{
    // The local records are cleared even without an input object. Stale counts would let
    // IsInputRange accept ranges that belong to the previous ink.
    points_.clear();
    sentStrokePoints_.clear();
    if (input_ == nullptr) {
        return;
    }
    if (const auto clear = FindEngineOperation<KxInputClearOp>(engine_, KX_IID_INPUT, KX_SLOT_INPUT_CLEAR)) {
        clear(engine_, input_, KX_INPUT_CLEAR_ALL);
    }
    // The uppercase input gets its mode and flags after every clear. The constructor does not set
    // them, so ResetInput has to run before the first stroke too, not only between inputs.
    if (uppercase_) {
        if (const auto mode = FindEngineOperation<KxInputSetValueOp>(engine_, KX_IID_UPPERCASE_INPUT,
                                                                     KX_SLOT_UPPERCASE_MODE)) {
            mode(engine_, input_, KX_UPPERCASE_MODE);
        }
        if (const auto flags = FindEngineOperation<KxInputSetValueOp>(engine_, KX_IID_UPPERCASE_INPUT,
                                                                      KX_SLOT_UPPERCASE_FLAGS)) {
            // The addition works as setting a flag only while KX_UPPERCASE_FLAGS does not already
            // contain KX_UPPERCASE_FLAG_ALTERNATIVE_INPUT.
            flags(engine_, input_,
                  KX_UPPERCASE_FLAGS + (alternativeInput_ ? KX_UPPERCASE_FLAG_ALTERNATIVE_INPUT : 0));
        }
    }
}

void EngineRecognizer::AddPoint(int x, int y) { points_.push_back(Point{x, y}); }

void EngineRecognizer::SendStroke()
{
    const auto add = uppercase_
                         ? FindEngineOperation<KxAddStrokeOp>(engine_, KX_IID_UPPERCASE_STROKES,
                                                              KX_SLOT_UPPERCASE_ADD_STROKE)
                         : FindEngineOperation<KxAddStrokeOp>(engine_, KX_IID_STROKES, KX_SLOT_ADD_STROKE);
    const int count = static_cast<int>(points_.size());
    if (add != nullptr && input_ != nullptr) {
        // Both pointers lead into the same array: with a stride of 8, the x of point i lies at
        // byte 8 * i and its y at 8 * i + 4. An empty vector has no front element, so an empty
        // stroke passes null pointers and a count of 0.
        const int32_t* x = points_.empty() ? nullptr : &points_.front().x;
        const int32_t* y = points_.empty() ? nullptr : &points_.front().y;
        add(engine_, input_, x, KX_POINT_STRIDE, y, KX_POINT_STRIDE, count);
    }
    // An empty stroke is recorded too, as 0, so that indices here keep step with the strokes sent.
    // IsInputRange rejects any range that starts or ends in such a stroke.
    sentStrokePoints_.push_back(count);
    points_.clear();
}

void EngineRecognizer::Run()
{
    if (recognizer_ == nullptr) {
        return;
    }
    if (const auto run = FindEngineOperation<KxRunOp>(engine_, KX_IID_RUN, KX_SLOT_RUN)) {
        run(engine_, recognizer_, nullptr, nullptr);
    }
}

bool EngineRecognizer::RunWithProgress(ProgressCallback& progress)
{
    if (recognizer_ == nullptr) {
        return true;  // nothing to run, so nothing was stopped
    }
    return RunEngineWithProgress(engine_, recognizer_, progress);
}

// Reads the text in two calls: the first, with a null buffer, asks for the length in bytes, and
// the second fills a string of that size. Any failure gives an empty string, which callers treat
// as no reading.
std::u16string EngineRecognizer::CandidateText(KxObject candidate)
{
    const auto readText = FindEngineOperation<KxCandidateTextOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_TEXT);
    if (readText == nullptr) {
        return {};
    }
    KxBuffer size{nullptr, 0};
    if (!readText(engine_, candidate, charset_, &size) || size.length <= 0) {
        return {};
    }
    // Two bytes make one unit, so a length of 10 gives 5 units. A length of 1 rounds down to none
    // and is caught by the next check.
    std::u16string text(static_cast<std::size_t>(size.length / 2), u'\0');
    if (text.empty()) {
        return {};
    }
    KxBuffer buffer{text.data(), static_cast<int32_t>(2 * text.size())};
    if (!readText(engine_, candidate, charset_, &buffer) || buffer.length <= 0) {
        return {};
    }
    // Keep only the units the engine says it copied.
    const auto copied = static_cast<std::size_t>(buffer.length / 2);
    // Only shrinks: if 5 units were announced and the second call reports 6 bytes, 3 units stay
    // and the padding zeros go.
    if (copied < text.size()) {
        text.resize(copied);
    }
    return text;
}

// Follows result, top candidate and text, and stops at the first missing one. Every such path
// leaves the text empty, so they all end in the single space returned below.
std::u16string EngineRecognizer::BestText()
{
    std::u16string text;
    const auto getResult = FindEngineOperation<KxGetResultOp>(engine_, KX_IID_RESULTS, KX_SLOT_GET_RESULT);
    const KxObject result = getResult != nullptr && recognizer_ != nullptr ? getResult(engine_, recognizer_) : nullptr;
    if (result != nullptr) {
        const auto top = FindEngineOperation<KxTopCandidateOp>(engine_, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE);
        const KxObject candidate = top != nullptr ? top(engine_, result) : nullptr;
        if (candidate != nullptr) {
            text = CandidateText(candidate);
            ReplaceCircledDigitMarkers(text);
            Release(candidate);
        }
        Release(result);
    }
    return text.empty() ? std::u16string(u" ") : text;
}

// Checks a range from the engine against the strokes really sent, before it is turned into a word.
// The order matters: the stroke numbers are proved valid first, because the point checks use them
// as indices.
bool EngineRecognizer::IsInputRange(const InkRange& range) const
{
    const int strokes = static_cast<int>(sentStrokePoints_.size());
    const int component = range.firstComponent;
    const int firstStroke = range.firstStroke;
    const int lastStroke = range.lastStroke;
    const int firstPoint = range.firstPoint;
    const int lastPoint = range.lastPoint;
    if (range.lastComponent != component || component < 0 || component >= strokes) {
        return false;  // a line needs at least one stroke
    }
    if (firstStroke < 0 || firstStroke > lastStroke || lastStroke >= strokes) {
        return false;
    }
    if (firstPoint < 0 || firstPoint >= sentStrokePoints_[firstStroke] || lastPoint < 0 ||
        lastPoint >= sentStrokePoints_[lastStroke]) {
        return false;
    }
    // Point numbers count within their own stroke, so they are comparable only when both ends lie
    // in one stroke. Stroke 2 point 30 to stroke 3 point 4 is valid; stroke 2 point 30 to stroke 2
    // point 4 is not.
    return firstStroke < lastStroke || firstPoint <= lastPoint;
}

// Reads the candidates of the segment at which `segments` now stands and adds them to the word.
// The word keeps the engine's order, except that the selected reading moves to the front, where
// callers look for the best text.
void EngineRecognizer::ReadCandidates(KxObject segments, WordCandidates& word)
{
    const auto selectedOp = FindEngineOperation<KxSegmentSelectedOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_SELECTED);
    const auto candidatesOp =
        FindEngineOperation<KxSegmentCandidatesOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_CANDIDATES);
    const int selected = selectedOp != nullptr ? selectedOp(engine_, segments) : 0;
    const KxObject candidates = candidatesOp != nullptr ? candidatesOp(engine_, segments) : nullptr;
    if (candidates == nullptr) {
        return;
    }
    const auto atEnd = FindEngineOperation<KxIteratorAtEndOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_AT_END);
    const auto next = FindEngineOperation<KxIteratorNextOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_NEXT);
    const auto scoreOf = FindEngineOperation<KxCandidateScoreOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_SCORE);
    // The index also counts candidates with an empty label, because `selected` refers to the
    // engine's list and not to what was kept. If either iterator operation is missing the loop
    // does not start, and the list is still released.
    for (int index = 0; atEnd != nullptr && next != nullptr && atEnd(engine_, candidates) == 0; ++index) {
        const std::u16string label = CandidateText(candidates);
        if (!label.empty()) {
            double score = scoreOf != nullptr ? scoreOf(engine_, candidates) : 0.0;
            if (index == selected && selected > 0) {
                // The chosen reading goes first, ranked between the best one and certainty.
                if (!word.candidates.empty()) {
                    // A front score of 0.6 gives (0.6 + 1.0) * 0.5 = 0.8. When nothing was kept
                    // before the selected reading, it keeps its own score. Selection 0 needs no
                    // move, as it comes first anyway.
                    score = (word.candidates.front().score + 1.0) * 0.5;
                }
                word.candidates.insert(word.candidates.begin(), TextCandidate(label.data(), label.size(), score));
            } else {
                word.candidates.emplace_back(label.data(), label.size(), score);
            }
        }
        next(engine_, candidates);
    }
    Release(candidates);
}

// Walks the segments of the top candidate and appends one word for each that has a readable
// candidate. A range that cannot be used costs the word its ink, not its text.
void EngineRecognizer::ReadWords(int lastStrokePoints, int strokeOffset, std::vector<WordCandidates>& words)
{
    // The separator is added before anything is read, so it stays in the list even when this run
    // yields no words.
    if (!words.empty()) {
        WordCandidates separator;
        separator.firstStroke = strokeOffset;
        separator.lastStroke = strokeOffset - 1;
        separator.lastPoint = lastStrokePoints - 1;
        separator.candidates.emplace_back(u" ", 1, 1.0);
        words.push_back(std::move(separator));
    }
    const auto getResult = FindEngineOperation<KxGetResultOp>(engine_, KX_IID_RESULTS, KX_SLOT_GET_RESULT);
    const auto top = FindEngineOperation<KxTopCandidateOp>(engine_, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE);
    const auto segmentsOf =
        FindEngineOperation<KxCandidateSegmentsOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_SEGMENTS);
    const auto atEnd = FindEngineOperation<KxIteratorAtEndOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_AT_END);
    const auto next = FindEngineOperation<KxIteratorNextOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_NEXT);
    const auto inkRangeOf = FindEngineOperation<KxSegmentInkRangeOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_INK_RANGE);
    // All operations are checked before the first object is fetched, so this return has nothing to
    // release.
    if (getResult == nullptr || top == nullptr || segmentsOf == nullptr || atEnd == nullptr || next == nullptr ||
        inkRangeOf == nullptr || recognizer_ == nullptr) {
        return;
    }
    const KxObject result = getResult(engine_, recognizer_);
    const KxObject candidate = result != nullptr ? top(engine_, result) : nullptr;
    const KxObject segments = candidate != nullptr ? segmentsOf(engine_, candidate) : nullptr;
    // The step to the next segment sits in the loop header so that `continue` advances too; inside
    // the body it would be skipped and the loop would not end.
    for (; segments != nullptr && atEnd(engine_, segments) == 0; next(engine_, segments)) {
        // Starting from zeros gives an unfilled range equal components, so such a word passes the
        // line check and is kept over no ink.
        InkRange range{};
        // The length here is 1, for one InkRange, whereas the text buffers give theirs in bytes.
        KxBuffer buffer{&range, 1};
        const bool filled = inkRangeOf(engine_, segments, &buffer) == KX_OK;
        if (range.firstComponent != range.lastComponent) {
            continue;  // a word across lines is not one word
        }
        WordCandidates word = WordOverNoInk(strokeOffset);
        if (filled && IsInputRange(range)) {
            word = WordCandidates::FromInkRange(range);
            // Strokes are numbered from 0 within this run: with an offset of 7, stroke 2 becomes
            // stroke 9 of the whole ink.
            word.firstStroke += strokeOffset;  // in int, so long lines do not wrap
            word.lastStroke += strokeOffset;
        }
        ReadCandidates(segments, word);
        // A word without any readable candidate is dropped, so words added here have a front
        // candidate.
        if (!word.candidates.empty()) {
            words.push_back(std::move(word));
        }
    }
    Release(segments);
    Release(candidate);
    Release(result);
}
