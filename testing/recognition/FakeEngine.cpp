/*
 * Plays the recognition engine for tests: while a FakeEngine exists, the engine's function table
 * leads here, and nearly every call is recorded as a line of text. Handles are addresses of
 * objects that the current fake keeps in a list and looks up on use. A run takes the next scripted
 * FakeRun and leaves its result on the engine instance; from there it passes to a result object,
 * its top candidate, the segment iterator and the candidate iterators, which all share one
 * immutable FakeResult. Released objects stay in the list, so that a surplus release can be
 * noticed.
 */
#include "testing/recognition/FakeEngine.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "testing/ink/CallFormat.h"
#include "recognition/EngineFunctions.h"

// What a KxEngine handle points to. The result is shared with the objects made from it, so they
// keep their data when the next run drops it here.
struct KxEngineInstance {
    std::string name;
    std::shared_ptr<const FakeResult> result;  // of the last completed run
};

// Decides which queries an object answers. Plain is for objects without a result, such as those
// from CreateObject and LoadObject.
enum class FakeKind { Plain, Result, Top, Segments, Candidates };

// What a KxObject handle of this fake points to. Only the kinds other than Plain have a result, so
// the kind is to be checked before the result is read.
struct FakeObject {
    std::string name;
    FakeKind kind = FakeKind::Plain;
    // The creator holds the first reference. Release counts down to 0 but does not destroy the
    // object.
    int callerReferences = 1;
    std::shared_ptr<const FakeResult> result;
    std::size_t segment = 0;   // the segment of a candidate iterator
    std::size_t position = 0;  // of an iterator
};

namespace {

using call_format::Call;
using call_format::Hex;
using call_format::Integer;

// The most recently constructed fake that is still alive, or null. The engine functions carry no
// context of their own, so they reach the test's data through this.
FakeEngine* current = nullptr;

// Usable with any handle value: one the current fake doesn't know is named, not dereferenced.
std::string NameOf(KxObject handle)
{
    if (handle == nullptr) {
        return "null";
    }
    FakeObject* object = FakeEngine::Current().Find(handle);
    return object != nullptr ? object->name : "unknown";
}

// Records the call together with the name of the handle it gives back, so it must be called after
// the object has been created.
KxObject Returned(std::string call, KxObject object)
{
    FakeEngine::Current().Record(call + " -> " + NameOf(object));
    return object;
}

// Null for other kinds, and for an iterator that was made when the segments were already at their
// end. The list belongs to the shared result and lives as long as that.
const std::vector<FakeCandidate>* CandidatesOf(const FakeObject& iterator)
{
    if (iterator.kind != FakeKind::Candidates || iterator.segment >= iterator.result->segments.size()) {
        return nullptr;
    }
    return &iterator.result->segments[iterator.segment].candidates;
}

// Objects that are no iterators have length 0, so AtEnd reports them as finished at once.
std::size_t IteratorLength(const FakeObject& iterator)
{
    if (iterator.kind == FakeKind::Segments) {
        return iterator.result->segments.size();
    }
    const auto* candidates = CandidatesOf(iterator);
    return candidates != nullptr ? candidates->size() : 0;
}

// ---- Operations --------------------------------------------------------------

int32_t AtEnd(KxEngine, KxObject iterator)
{
    FakeObject* object = FakeEngine::Current().Find(iterator);
    FakeEngine::Current().Record(Call("AtEnd", {NameOf(iterator)}));
    // An unknown handle also counts as finished, which ends a caller's loop instead of letting it
    // run forever.
    return object == nullptr || object->position >= IteratorLength(*object) ? 1 : 0;
}

int32_t Next(KxEngine, KxObject iterator)
{
    FakeEngine::Current().Record(Call("Next", {NameOf(iterator)}));
    if (FakeObject* object = FakeEngine::Current().Find(iterator)) {
        // Stops at the length, one past the last element: with two elements the position goes 0,
        // 1, 2, 2.
        object->position = std::min(object->position + 1, IteratorLength(*object));
    }
    return KX_OK;
}

// Has no effect beyond the record and succeeds for any handle, as do CompleteLexicon, ClearInput,
// UppercaseMode, UppercaseFlags and Bind. Tests check these calls by their text.
int32_t Attach(KxEngine, KxObject recognizer, KxObject resource)
{
    FakeEngine::Current().Record(Call("Attach", {NameOf(recognizer), NameOf(resource)}));
    return KX_OK;
}

int32_t CompleteLexicon(KxEngine, KxObject lexicon, int32_t a, int32_t b)
{
    FakeEngine::Current().Record(Call("CompleteLexicon", {NameOf(lexicon), Integer(a), Integer(b)}));
    return KX_OK;
}

int32_t ClearInput(KxEngine, KxObject input, int32_t how)
{
    FakeEngine::Current().Record(Call("ClearInput", {NameOf(input), Integer(how)}));
    return KX_OK;
}

// Shared by both stroke functions, which differ only in the name recorded. The points are kept
// through NoteStroke, while the text shows just the strides and the count.
int32_t AddStrokeNamed(const char* name, KxObject input, const int32_t* x, int32_t xStride, const int32_t* y,
                       int32_t yStride, int32_t count)
{
    std::vector<Point> stroke;
    for (int32_t i = 0; i < count; ++i) {
        int32_t px = 0;
        int32_t py = 0;
        // Strides are in bytes, so x and y may be separate arrays or fields of one struct: with a
        // stride of 8, the third value lies 16 bytes in. The offset is computed in ptrdiff_t to
        // avoid 32-bit overflow, and memcpy needs no alignment.
        std::memcpy(&px, reinterpret_cast<const char*>(x) + std::ptrdiff_t{i} * xStride, sizeof px);
        std::memcpy(&py, reinterpret_cast<const char*>(y) + std::ptrdiff_t{i} * yStride, sizeof py);
        stroke.push_back(Point{px, py});
    }
    FakeEngine::Current().NoteStroke(stroke);
    FakeEngine::Current().Record(
        Call(name, {NameOf(input), Integer(xStride), Integer(yStride), Integer(count)}));
    return KX_OK;
}

int32_t AddStroke(KxEngine, KxObject input, const int32_t* x, int32_t xs, const int32_t* y, int32_t ys, int32_t n)
{
    return AddStrokeNamed("AddStroke", input, x, xs, y, ys, n);
}

int32_t AddUppercaseStroke(KxEngine, KxObject input, const int32_t* x, int32_t xs, const int32_t* y, int32_t ys,
                           int32_t n)
{
    return AddStrokeNamed("AddUppercaseStroke", input, x, xs, y, ys, n);
}

int32_t UppercaseMode(KxEngine, KxObject input, int32_t value)
{
    FakeEngine::Current().Record(Call("UppercaseMode", {NameOf(input), Integer(value)}));
    return KX_OK;
}

int32_t UppercaseFlags(KxEngine, KxObject input, int32_t value)
{
    FakeEngine::Current().Record(Call("UppercaseFlags", {NameOf(input), Hex(static_cast<uint32_t>(value))}));
    return KX_OK;
}

int32_t Bind(KxEngine, KxObject recognizer, KxObject input)
{
    FakeEngine::Current().Record(Call("Bind", {NameOf(recognizer), NameOf(input)}));
    return KX_OK;
}

// Uses up one scripted run per call, even if the callback stops it. The engine must not be null,
// as its result is replaced here.
int32_t Run(KxEngine engine, KxObject recognizer, KxProgressCallback progress, void* context)
{
    FakeEngine& fake = FakeEngine::Current();
    fake.Record(Call("Run", {NameOf(recognizer), progress != nullptr ? "progress" : "null"}));
    const FakeRun* run = fake.NextRun();
    // Dropped before any return, so that a stopped run, or one without a result, makes GetResult
    // give null instead of the previous result.
    engine->result.reset();
    if (progress != nullptr && run != nullptr) {
        for (const auto& [done, total] : run->reports) {
            // A false from the callback ends the run at once with 0: later reports are not sent
            // and no result is stored.
            if (!progress(done, total, context)) {
                return 0;
            }
        }
    }
    // Calls beyond the script send no progress and return 1 without a result.
    if (run == nullptr) {
        return 1;
    }
    if (run->result) {
        // A copy, so that a test may change its script later without altering results already
        // handed out.
        engine->result = std::make_shared<const FakeResult>(*run->result);
    }
    return run->completedValue;
}

int32_t AddWord(KxEngine, KxObject lexicon, KxObject charset, const KxBuffer* word)
{
    // The buffer length counts bytes, the string counts 16-bit units: 10 bytes make 5 units. The
    // text needs no terminator.
    const std::u16string text(static_cast<const char16_t*>(word->data), static_cast<std::size_t>(word->length / 2));
    FakeEngine::Current().Record(Call("AddWord", {NameOf(lexicon), NameOf(charset), call_format::Text(text)}));
    return KX_OK;
}

// Names the block by comparing it with the two known ones, so that the record stays readable.
// Anything else is recorded as "other" and still succeeds.
int32_t Configure(KxEngine, KxObject configuration, KxObject parameter, const KxBuffer* block)
{
    static const unsigned char blockA[] = KX_CONFIG_BLOCK_A_BYTES;
    static const unsigned char blockB[] = KX_CONFIG_BLOCK_B_BYTES;
    std::string which = "other";
    const auto size = static_cast<std::size_t>(block->length);
    // The length is compared first, so memcmp never reads beyond the shorter block.
    if (size == sizeof blockA && std::memcmp(block->data, blockA, size) == 0) {
        which = "A";
    } else if (size == sizeof blockB && std::memcmp(block->data, blockB, size) == 0) {
        which = "B";
    }
    FakeEngine::Current().Record(Call("Configure", {NameOf(configuration), NameOf(parameter), which}));
    return KX_OK;
}

KxObject TopCandidate(KxEngine, KxObject result)
{
    FakeEngine& fake = FakeEngine::Current();
    FakeObject* object = fake.Find(result);
    KxObject top = nullptr;
    // A result can exist without a top candidate; the caller then gets null, and that is recorded
    // too.
    if (object != nullptr && object->kind == FakeKind::Result && object->result->hasTop) {
        top = fake.NewObject("top");
        fake.Find(top)->kind = FakeKind::Top;
        // The earlier pointer is still good after NewObject: each object is allocated by itself,
        // so growing the list does not move it.
        fake.Find(top)->result = object->result;
    }
    return Returned(Call("TopCandidate", {NameOf(result)}), top);
}

// The text and score of a top candidate or of a candidate iterator's current one.
const FakeCandidate* CurrentCandidate(const FakeObject& object, FakeCandidate& top)
{
    if (object.kind == FakeKind::Top) {
        // The result stores only the text of its top candidate, so a candidate is put together in
        // the caller's variable. The returned pointer is valid no longer than that variable.
        top = FakeCandidate{object.result->topText, 1.0};
        return &top;
    }
    const auto* candidates = CandidatesOf(object);
    return candidates != nullptr && object.position < candidates->size() ? &(*candidates)[object.position] : nullptr;
}

// Meant to be called twice: with null data it only reports the length in bytes, then with a buffer
// of that length it copies the text. Both calls are recorded, as "size" and "text". False means
// there is no current candidate, and the buffer is then left as it was.
bool CandidateText(KxEngine, KxObject candidate, KxObject charset, KxBuffer* text)
{
    FakeEngine::Current().Record(Call("CandidateText", {NameOf(candidate), NameOf(charset),
                                                        text->data == nullptr ? "size" : "text"}));
    FakeObject* object = FakeEngine::Current().Find(candidate);
    FakeCandidate top;
    const FakeCandidate* current = object != nullptr ? CurrentCandidate(*object, top) : nullptr;
    if (current == nullptr) {
        return false;
    }
    const auto bytes = static_cast<int32_t>(2 * current->text.size());
    if (text->data == nullptr) {
        text->length = bytes;
        return true;
    }
    // A buffer that is too small gets as many whole 16-bit units as fit: for three units, 6 bytes,
    // a buffer of 5 receives 4. No terminator is written, and length then tells how much was
    // copied.
    const int32_t copied = std::min(text->length, bytes) / 2 * 2;
    std::memcpy(text->data, current->text.data(), static_cast<std::size_t>(copied));
    text->length = copied;
    return true;
}

double CandidateScore(KxEngine, KxObject candidate)
{
    FakeEngine::Current().Record(Call("CandidateScore", {NameOf(candidate)}));
    FakeObject* object = FakeEngine::Current().Find(candidate);
    FakeCandidate top;
    const FakeCandidate* current = object != nullptr ? CurrentCandidate(*object, top) : nullptr;
    // 0.0 also stands for an unknown handle or an iterator at its end, so the score alone doesn't
    // show that there is a candidate.
    return current != nullptr ? current->score : 0.0;
}

KxObject CandidateSegments(KxEngine, KxObject candidate)
{
    FakeEngine& fake = FakeEngine::Current();
    FakeObject* object = fake.Find(candidate);
    KxObject segments = nullptr;
    // hasSegments set with an empty segment list gives an iterator that is at its end from the
    // start; hasSegments unset gives null. Candidates of a single segment have no segments of
    // their own.
    if (object != nullptr && object->kind == FakeKind::Top && object->result->hasSegments) {
        segments = fake.NewObject("segments");
        fake.Find(segments)->kind = FakeKind::Segments;
        fake.Find(segments)->result = object->result;
    }
    return Returned(Call("CandidateSegments", {NameOf(candidate)}), segments);
}

int32_t SegmentInkRange(KxEngine, KxObject segments, KxBuffer* ranges)
{
    FakeEngine::Current().Record(Call("SegmentInkRange", {NameOf(segments), Integer(ranges->length)}));
    FakeObject* object = FakeEngine::Current().Find(segments);
    // Here the buffer length counts ranges, not bytes as for text, and just one range per call is
    // accepted.
    if (object == nullptr || object->kind != FakeKind::Segments || ranges->length != 1 ||
        object->position >= object->result->segments.size()) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    std::memcpy(ranges->data, &object->result->segments[object->position].range, sizeof(KxInkRange));
    return KX_OK;
}

int32_t SegmentSelected(KxEngine, KxObject segments)
{
    FakeEngine::Current().Record(Call("SegmentSelected", {NameOf(segments)}));
    FakeObject* object = FakeEngine::Current().Find(segments);
    if (object == nullptr || object->position >= object->result->segments.size()) {
        // Past the last segment and for an unknown handle the answer is 0, which a segment may
        // also have as its stored value. Callers need AtEnd to tell these apart.
        return 0;
    }
    return object->result->segments[object->position].selected;
}

KxObject SegmentCandidates(KxEngine, KxObject segments)
{
    FakeEngine& fake = FakeEngine::Current();
    FakeObject* object = fake.Find(segments);
    KxObject candidates = nullptr;
    if (object != nullptr && object->kind == FakeKind::Segments) {
        // The new iterator keeps the segment number of this moment, so a later Next on the
        // segments doesn't change what it lists. Past the end it is still created, but is empty.
        const std::size_t segment = object->position;
        const auto result = object->result;
        candidates = fake.NewObject("candidates");
        fake.Find(candidates)->kind = FakeKind::Candidates;
        fake.Find(candidates)->result = result;
        fake.Find(candidates)->segment = segment;
    }
    return Returned(Call("SegmentCandidates", {NameOf(segments)}), candidates);
}

KxObject GetResult(KxEngine engine, KxObject recognizer)
{
    FakeEngine& fake = FakeEngine::Current();
    KxObject result = nullptr;
    // Null until a run has stored a result. Each call makes a new object that has to be released
    // separately, though all of them share the same data.
    if (engine->result != nullptr) {
        result = fake.NewObject("result");
        fake.Find(result)->kind = FakeKind::Result;
        fake.Find(result)->result = engine->result;
    }
    return Returned(Call("GetResult", {NameOf(recognizer)}), result);
}

// Gives functions of different signatures one type so that they fit in a table. The compiler can't
// check the way back: the caller must cast to the exact signature before calling.
template <typename Function>
KxOperation Op(Function function)
{
    return reinterpret_cast<KxOperation>(function);
}

// ---- The eight functions -----------------------------------------------------

KxEngine CreateEngine(uint32_t version)
{
    FakeEngine& fake = FakeEngine::Current();
    // Lets a test take the path on which no engine can be created; the attempt is still recorded.
    if (fake.createEngineFails) {
        fake.Record(Call("CreateEngine", {Hex(version)}) + " -> null");
        return nullptr;
    }
    auto& engines = fake.Engines();
    engines.push_back(std::make_unique<KxEngineInstance>());
    // Numbered after the push, so the first engine is "engine1".
    engines.back()->name = "engine" + std::to_string(engines.size());
    fake.Record(Call("CreateEngine", {Hex(version)}) + " -> " + engines.back()->name);
    return engines.back().get();
}

// Only records. The instance stays in the fake's list, so its name can still be read if the handle
// is used again.
int32_t DestroyEngine(KxEngine engine)
{
    FakeEngine::Current().Record(Call("DestroyEngine", {engine != nullptr ? engine->name : "null"}));
    return KX_OK;
}

// The uppercase types share a name with the ordinary ones; the type number in the recorded call
// tells them apart.
std::string TypeName(int32_t type)
{
    switch (type) {
    case KX_TYPE_RECOGNIZER:
    case KX_TYPE_RECOGNIZER_UPPERCASE:
        return "recognizer";
    case KX_TYPE_INPUT:
    case KX_TYPE_INPUT_UPPERCASE:
        return "input";
    case KX_TYPE_PARAMETER:
        return "parameter";
    case KX_TYPE_LEXICON:
        return "lexicon";
    case KX_TYPE_CONFIGURATION:
        return "configuration";
    default:
        return "unknown";
    }
}

// Types listed in typesThatFail give null, so a test can make one particular creation step fail.
KxObject CreateObjectFor(const std::string& call, int32_t type)
{
    FakeEngine& fake = FakeEngine::Current();
    const bool fails = std::find(fake.typesThatFail.begin(), fake.typesThatFail.end(), type) != fake.typesThatFail.end();
    return Returned(call, fails ? nullptr : fake.NewObject(TypeName(type)));
}

KxObject CreateObject(KxEngine, int32_t type) { return CreateObjectFor(Call("CreateObject", {Integer(type)}), type); }

KxObject CreateObjectEx(KxEngine, int32_t type, const void* block, size_t size)
{
    std::string arguments = Integer(static_cast<std::int64_t>(size));
    // The fields are shown only if the size is exactly that of the parameter block; otherwise the
    // record has just the size. The copy avoids relying on the alignment of the caller's memory.
    if (block != nullptr && size == sizeof(KxParameterBlock)) {
        KxParameterBlock parameter{};
        std::memcpy(&parameter, block, sizeof parameter);
        arguments = Integer(parameter.format) + " " + Integer(parameter.version) + " " + Integer(parameter.flags);
    }
    return CreateObjectFor(Call("CreateObjectEx", {Integer(type), arguments}), type);
}

int32_t SetProperty(KxEngine, KxObject object, uint32_t id, const void* value, size_t size)
{
    std::string shown = "?";
    // The value has no type here, so its size decides how it is shown: 4 bytes as an integer, 1
    // byte as "byte" and its number, other sizes as "?".
    if (size == 4) {
        int32_t number = 0;
        std::memcpy(&number, value, 4);
        shown = Integer(number);
    } else if (size == 1) {
        shown = "byte " + Integer(*static_cast<const unsigned char*>(value));
    }
    FakeEngine::Current().Record(Call("SetProperty", {NameOf(object), Hex(id), shown}));
    return KX_OK;
}

// Callers pick an operation by its position, so each function must stay in its slot: AddStroke is
// number 9 and AddUppercaseStroke number 13. The null entries only fill the slots in front and
// between, and must not be called. The tables are static because callers may keep the pointer. An
// unknown id gives null, and these lookups are not recorded.
const KxOperation* GetInterface(KxEngine, int32_t id)
{
    static const KxOperation iterator[] = {Op(AtEnd), Op(Next)};
    static const KxOperation attach[] = {Op(Attach)};
    static const KxOperation lexicon[] = {nullptr, Op(CompleteLexicon)};
    static const KxOperation input[] = {Op(ClearInput)};
    static const KxOperation strokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, Op(AddStroke)};
    static const KxOperation uppercaseInput[] = {nullptr, Op(UppercaseMode), Op(UppercaseFlags)};
    static const KxOperation uppercaseStrokes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   Op(AddUppercaseStroke)};
    static const KxOperation bind[] = {nullptr, Op(Bind)};
    static const KxOperation run[] = {Op(Run)};
    static const KxOperation lexiconWords[] = {Op(AddWord)};
    static const KxOperation configuration[] = {nullptr, nullptr, Op(Configure)};
    static const KxOperation result[] = {nullptr, Op(TopCandidate)};
    static const KxOperation candidate[] = {nullptr, nullptr, Op(CandidateText), Op(CandidateScore),
                                            Op(CandidateSegments)};
    static const KxOperation segment[] = {nullptr, nullptr, Op(SegmentInkRange), Op(SegmentSelected), nullptr,
                                          Op(SegmentCandidates)};
    static const KxOperation results[] = {Op(GetResult)};
    switch (id) {
    case KX_IID_ITERATOR: return iterator;
    case KX_IID_ATTACH: return attach;
    case KX_IID_LEXICON: return lexicon;
    case KX_IID_INPUT: return input;
    case KX_IID_STROKES: return strokes;
    case KX_IID_UPPERCASE_INPUT: return uppercaseInput;
    case KX_IID_UPPERCASE_STROKES: return uppercaseStrokes;
    case KX_IID_BIND: return bind;
    case KX_IID_RUN: return run;
    case KX_IID_LEXICON_WORDS: return lexiconWords;
    case KX_IID_CONFIGURATION: return configuration;
    case KX_IID_RESULT: return result;
    case KX_IID_CANDIDATE: return candidate;
    case KX_IID_SEGMENT: return segment;
    case KX_IID_RESULTS: return results;
    default: return nullptr;
    }
}

int32_t ReleaseObject(KxEngine, KxObject handle)
{
    FakeEngine& fake = FakeEngine::Current();
    fake.Record(Call("Release", {NameOf(handle)}));
    // Releasing null is recorded and succeeds without counting as a bad release.
    if (handle == nullptr) {
        return KX_OK;
    }
    FakeObject* object = fake.Find(handle);
    // Catches handles that aren't from this fake as well as one release too many. The second case
    // works because the object is still in the list with a count of 0.
    if (object == nullptr || object->callerReferences == 0) {
        fake.NoteBadRelease();
        return KX_ERROR_BAD_HANDLE;
    }
    --object->callerReferences;
    return KX_OK;
}

KxObject LoadObject(KxEngine, KxReadCallback read, void* context)
{
    FakeEngine& fake = FakeEngine::Current();
    std::string content;
    std::vector<std::size_t> delivered;
    for (std::size_t turn = 0;; ++turn) {
        // The sizes are used in rotation to test a reader with changing requests: 3 and 5 ask for
        // 3, 5, 3, 5 and so on. The list must not be empty, since its size is the divisor.
        const std::size_t chunk = fake.chunkSizes[turn % fake.chunkSizes.size()];
        std::string buffer(chunk, '\0');
        const std::size_t count = read(buffer.data(), chunk, context);
        // A count of 0 is the only end signal; a short read just leads to another request.
        if (count == 0) {
            break;
        }
        delivered.push_back(count);
        content.append(buffer, 0, count);
    }
    fake.NoteDelivered(delivered);
    // The loaded bytes become the object's name, so the record and HeldObjects show what was read.
    // Without any bytes the load fails with null.
    return Returned("LoadObject()", content.empty() ? nullptr : fake.NewObject(content));
}

// Filled by position, so the order must match the fields of KxFunctions. It has static storage, as
// the installed pointer outlives the constructor.
constexpr KxFunctions kFakeFunctions = {
    CreateEngine, DestroyEngine, CreateObject, CreateObjectEx, SetProperty, GetInterface, ReleaseObject, LoadObject,
};

}  // namespace

// Remembers both the fake and the function table that were active before, so fakes can be nested.
FakeEngine::FakeEngine()
{
    previousFake_ = current;
    current = this;
    previous_ = SetEngineFunctions(&kFakeFunctions);
}

// Puts back what the constructor found, which is right only if nested fakes are destroyed in
// reverse order of construction.
FakeEngine::~FakeEngine()
{
    SetEngineFunctions(previous_);
    current = previousFake_;
}

// Throws when no fake is alive, so a stray engine call shows up as a clear error instead of a null
// access.
FakeEngine& FakeEngine::Current()
{
    if (current == nullptr) {
        throw std::logic_error("the engine was called without a FakeEngine");
    }
    return *current;
}

std::vector<std::string> FakeEngine::CallsNamed(std::initializer_list<std::string_view> names) const
{
    std::vector<std::string> chosen;
    for (const std::string& call : calls_) {
        // The name ends at the first parenthesis and is compared as a whole, so "CreateObject"
        // doesn't pick up "CreateObjectEx". A call without one is compared in full. The result
        // keeps the order of the calls.
        const std::string_view name = std::string_view(call).substr(0, call.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            chosen.push_back(call);
        }
    }
    return chosen;
}

// The object starts as Plain with one reference; callers that need another kind set it, with the
// result, through Find.
KxObject FakeEngine::NewObject(std::string name)
{
    objects_.push_back(std::make_unique<FakeObject>());
    objects_.back()->name = std::move(name);
    return objects_.back().get();
}

// Compares addresses and dereferences nothing, so a foreign handle simply gives null. Released
// objects are still found.
FakeObject* FakeEngine::Find(KxObject handle)
{
    for (const auto& object : objects_) {
        if (object.get() == handle) {
            return object.get();
        }
    }
    return nullptr;
}

std::string FakeEngine::ObjectName(KxObject handle) { return NameOf(handle); }

// Names in order of creation, with repeats if several objects share one. An empty list means the
// caller has released everything it was given.
std::vector<std::string> FakeEngine::HeldObjects() const
{
    std::vector<std::string> held;
    for (const auto& object : objects_) {
        if (object->callerReferences > 0) {
            held.push_back(object->name);
        }
    }
    return held;
}

// The index also moves on when the script has run out. The pointer leads into runs, so that list
// must not change while a run is reporting progress.
const FakeRun* FakeEngine::NextRun()
{
    const int index = runIndex_++;
    return index < static_cast<int>(runs.size()) ? &runs[static_cast<std::size_t>(index)] : nullptr;
}
