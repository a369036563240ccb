/*
 * Wraps a C engine interface, whose operations are looked up by interface id and slot, in a
 * session object for tests. The constructor creates a recognizer and an input, binds them together
 * and attaches data files, configuration and any lexicon. Strokes then go to the input, Run works
 * on the recognizer, and BestText and Words read the results back from it. The uppercase mode and
 * flags are set in Reset, which the constructor does not call. Handles belong to engine_, so the
 * engine is destroyed last.
 */
#include "testing/engine/EngineSession.h"

#include "engine/resources/ResourceBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace engine::testing {

namespace {

// Travels through the loader as the untyped context pointer of the read callbacks.
struct ChunkedFile {
    std::FILE* file;
    size_t chunk;
};

size_t ReadPlain(void* buffer, size_t size, void* context)
{
    auto* source = static_cast<ChunkedFile*>(context);
    // No call returns more than one chunk: a request for 10000 bytes with a chunk of 4096 yields
    // at most 4096. A short return therefore does not by itself mean the end of the file.
    return std::fread(buffer, 1, std::min(size, source->chunk), source->file);
}

size_t ReadScrambled(void* buffer, size_t size, void* context)
{
    const size_t got = ReadPlain(buffer, size, context);
    // Works in place and on the bytes actually read, as the rest of the buffer was not filled.
    kxUnscrambleBytes(buffer, got);
    return got;
}

// A std::function cannot be passed as a C function pointer, so its address comes in through
// context and is called here.
bool ForwardProgress(int32_t done, int32_t total, void* context)
{
    return (*static_cast<const std::function<bool(int, int)>*>(context))(done, total);
}

std::filesystem::path DataFile(int number)
{
    return EngineProgramFolder() / "data" / ("data" + std::to_string(number) + ".bin");
}

} // namespace

std::filesystem::path EngineProgramFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("QUILLORA_PROGRAM_FOLDER"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return QUILLORA_ENGINE_PROGRAM_FOLDER;
}

std::filesystem::path FirstDataFile(int language)
{
    // A negative index turns into a huge size_t, so at() refuses it just like one past the end.
    return DataFile(LanguageSources().at(static_cast<size_t>(language)).firstDataNumber);
}

std::filesystem::path SecondDataFile(int language)
{
    // The second file has the number after the first: 7 leads to data8.bin.
    return DataFile(LanguageSources().at(static_cast<size_t>(language)).firstDataNumber + 1);
}

KxObject LoadResourceFile(KxEngine engine, const std::filesystem::path& path, size_t chunkSize)
{
    // A file that cannot be opened gives a null object, which callers have to expect.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    ChunkedFile source{file, chunkSize};
    // The comparison is exact, so a file ending in .BIN would be read as plain bytes.
    const bool scrambled = path.extension() == ".bin";
    // The context is a local and the file is closed on the next line, so all reading has to happen
    // within this call.
    KxObject object = kxLoadObject(engine, scrambled ? &ReadScrambled : &ReadPlain, &source);
    std::fclose(file);
    return object;
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair and steps past its second half. D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600, which the last branch writes as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte takes the top bits and each following byte takes six: U+00E9 becomes
            // C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The path is worked out before the engine is created, so a bad language index throws here with
// nothing to release.
EngineSession::EngineSession(const Options& options) : EngineSession(options, FirstDataFile(options.language)) {}

// Only style 0 makes a difference in this class; styles 1 and 2 set up the same session.
EngineSession::EngineSession(const Options& options, const std::filesystem::path& modelFile)
    : uppercase_(options.style == 0), alternativeInput_(options.alternativeInput)
{
    engine_ = kxCreateEngine(KX_INTERFACE_VERSION);
    recognizer_ = kxCreateObject(engine_, uppercase_ ? KX_TYPE_RECOGNIZER_UPPERCASE : KX_TYPE_RECOGNIZER);
    // Properties are passed by address and size, so the width matters: the language context takes
    // one byte, the others four.
    const int32_t one = 1;
    const unsigned char oneByte = 1;
    const int32_t count = options.wordCandidates ? KX_WORD_CANDIDATES_COUNT : KX_BEST_TEXT_COUNT;
    kxSetProperty(engine_, recognizer_, KX_PROP_WORD_SEGMENTS, &one, sizeof one);
    if (!uppercase_ && !alternativeInput_) {
        kxSetProperty(engine_, recognizer_, KX_PROP_LANGUAGE_CONTEXT, &oneByte, 1);
    }
    kxSetProperty(engine_, recognizer_, KX_PROP_INK_RANGES, &one, sizeof one);
    kxSetProperty(engine_, recognizer_, KX_PROP_CANDIDATE_COUNT, &count, sizeof count);
    kxSetProperty(engine_, recognizer_, KX_PROP_CANDIDATE_SCORES, &one, sizeof one);
    input_ = kxCreateObject(engine_, uppercase_ ? KX_TYPE_INPUT_UPPERCASE : KX_TYPE_INPUT);
    Operation<KxBindInputOp>(engine_, KX_IID_BIND, KX_SLOT_BIND_INPUT)(engine_, recognizer_, input_);
    // Kept for the whole session because every lexicon word is added with it.
    charset_ = LoadResourceFile(engine_, EngineProgramFolder() / "res" / "ISO-10646-UCS-2.charset");

    auto attach = Operation<KxAttachResourceOp>(engine_, KX_IID_ATTACH, KX_SLOT_ATTACH_RESOURCE);
    for (const std::filesystem::path& path : {modelFile, SecondDataFile(options.language)}) {
        // A file that does not load is skipped without an error, so callers learn of a missing
        // model through HasModel.
        if (KxObject item = LoadResourceFile(engine_, path)) {
            const bool model = path == modelFile;
            // Loading the model is not enough: hasModel_ needs a successful attach too. The result
            // for the second file is not recorded.
            if (attach(engine_, recognizer_, item) == KX_OK && model) {
                hasModel_ = true;
            }
            // The session gives up its handle right after attaching and never uses the object
            // again.
            kxReleaseObject(engine_, item);
        }
    }

    KxObject configuration = kxCreateObject(engine_, KX_TYPE_CONFIGURATION);
    const KxParameterBlock parameters{KX_CONFIG_FORMAT_RECORDS, KX_CONFIG_VERSION, KX_CONFIG_FLAGS_NONE};
    KxObject parameter = kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, &parameters, sizeof parameters);
    auto configure = Operation<KxConfigureOp>(engine_, KX_IID_CONFIGURATION, KX_SLOT_CONFIGURE);
    unsigned char blockA[] = KX_CONFIG_BLOCK_A_BYTES;
    KxBuffer a{blockA, KX_CONFIG_BLOCK_A_SIZE};
    // The block is applied before the configuration is attached further down. The buffer points
    // into a local array, which has to live through this call.
    configure(engine_, configuration, parameter, &a);
    // Uppercase gets this block on top of the first, not in place of it.
    if (uppercase_) {
        unsigned char blockB[] = KX_CONFIG_BLOCK_B_BYTES;
        KxBuffer b{blockB, KX_CONFIG_BLOCK_B_SIZE};
        configure(engine_, configuration, parameter, &b);
    }
    kxReleaseObject(engine_, parameter);
    attach(engine_, recognizer_, configuration);
    kxReleaseObject(engine_, configuration);

    if (!options.lexicon.empty()) {
        KxObject lexicon = kxCreateObject(engine_, KX_TYPE_LEXICON);
        auto add = Operation<KxLexiconAddWordOp>(engine_, KX_IID_LEXICON_WORDS, KX_SLOT_LEXICON_ADD_WORD);
        for (const std::u16string& word : options.lexicon) {
            // The length is in bytes, two for each UTF-16 unit, so a three-letter word passes 6.
            // The const_cast is there because KxBuffer holds a non-const pointer; the word itself
            // must not be written to.
            KxBuffer buffer{const_cast<char16_t*>(word.data()), static_cast<int32_t>(2 * word.size())};
            add(engine_, lexicon, charset_, &buffer);
        }
        // The lexicon is completed after its last word and before the recognizer receives it.
        Operation<KxLexiconCompleteOp>(engine_, KX_IID_LEXICON, KX_SLOT_LEXICON_COMPLETE)(engine_, lexicon, 0, 0);
        attach(engine_, recognizer_, lexicon);
        kxReleaseObject(engine_, lexicon);
    }
}

EngineSession::~EngineSession()
{
    // The objects go first because releasing them still needs the engine.
    kxReleaseObject(engine_, charset_);
    kxReleaseObject(engine_, input_);
    kxReleaseObject(engine_, recognizer_);
    kxDestroyEngine(engine_);
}

void EngineSession::Reset()
{
    Operation<KxInputClearOp>(engine_, KX_IID_INPUT, KX_SLOT_INPUT_CLEAR)(engine_, input_, KX_INPUT_CLEAR_ALL);
    if (uppercase_) {
        // These settings are sent again after each clearing of the input, and only for uppercase
        // sessions.
        auto set = Operation<KxInputSetValueOp>(engine_, KX_IID_UPPERCASE_INPUT, KX_SLOT_UPPERCASE_MODE);
        set(engine_, input_, KX_UPPERCASE_MODE);
        set = Operation<KxInputSetValueOp>(engine_, KX_IID_UPPERCASE_INPUT, KX_SLOT_UPPERCASE_FLAGS);
        set(engine_, input_, KX_UPPERCASE_FLAGS + (alternativeInput_ ? KX_UPPERCASE_FLAG_ALTERNATIVE_INPUT : 0));
    }
}

void EngineSession::AddStroke(const Stroke& stroke)
{
    // Taking stroke[0] of an empty vector is undefined, so an empty stroke passes null pointers
    // and a count of 0. Otherwise x and y point into the same array of points, and the stride
    // leads from one point to the next: with 8-byte points, x lies at bytes 0, 8, 16 and y at 4,
    // 12, 20.
    const int32_t* x = stroke.empty() ? nullptr : &stroke[0].x;
    const int32_t* y = stroke.empty() ? nullptr : &stroke[0].y;
    auto add = uppercase_ ? Operation<KxAddStrokeOp>(engine_, KX_IID_UPPERCASE_STROKES, KX_SLOT_UPPERCASE_ADD_STROKE)
                          : Operation<KxAddStrokeOp>(engine_, KX_IID_STROKES, KX_SLOT_ADD_STROKE);
    add(engine_, input_, x, KX_POINT_STRIDE, y, KX_POINT_STRIDE, static_cast<int32_t>(stroke.size()));
}

bool EngineSession::Run(const std::function<bool(int, int)>& progress)
{
    auto run = Operation<KxRunOp>(engine_, KX_IID_RUN, KX_SLOT_RUN);
    // An empty function is passed on as no callback at all. The const_cast only fits the untyped
    // context; ForwardProgress casts back to const.
    const int32_t status = progress ? run(engine_, recognizer_, &ForwardProgress, const_cast<std::function<bool(int, int)>*>(&progress))
                                    : run(engine_, recognizer_, nullptr, nullptr);
    // Only the low byte decides: 0x101 counts as success and 0x100 does not.
    return (status & 0xFF) != 0;
}

std::u16string CandidateTextOf(KxEngine engine, KxObject candidate)
{
    auto text = Operation<KxCandidateTextOp>(engine, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_TEXT);
    KxBuffer size{nullptr, 0};
    // The first call has no buffer and just asks for the length in bytes; a refusal or a length of
    // 0 gives an empty text.
    if (!text(engine, candidate, nullptr, &size) || size.length <= 0) {
        return {};
    }
    // Six bytes make room for three UTF-16 units, while the buffer length stays in bytes.
    std::u16string value(static_cast<size_t>(size.length) / 2, u'\0');
    KxBuffer buffer{value.data(), size.length};
    text(engine, candidate, nullptr, &buffer);
    // The second call may report a different length, so the text is cut to what was written.
    value.resize(static_cast<size_t>(buffer.length) / 2);
    return value;
}

std::u16string EngineSession::BestText() const
{
    KxObject result = Operation<KxGetResultOp>(engine_, KX_IID_RESULTS, KX_SLOT_GET_RESULT)(engine_, recognizer_);
    KxObject top = result == nullptr ? nullptr
                                     : Operation<KxTopCandidateOp>(engine_, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE)(engine_, result);
    // The text is copied into a string of its own before the handles it came from are released.
    std::u16string text = top == nullptr ? std::u16string() : CandidateTextOf(engine_, top);
    kxReleaseObject(engine_, top);
    kxReleaseObject(engine_, result);
    return text;
}

std::vector<SessionWord> EngineSession::Words() const
{
    std::vector<SessionWord> words;
    KxObject result = Operation<KxGetResultOp>(engine_, KX_IID_RESULTS, KX_SLOT_GET_RESULT)(engine_, recognizer_);
    KxObject top = result == nullptr ? nullptr
                                     : Operation<KxTopCandidateOp>(engine_, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE)(engine_, result);
    // Each step runs only if the one before gave an object, so without a result the loop is
    // skipped and the list stays empty.
    KxObject segments = top == nullptr ? nullptr
                                       : Operation<KxCandidateSegmentsOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_SEGMENTS)(engine_, top);
    auto atEnd = Operation<KxIteratorAtEndOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_AT_END);
    auto next = Operation<KxIteratorNextOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_NEXT);
    auto score = Operation<KxCandidateScoreOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_SCORE);
    // The iterator itself is handed to the segment operations and stands for its current segment,
    // so everything about a word must be read before next moves it on.
    while (segments != nullptr && atEnd(engine_, segments) == 0) {
        SessionWord word;
        KxBuffer range{&word.range, 1};
        Operation<KxSegmentInkRangeOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_INK_RANGE)(engine_, segments, &range);
        word.selected = Operation<KxSegmentSelectedOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_SELECTED)(engine_, segments);
        KxObject candidates =
            Operation<KxSegmentCandidatesOp>(engine_, KX_IID_SEGMENT, KX_SLOT_SEGMENT_CANDIDATES)(engine_, segments);
        while (candidates != nullptr && atEnd(engine_, candidates) == 0) {
            // Text and score are added in the same pass, so equal indexes in the two lists belong
            // to the same candidate.
            word.texts.push_back(CandidateTextOf(engine_, candidates));
            word.scores.push_back(score(engine_, candidates));
            next(engine_, candidates);
        }
        // Every segment hands out its own candidate iterator, so it is released inside the loop.
        kxReleaseObject(engine_, candidates);
        words.push_back(std::move(word));
        next(engine_, segments);
    }
    // Released in reverse order of creation, from the iterator back to the result.
    kxReleaseObject(engine_, segments);
    kxReleaseObject(engine_, top);
    kxReleaseObject(engine_, result);
    return words;
}

} // namespace engine::testing
