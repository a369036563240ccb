// The contract of docs/ENGINE.md, call by call, through the C interface.
#include "EngineTestSupport.h"

#include "engine/core/ResourceFormat.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

namespace engine::testing {
namespace {

class Engine : public ::testing::Test {
protected:
    void SetUp() override { engine_ = kxCreateEngine(KX_INTERFACE_VERSION); ASSERT_NE(engine_, nullptr); }
    void TearDown() override { kxDestroyEngine(engine_); }
    KxEngine engine_ = nullptr;
};

// A byte source for the loader. The position never passes the end of the bytes, and the chunk size
// caps what one read hands out, so it must not be 0, which would look like the end of the data.
struct Memory {
    std::string bytes;
    size_t at = 0;
    size_t chunk = 1;
};

size_t ReadMemory(void* buffer, size_t size, void* context)
{
    auto* memory = static_cast<Memory*>(context);
    // With chunk 7, a 24-byte resource arrives as 7, 7, 7 and 3 bytes, and the next read gives 0,
    // which marks the end. The position cannot exceed the size, so the subtraction does not wrap.
    const size_t n = std::min({size, memory->chunk, memory->bytes.size() - memory->at});
    std::memcpy(buffer, memory->bytes.data() + memory->at, n);
    memory->at += n;
    return n;
}

// The memory source lives only as long as this call, so the engine must have read all it needs
// before it returns. The caller releases the object.
KxObject LoadBytes(KxEngine engine, const std::string& bytes, size_t chunk = 4096)
{
    Memory memory{bytes, 0, chunk};
    return kxLoadObject(engine, &ReadMemory, &memory);
}

TEST(EngineVersion, AcceptsEveryFourDotXAndRefusesOtherMajors)
{
    struct Case {
        uint32_t version;
        bool accepted;
    };
    // Only the top byte decides: 0x04FF0001 passes with its large minor part, while 0x03030000 and
    // 0x05000000 fail on either side of 4.
    for (const Case& c : {Case{0x04030000u, true}, Case{0x04000000u, true}, Case{0x04FF0001u, true},
                          Case{0x03030000u, false}, Case{0x05000000u, false}, Case{0u, false}}) {
        KxEngine engine = kxCreateEngine(c.version);
        EXPECT_EQ(engine != nullptr, c.accepted) << std::hex << c.version;
        // Also reached with null for the refused versions, which destroying accepts.
        kxDestroyEngine(engine);
    }
    EXPECT_EQ(kxDestroyEngine(nullptr), KX_OK);
}

TEST_F(Engine, CreatesEveryKnownTypeAndRefusesUnknownOnes)
{
    for (int32_t type : {KX_TYPE_INPUT, KX_TYPE_INPUT_UPPERCASE, KX_TYPE_RECOGNIZER, KX_TYPE_RECOGNIZER_UPPERCASE,
                         KX_TYPE_LEXICON, KX_TYPE_CONFIGURATION}) {
        KxObject object = kxCreateObject(engine_, type);
        EXPECT_NE(object, nullptr) << type;
        EXPECT_EQ(kxReleaseObject(engine_, object), KX_OK);
    }
    // The parameter type is a known one, but it is refused here because this call has no way to
    // pass the block it needs.
    for (int32_t type : {0, -1, 100, 304, KX_TYPE_PARAMETER}) {
        EXPECT_EQ(kxCreateObject(engine_, type), nullptr) << type;
    }
    EXPECT_EQ(kxCreateObject(nullptr, KX_TYPE_INPUT), nullptr);
}

TEST_F(Engine, ParameterObjectNeedsItsTwelveByteBlock)
{
    const KxParameterBlock block{0, 1, 0};
    // One byte short of the full block. The size is checked even though the pointer is good, and a
    // null pointer is refused even with the right size.
    EXPECT_EQ(kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, &block, 11), nullptr);
    EXPECT_EQ(kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, nullptr, 12), nullptr);
    KxObject parameter = kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, &block, KX_PARAMETER_BLOCK_SIZE);
    EXPECT_NE(parameter, nullptr);
    EXPECT_EQ(kxReleaseObject(engine_, parameter), KX_OK);
    // Other types need no block and can be created through the extended call with null and 0.
    KxObject input = kxCreateObjectEx(engine_, KX_TYPE_INPUT, nullptr, 0);
    EXPECT_NE(input, nullptr);
    kxReleaseObject(engine_, input);
}

TEST_F(Engine, PropertiesAcceptUnknownIdsAndRefuseShortValues)
{
    KxObject recognizer = kxCreateObject(engine_, KX_TYPE_RECOGNIZER);
    const int32_t one = 1;
    // An id the engine does not know is answered with success, so a caller cannot learn from the
    // result whether a property has any effect.
    for (uint32_t id : {KX_PROP_WORD_SEGMENTS, KX_PROP_INK_RANGES, KX_PROP_CANDIDATE_COUNT, KX_PROP_CANDIDATE_SCORES,
                        0x12345678u, 0u}) {
        EXPECT_EQ(kxSetProperty(engine_, recognizer, id, &one, sizeof one), KX_OK) << std::hex << id;
    }
    const unsigned char byte = 1;
    // The language context takes a single byte. The four properties below need a full 32-bit value
    // and refuse 2 bytes.
    EXPECT_EQ(kxSetProperty(engine_, recognizer, KX_PROP_LANGUAGE_CONTEXT, &byte, 1), KX_OK);
    for (uint32_t id : {KX_PROP_WORD_SEGMENTS, KX_PROP_INK_RANGES, KX_PROP_CANDIDATE_COUNT, KX_PROP_CANDIDATE_SCORES}) {
        EXPECT_EQ(kxSetProperty(engine_, recognizer, id, &one, 2), KX_ERROR_BAD_ARGUMENT) << std::hex << id;
        EXPECT_EQ(kxSetProperty(engine_, recognizer, id, nullptr, 4), KX_ERROR_BAD_ARGUMENT) << std::hex << id;
    }
    EXPECT_EQ(kxSetProperty(engine_, recognizer, KX_PROP_LANGUAGE_CONTEXT, nullptr, 1), KX_ERROR_BAD_ARGUMENT);
    KxObject input = kxCreateObject(engine_, KX_TYPE_INPUT);
    // The kind of object is not checked: an input accepts a property that belongs to a recogniser.
    EXPECT_EQ(kxSetProperty(engine_, input, KX_PROP_CANDIDATE_COUNT, &one, sizeof one), KX_OK);
    // A valid address that no create call returned. The engine has to tell it from its own
    // handles.
    int stranger = 0;
    EXPECT_EQ(kxSetProperty(engine_, &stranger, KX_PROP_CANDIDATE_COUNT, &one, sizeof one), KX_ERROR_BAD_HANDLE);
    kxReleaseObject(engine_, input);
    kxReleaseObject(engine_, recognizer);
}

TEST_F(Engine, EveryOperationTheProgramUsesIsInItsTable)
{
    struct Case {
        int32_t id;
        int slot;
    };
    // Pairs of interface id and slot, written as plain numbers, so renumbering a constant in the
    // header cannot shift the expectation along with it. Callers index the table by slot, so an
    // entry must keep its place.
    const Case cases[] = {{150, 0}, {150, 1}, {152, 0}, {153, 1}, {154, 0}, {157, 9}, {159, 1}, {159, 2}, {161, 13},
                          {163, 1}, {164, 0}, {351, 0}, {352, 2}, {354, 1}, {355, 2}, {355, 3}, {355, 4}, {356, 2},
                          {356, 3}, {356, 5}, {401, 0}};
    for (const Case& c : cases) {
        const KxOperation* table = kxGetInterface(engine_, c.id);
        ASSERT_NE(table, nullptr) << c.id;
        EXPECT_NE(table[c.slot], nullptr) << c.id << "/" << c.slot;
        // A caller may look a table up once and keep the pointer.
        EXPECT_EQ(kxGetInterface(engine_, c.id), table) << "tables are static";
    }
    // Covers gaps inside the used range (155, 400) as well as values outside it.
    for (int32_t id : {0, 149, 155, 400, 402, -1}) {
        EXPECT_EQ(kxGetInterface(engine_, id), nullptr) << id;
    }
}

TEST_F(Engine, ReleaseOfNullIsAllowedAndOfAnUnknownHandleChangesNothing)
{
    EXPECT_EQ(kxReleaseObject(engine_, nullptr), KX_OK);
    KxObject input = kxCreateObject(engine_, KX_TYPE_INPUT);
    EXPECT_EQ(kxReleaseObject(engine_, input), KX_OK);
    // The engine must forget a handle once it is released, so that a second release is an error
    // and not a second destruction.
    EXPECT_EQ(kxReleaseObject(engine_, input), KX_ERROR_BAD_HANDLE);
    int stranger = 0;
    EXPECT_EQ(kxReleaseObject(engine_, &stranger), KX_ERROR_BAD_HANDLE);
}

TEST_F(Engine, OperationsOnWrongOrUnknownHandlesFailWithoutEffect)
{
    KxObject recognizer = kxCreateObject(engine_, KX_TYPE_RECOGNIZER);
    KxObject input = kxCreateObject(engine_, KX_TYPE_INPUT);
    // One interleaved point. X starts at the first element and y at the second, and both advance
    // by 8 bytes, the size of an x and y pair.
    const int32_t xy[2] = {1, 2};
    auto add = Operation<KxAddStrokeOp>(engine_, KX_IID_STROKES, KX_SLOT_ADD_STROKE);
    auto addUpper = Operation<KxAddStrokeOp>(engine_, KX_IID_UPPERCASE_STROKES, KX_SLOT_UPPERCASE_ADD_STROKE);
    // The two errors differ. A recogniser given to the plain stroke call is a bad handle, while an
    // ordinary input given to the uppercase call is the wrong type.
    EXPECT_EQ(add(engine_, recognizer, &xy[0], 8, &xy[1], 8, 1), KX_ERROR_BAD_HANDLE);
    EXPECT_EQ(addUpper(engine_, input, &xy[0], 8, &xy[1], 8, 1), KX_ERROR_WRONG_TYPE);
    EXPECT_EQ(add(engine_, input, &xy[0], 8, &xy[1], 8, -1), KX_ERROR_BAD_ARGUMENT);
    // Null coordinates are refused when points are announced, but accepted with a count of 0,
    // which is how a stroke without points is entered.
    EXPECT_EQ(add(engine_, input, nullptr, 8, nullptr, 8, 3), KX_ERROR_BAD_ARGUMENT);
    EXPECT_EQ(add(engine_, input, nullptr, 8, nullptr, 8, 0), KX_OK);
    EXPECT_EQ(Operation<KxGetResultOp>(engine_, KX_IID_RESULTS, KX_SLOT_GET_RESULT)(engine_, recognizer), nullptr)
        << "no result before a run";
    EXPECT_EQ(Operation<KxTopCandidateOp>(engine_, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE)(engine_, input), nullptr);
    // A wrong handle counts as being at the end, so a loop over an iterator stops at once.
    EXPECT_EQ(Operation<KxIteratorAtEndOp>(engine_, KX_IID_ITERATOR, KX_SLOT_ITERATOR_AT_END)(engine_, input), 1);
    KxBuffer text{nullptr, 0};
    EXPECT_FALSE(Operation<KxCandidateTextOp>(engine_, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_TEXT)(engine_, input, nullptr, &text));
    // Run reports failure as 0. It does not use the error codes of the other calls.
    EXPECT_EQ(Operation<KxRunOp>(engine_, KX_IID_RUN, KX_SLOT_RUN)(engine_, input, nullptr, nullptr), 0);
    kxReleaseObject(engine_, input);
    kxReleaseObject(engine_, recognizer);
}

TEST_F(Engine, UnknownOrBrokenConfigurationBlocksAreAcceptedAndIgnored)
{
    KxObject recognizer = kxCreateObject(engine_, KX_TYPE_RECOGNIZER);
    KxObject configuration = kxCreateObject(engine_, KX_TYPE_CONFIGURATION);
    // The format, version and flags that mark a block as one the engine reads. The other block
    // differs, so its content is not interpreted.
    const KxParameterBlock ours{KX_CONFIG_FORMAT_RECORDS, KX_CONFIG_VERSION, KX_CONFIG_FLAGS_NONE};
    const KxParameterBlock other{7, 9, 1};
    KxObject parameter = kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, &ours, sizeof ours);
    KxObject otherParameter = kxCreateObjectEx(engine_, KX_TYPE_PARAMETER, &other, sizeof other);
    auto configure = Operation<KxConfigureOp>(engine_, KX_IID_CONFIGURATION, KX_SLOT_CONFIGURE);
    // Key 5 announces 255 bytes and nothing follows. The length given below is 6, which leaves out
    // the literal's closing zero.
    char garbage[] = "KXC1\x05\xff";                 // a record running past the end
    // Records are a key, a length and that many value bytes: key 99 with the one byte 5, then an
    // end record of length 0. Together with the four magic bytes that makes 9.
    char unknownKey[] = {'K', 'X', 'C', '1', 99, 1, 5, 0, 0}; // unknown key, then the end
    char foreign[] = "not ours at all";
    struct Case {
        KxObject parameter;
        char* data;
        int32_t length;
    };
    // Success is expected even for a missing parameter and for an empty block without data, so a
    // caller gets no sign that its settings were ignored.
    for (const Case& c : {Case{parameter, garbage, 6}, Case{parameter, unknownKey, 9}, Case{otherParameter, foreign, 15},
                          Case{nullptr, foreign, 15}, Case{parameter, nullptr, 0}}) {
        KxBuffer block{c.data, c.length};
        EXPECT_EQ(configure(engine_, configuration, c.parameter, &block), KX_OK);
    }
    auto attach = Operation<KxAttachResourceOp>(engine_, KX_IID_ATTACH, KX_SLOT_ATTACH_RESOURCE);
    // The configuration is still usable after all those blocks: none of them left it in a state
    // that cannot be attached.
    EXPECT_EQ(attach(engine_, recognizer, configuration), KX_OK);
    kxReleaseObject(engine_, otherParameter);
    kxReleaseObject(engine_, parameter);
    kxReleaseObject(engine_, configuration);
    kxReleaseObject(engine_, recognizer);
}

TEST_F(Engine, EmptyUnknownOrCorruptResourcesGiveNull)
{
    std::string model;
    ASSERT_TRUE(ReadWholeFileForTest(FirstDataFile(kEnglishUS), model)) << "en_US not installed";
    // The file on disk is scrambled. The cases below damage the plain bytes, and the last one
    // scrambles them again.
    kxUnscrambleBytes(model.data(), model.size());
    // The 5 covers the four magic letters and the byte that holds the name's length, 3 is the name
    // "eng" and 4 the checksum, so the model data starts at byte 12.
    const std::string traineddata = model.substr(5 + 3 + 4); // after magic, name and checksum
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cases built with MakeModelResource carry a matching checksum, so they get past that check
    // and fail on the entry table itself. The flipped and the shortened model fail earlier.
    // Literals that contain a zero byte are given with their length, since the string would
    // otherwise end there.
    const Case cases[] = {
        {"empty", ""},
        {"unknown magic", "ABCDsomething"},
        {"charset of another name", "KXCSISO-8859-1"},
        {"model without name", std::string("KXLM\0", 5)},
        {"model with a bad name", std::string("KXLM\3e/g", 8) + model.substr(8)},
        {"model with one byte flipped", [&] { std::string s = model; s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 1); return s; }()},
        {"model cut short", model.substr(0, 100)},
        {"model with a right checksum but a table pointing outside",
         MakeModelResource("eng", traineddata.substr(0, 4) + std::string(8, '\x7f') + traineddata.substr(12, 300))},
        {"model with a right checksum but offsets out of order", [&] {
             std::string data = traineddata;
             // A 4-byte count comes first and then 8 bytes per entry, so entry 23 starts at byte
             // 188 and entry 22 at 180. Swapping them keeps both offsets inside the data but makes
             // them run backwards.
             const size_t last = 4 + 8 * 23, beforeLast = 4 + 8 * 22; // the two last entries of eng
             std::swap_ranges(data.begin() + static_cast<std::ptrdiff_t>(last),
                              data.begin() + static_cast<std::ptrdiff_t>(last + 8),
                              data.begin() + static_cast<std::ptrdiff_t>(beforeLast));
             return MakeModelResource("eng", data);
         }()},
        {"model with a right checksum but a gap before the first entry", [&] {
             std::string data = traineddata;
             // Raises the lowest byte of the entry's offset by one, so one byte between the table
             // and the first data belongs to no entry.
             data[4 + 8 * 17] = static_cast<char>(data[4 + 8 * 17] + 1); // the first present entry of eng
             return MakeModelResource("eng", data);
         }()},
        {"model with a right checksum but no entries", MakeModelResource("eng", std::string(4, '\0') + traineddata.substr(4, 300))},
        {"word list without words", "KXWL\n\n"},
        {"still scrambled", [&] { std::string s = model.substr(0, 2000); for (char& ch : s) ch = static_cast<char>(kxScrambleByte(static_cast<unsigned char>(ch))); return s; }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBytes(engine_, c.bytes), nullptr) << c.what;
    }
    // A missing reader is refused just like bad content.
    EXPECT_EQ(kxLoadObject(engine_, nullptr, nullptr), nullptr);
    // The accepted counterpart to the refused character set above, read one byte at a time, so
    // even the magic arrives in pieces.
    KxObject charset = LoadBytes(engine_, "KXCSISO-10646-UCS-2", 1);
    EXPECT_NE(charset, nullptr);
    kxReleaseObject(engine_, charset);
}

TEST_F(Engine, ResourcesReadInAnyChunkSizeGiveTheSameObject)
{
    // One word carries a number after a tab, the others stand alone. With chunks of 1 or 3 both
    // the magic and the words are split between reads.
    std::string words = "KXWLalpha\nbeta\t12\ngamma\n";
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{7}, size_t{4096}}) {
        KxObject list = LoadBytes(engine_, words, chunk);
        EXPECT_NE(list, nullptr) << chunk;
        kxReleaseObject(engine_, list);
    }
    // 1009 is odd, so read boundaries drift through the model's 4- and 8-byte fields instead of
    // always falling between them.
    for (size_t chunk : {size_t{1009}, size_t{65536}}) {
        KxObject model = LoadResourceFile(engine_, FirstDataFile(kEnglishUS), chunk);
        EXPECT_NE(model, nullptr) << chunk;
        kxReleaseObject(engine_, model);
    }
}

// A session recognising Hershey ink, used by the run and result tests.
class Recognition : public ::testing::Test {
protected:
    void SetUp() override { RequireLanguage(kEnglishUS); }
    // The y value places the text on the page. Drawing once at the default 300 and once at 500
    // gives two separate lines.
    static std::vector<Stroke> Ink(const char* text, int y = 300) { return LoadHershey("futural.jhf").Draw(text, 100, y, 4.0); }
};

TEST_F(Recognition, ProgressReportsAConstantPositiveTotalUpToDone)
{
    EngineSession session({kEnglishUS, 1, false, true, {}});
    Feed(session, Ink("one line"));
    Feed(session, Ink("two lines", 500));
    std::vector<std::pair<int, int>> reports;
    ASSERT_TRUE(session.Run([&](int done, int total) { reports.emplace_back(done, total); return true; }));
    // At least two reports are needed for the comparisons between neighbours below to mean
    // anything.
    ASSERT_GE(reports.size(), 2u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].second, 0);
        EXPECT_EQ(reports[i].second, reports[0].second);
        EXPECT_LE(reports[i].first, reports[i].second);
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first);
        }
    }
    // A run that succeeds must end on a full report, not merely stop reporting.
    EXPECT_EQ(reports.back().first, reports.back().second);
}

TEST_F(Recognition, AFalseAnswerStopsTheRunAndLeavesNoResult)
{
    for (int stopAt : {0, 1}) {
        EngineSession session({kEnglishUS, 1, false, true, {}});
        Feed(session, Ink("one line"));
        Feed(session, Ink("two lines", 500));
        int calls = 0;
        // With stopAt 0 the first report is answered false, giving one call. With 1 the first is
        // answered true and the second false, giving two.
        EXPECT_FALSE(session.Run([&](int, int) { return calls++ < stopAt; })) << stopAt;
        EXPECT_EQ(calls, stopAt + 1) << "no report after the stop";
        // Results already worked out for the first line are not handed over either: a stopped run
        // leaves nothing to fetch.
        EXPECT_EQ(Operation<KxGetResultOp>(session.Engine(), KX_IID_RESULTS, KX_SLOT_GET_RESULT)(session.Engine(), session.Recognizer()),
                  nullptr);
        EXPECT_TRUE(session.BestText().empty());
    }
}

TEST_F(Recognition, EmptyInputCompletesWithoutTopCandidate)
{
    EngineSession session({kEnglishUS, 1, false, true, {}});
    // A stroke without points is accepted as input but gives nothing to read.
    session.AddStroke({});
    int reports = 0;
    EXPECT_TRUE(session.Run([&](int, int total) { EXPECT_GT(total, 0); ++reports; return true; }));
    // Even without ink the run reports progress, and its total stays above 0, so a caller can
    // divide by it.
    EXPECT_GT(reports, 0);
    EXPECT_TRUE(session.BestText().empty());
    EXPECT_TRUE(session.Words().empty());
}

// Checks the rules that hold for any result, whatever was written. The ranges must index the
// caller's own stroke list, and scores run parallel to texts.
void ExpectWellFormedWords(const std::vector<SessionWord>& words, const std::vector<Stroke>& strokes, size_t maxCandidates)
{
    for (const SessionWord& word : words) {
        const KxInkRange& r = word.range;
        EXPECT_EQ(r.firstComponent, r.lastComponent);
        // These three checks stop the function on failure, because the stroke numbers are used as
        // indices just below.
        ASSERT_GE(r.firstStroke, 0);
        ASSERT_LE(r.firstStroke, r.lastStroke);
        ASSERT_LT(static_cast<size_t>(r.lastStroke), strokes.size());
        EXPECT_GE(r.firstPoint, 0);
        EXPECT_LT(static_cast<size_t>(r.firstPoint), strokes[static_cast<size_t>(r.firstStroke)].size());
        EXPECT_GE(r.lastPoint, 0);
        EXPECT_LT(static_cast<size_t>(r.lastPoint), strokes[static_cast<size_t>(r.lastStroke)].size());
        ASSERT_FALSE(word.texts.empty());
        EXPECT_LE(word.texts.size(), maxCandidates);
        EXPECT_EQ(word.selected, 0);
        for (size_t i = 0; i < word.texts.size(); ++i) {
            EXPECT_FALSE(word.texts[i].empty());
            EXPECT_NE(word.texts[i], u" ") << "no space segments";
            EXPECT_GT(word.scores[i], 0.0);
            EXPECT_LE(word.scores[i], 1.0);
            if (i > 0) {
                // Equal scores may follow each other, but two neighbouring candidates must not
                // have the same text.
                EXPECT_LE(word.scores[i], word.scores[i - 1]) << "best first";
                EXPECT_NE(word.texts[i], word.texts[i - 1]);
            }
        }
    }
}

TEST_F(Recognition, WordsComeInReadingOrderWithInBoundsRangesAndOrderedCandidates)
{
    EngineSession session({kEnglishUS, 1, false, true, {}});
    std::vector<Stroke> strokes = Ink("quiet morning");
    // The engine must count this stroke although it has nothing to read. Otherwise every later
    // range would be off by one against the caller's list.
    strokes.insert(strokes.begin() + 3, Stroke{}); // zero-point strokes are counted, not read
    strokes.push_back(Stroke{});
    for (const Stroke& s : Ink("calm sea", 500)) {
        strokes.push_back(s);
    }
    Feed(session, strokes);
    ASSERT_TRUE(session.Run());
    const std::vector<SessionWord> words = session.Words();
    ASSERT_EQ(words.size(), 4u);
    ExpectWellFormedWords(words, strokes, KX_WORD_CANDIDATES_COUNT);
    EXPECT_EQ(ToUtf8(words[0].texts[0]), "quiet");
    EXPECT_EQ(ToUtf8(words[1].texts[0]), "morning");
    EXPECT_EQ(ToUtf8(words[3].texts[0]), "sea");
    // The words of one line must not share a stroke, and their ranges follow the writing order.
    EXPECT_LT(words[0].range.lastStroke, words[1].range.firstStroke);
    // Two empty strokes lie before this word. An engine that dropped them would answer a number
    // lower by two.
    EXPECT_EQ(words[3].range.lastStroke, static_cast<int>(strokes.size()) - 1);
}

TEST_F(Recognition, CandidateCountBoundsTheCandidates)
{
    // The fourth value is false here and true in the other sessions. It leaves one candidate per
    // word.
    EngineSession session({kEnglishUS, 1, false, false, {}});
    Feed(session, Ink("hello world"));
    ASSERT_TRUE(session.Run());
    for (const SessionWord& word : session.Words()) {
        EXPECT_EQ(word.texts.size(), 1u);
    }
}

TEST_F(Recognition, SameStrokesGiveTheSameResult)
{
    const std::vector<Stroke> strokes = ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/lines/0001.unp");
    ASSERT_FALSE(strokes.empty()) << "samples missing";
    std::vector<std::u16string> texts;
    std::vector<std::vector<double>> scores;
    for (int run = 0; run < 2; ++run) {
        // A new session for each run, so nothing learnt or cached in the first can influence the
        // second.
        EngineSession session({kEnglishUS, 2, false, true, {}});
        Feed(session, strokes);
        ASSERT_TRUE(session.Run());
        texts.push_back(session.BestText());
        std::vector<double> all;
        for (const SessionWord& word : session.Words()) {
            all.insert(all.end(), word.scores.begin(), word.scores.end());
        }
        scores.push_back(all);
    }
    EXPECT_EQ(texts[0], texts[1]);
    // Scores are compared exactly, without a tolerance: the same ink has to lead to the same
    // arithmetic.
    EXPECT_EQ(scores[0], scores[1]);
}

TEST_F(Recognition, InstancesOnSeparateThreadsGiveTheSameResultsAsOneAfterTheOther)
{
    const std::vector<Stroke> strokes = ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/lines/0003.unp");
    ASSERT_FALSE(strokes.empty()) << "samples missing";
    // Each call builds its own engine session. The strokes are shared between the threads but only
    // read.
    auto recognise = [&] {
        EngineSession session({kEnglishUS, 2, false, true, {}});
        Feed(session, strokes);
        session.Run();
        return session.BestText();
    };
    const std::u16string alone = recognise();
    // Sized before the threads start, so the elements never move while they are being written.
    std::vector<std::u16string> texts(4);
    std::vector<std::thread> threads;
    for (std::u16string& text : texts) {
        // The loop variable is a reference, so each thread writes to its own element and needs no
        // lock. The texts are read only after all threads are joined.
        threads.emplace_back([&] { text = recognise(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::u16string& text : texts) {
        EXPECT_EQ(text, alone);
    }
}

TEST_F(Recognition, UppercaseStyleAnswersNoLowerCaseLetters)
{
    EngineSession session({kEnglishUS, 0, false, true, {}});
    Feed(session, Ink("OPEN 24 HOURS"));
    ASSERT_TRUE(session.Run());
    const std::string text = ToUtf8(session.BestText());
    EXPECT_EQ(text, "OPEN 24 HOURS");
    // All candidates are checked, not just the best, since a lower-case alternative could hide
    // behind a correct first answer. Digits pass.
    for (const SessionWord& word : session.Words()) {
        for (const std::u16string& candidate : word.texts) {
            for (char16_t unit : candidate) {
                EXPECT_FALSE(unit >= u'a' && unit <= u'z') << ToUtf8(candidate);
            }
        }
    }
}

TEST_F(Recognition, BlocksOfOtherParametersChangeNothing)
{
    EngineSession session({kEnglishUS, 1, false, true, {}});
    KxEngine engine = session.Engine();
    // Each would leave only "Q" to answer, if it were read.
    char onlyQ[] = {'K', 'X', 'C', '1', KX_CONFIG_KEY_ALLOWED, 1, 'Q', KX_CONFIG_KEY_END, 0};
    // Each block differs from the one the engine reads in a single field: the flags, then the
    // version, then the format. One mismatch must be enough to have it ignored.
    for (const KxParameterBlock& other : {KxParameterBlock{KX_CONFIG_FORMAT_RECORDS, KX_CONFIG_VERSION, 1},
                                          KxParameterBlock{KX_CONFIG_FORMAT_RECORDS, 2, KX_CONFIG_FLAGS_NONE},
                                          KxParameterBlock{1, KX_CONFIG_VERSION, KX_CONFIG_FLAGS_NONE}}) {
        KxObject configuration = kxCreateObject(engine, KX_TYPE_CONFIGURATION);
        KxObject parameter = kxCreateObjectEx(engine, KX_TYPE_PARAMETER, &other, sizeof other);
        KxBuffer block{onlyQ, sizeof onlyQ};
        EXPECT_EQ(Operation<KxConfigureOp>(engine, KX_IID_CONFIGURATION, KX_SLOT_CONFIGURE)(engine, configuration, parameter, &block),
                  KX_OK);
        // Attached to the recogniser the session runs with, so a block that was read would take
        // effect.
        Operation<KxAttachResourceOp>(engine, KX_IID_ATTACH, KX_SLOT_ATTACH_RESOURCE)(engine, session.Recognizer(), configuration);
        kxReleaseObject(engine, parameter);
        kxReleaseObject(engine, configuration);
    }
    Feed(session, Ink("kept"));
    ASSERT_TRUE(session.Run());
    // The word has no Q, so honouring even one of the blocks would change this answer.
    EXPECT_EQ(ToUtf8(session.BestText()), "kept");
}

TEST_F(Recognition, AttachedAndBoundObjectsOutliveTheirReleaseAndResultsOutliveTheRecognizer)
{
    EngineSession session({kEnglishUS, 1, false, true, {}}); // releases model and word list right after attaching
    Feed(session, Ink("kept"));
    ASSERT_TRUE(session.Run());
    KxEngine engine = session.Engine();
    KxObject result = Operation<KxGetResultOp>(engine, KX_IID_RESULTS, KX_SLOT_GET_RESULT)(engine, session.Recognizer());
    ASSERT_NE(result, nullptr);
    // The result was fetched before this release. The candidate is fetched from it only
    // afterwards, so the result cannot depend on the recogniser still being there.
    EXPECT_EQ(kxReleaseObject(engine, session.Recognizer()), KX_OK);
    KxObject top = Operation<KxTopCandidateOp>(engine, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE)(engine, result);
    EXPECT_EQ(ToUtf8(CandidateTextOf(engine, top)), "kept");
    const double score = Operation<KxCandidateScoreOp>(engine, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_SCORE)(engine, top);
    EXPECT_GT(score, 0.0);
    EXPECT_LE(score, 1.0);
    kxReleaseObject(engine, top);
    kxReleaseObject(engine, result);
}

TEST_F(Recognition, TextIntoAShortBufferCopiesWholeUnitsOnly)
{
    EngineSession session({kEnglishUS, 1, false, true, {}});
    Feed(session, Ink("kept"));
    ASSERT_TRUE(session.Run());
    KxEngine engine = session.Engine();
    KxObject result = Operation<KxGetResultOp>(engine, KX_IID_RESULTS, KX_SLOT_GET_RESULT)(engine, session.Recognizer());
    KxObject top = Operation<KxTopCandidateOp>(engine, KX_IID_RESULT, KX_SLOT_TOP_CANDIDATE)(engine, result);
    char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
    // 5 bytes hold two 16-bit units and half of a third. The half is not written, so the length
    // comes back as 4.
    KxBuffer text{buffer, 5};
    EXPECT_TRUE(Operation<KxCandidateTextOp>(engine, KX_IID_CANDIDATE, KX_SLOT_CANDIDATE_TEXT)(engine, top, nullptr, &text));
    EXPECT_EQ(text.length, 4);
    // The marks after "ke" are untouched: neither a partial unit nor a closing zero is written.
    EXPECT_EQ(std::u16string(buffer, 4), u"ke##");
    kxReleaseObject(engine, top);
    kxReleaseObject(engine, result);
}

TEST_F(Recognition, HostileInkStaysBoundedAndInRange)
{
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
    };
    std::vector<Stroke> many;
    for (int i = 0; i < 3000; ++i) {
        // Short two-point strokes scattered over a fixed area: number 3 goes from (21, 39) to (26,
        // 48).
        many.push_back({{i * 7 % 2000, i * 13 % 300}, {i * 7 % 2000 + 5, i * 13 % 300 + 9}});
    }
    std::vector<Stroke> far = Ink("far");
    // Both axes span the full 32-bit range. A width or height computed as maximum minus minimum
    // would not fit in a signed 32-bit value.
    far.push_back({{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}});
    far.push_back({{INT32_MAX, INT32_MAX}});
    // Fifty strokes without a single point, so there is no bounding box to start from.
    std::vector<Stroke> zeros(50);
    const Case cases[] = {{"thousands of strokes", many}, {"far outside any page", far}, {"only zero-point strokes", zeros}};
    for (const Case& c : cases) {
        EngineSession session({kEnglishUS, 2, false, true, {}});
        Feed(session, c.strokes);
        EXPECT_TRUE(session.Run()) << c.what;
        // Ranges must stay inside the stroke list for this ink too, whatever words are read from
        // it, and finding no words is also accepted.
        ExpectWellFormedWords(session.Words(), c.strokes, KX_WORD_CANDIDATES_COUNT);
    }
}

} // namespace
} // namespace engine::testing
