// The on-line recogniser: features and network against the training
// framework's own reading, the character model, the CTC beam search and
// alignment, and whole runs on pen samples.
#include "engine/core/CharacterModel.h"
#include "engine/core/CtcDecoder.h"
#include "engine/core/LineLayout.h"
#include "engine/core/OnlineFeatures.h"
#include "engine/core/OnlineRecognition.h"
#include "engine/core/ResourceFormat.h"
#include "engine/core/Utf.h"
#include "testing/engine/PenSamples.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>

namespace engine {
namespace {

const std::filesystem::path kModels = QUILLORA_ENGINE_ONLINE_MODELS;

std::string ReadModelFile(const char* name)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(kModels / name, bytes)) << (kModels / name);
    return bytes;
}

// Parses the model on the first call and hands out the same object afterwards, so the tests share
// one load. Callers may keep the reference until the program ends.
const OnlineModel& TrainedModel()
{
    static const OnlineModel model = [] {
        std::optional<OnlineModel> parsed =
            OnlineModel::Parse(ReadModelFile("online-latin.net"), ReadModelFile("online-latin.clm"));
        // There is no model to return a reference to, so the failure is recorded and the whole
        // test program stops.
        if (!parsed) {
            ADD_FAILURE() << "the committed on-line model does not parse";
            std::abort();
        }
        return std::move(*parsed);
    }();
    return model;
}

// Makes one ink stroke for each input stroke, even one without points, so stroke numbers mean the
// same on both sides.
std::vector<InkStrokeData> ToInk(const std::vector<testing::Stroke>& strokes)
{
    std::vector<InkStrokeData> ink;
    for (const testing::Stroke& stroke : strokes) {
        InkStrokeData data;
        for (const testing::Point& p : stroke) {
            data.push_back({p.x, p.y});
        }
        ink.push_back(std::move(data));
    }
    return ink;
}

// Builds the bits from little-endian bytes whatever the machine's own order, then copies them into
// a float: 00 00 80 3F gives 0x3F800000, which is 1.0. Four bytes must remain at the position,
// which moves on past them.
float ReadFloat(const std::string& bytes, size_t& at)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        // Going through uint8_t matters where char is signed: 0x80 would otherwise widen to
        // 0xFFFFFF80 and set the higher bits too.
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    at += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t ReadU32(const std::string& bytes, size_t& at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    at += 4;
    return value;
}

// The framework's features and log-probabilities of the first line of a fixed
// pen sample, written with the weights by the export script.
struct Reference {
    FrameMatrix features;
    FrameMatrix logProbabilities;
};

// Reads the parts in file order: magic, feature frame count, six floats a frame, output frame
// count, output width, output values. Each read moves the shared position, so the calls can't be
// reordered.
Reference ReadReference()
{
    const std::string bytes = ReadModelFile("online-latin.ref");
    Reference reference;
    size_t at = 0;
    EXPECT_EQ(bytes.substr(0, 4), "QOLR");
    at = 4;
    reference.features.frames = static_cast<int>(ReadU32(bytes, at));
    // The feature width is fixed by the format and not stored, unlike the output width below.
    reference.features.width = 6;
    for (int i = 0; i < reference.features.frames * 6; ++i) {
        reference.features.values.push_back(ReadFloat(bytes, at));
    }
    reference.logProbabilities.frames = static_cast<int>(ReadU32(bytes, at));
    reference.logProbabilities.width = static_cast<int>(ReadU32(bytes, at));
    for (int i = 0; i < reference.logProbabilities.frames * reference.logProbabilities.width; ++i) {
        reference.logProbabilities.values.push_back(ReadFloat(bytes, at));
    }
    // Ending exactly at the file's size shows that the counts and the values agree.
    EXPECT_EQ(at, bytes.size());
    return reference;
}

// Returns the largest absolute difference between values at the same position. Matrices of
// different size give infinity, so a caller's upper bound fails even though the shape checks here
// don't stop the test.
float LargestDifference(const FrameMatrix& a, const FrameMatrix& b)
{
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.width, b.width);
    float largest = 0.0f;
    for (size_t i = 0; i < std::min(a.values.size(), b.values.size()); ++i) {
        largest = std::max(largest, std::abs(a.values[i] - b.values[i]));
    }
    return a.values.size() == b.values.size() ? largest : INFINITY;
}

TEST(OnlineNetwork, FeaturesAndForwardPassMatchTheTrainingFramework)
{
    const Reference reference = ReadReference();
    ASSERT_GT(reference.features.frames, 100);
    const std::vector<InkStrokeData> ink =
        ToInk(testing::ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/lines/0000.unp"));
    // The reference holds the first line alone, so the sample must be split before its features
    // are computed.
    const std::vector<std::vector<int>> lines = SplitLinesByPenOrder(ink);
    ASSERT_FALSE(lines.empty());
    const LineFrames frames = ComputeLineFrames(ink, lines[0]);
    EXPECT_LE(LargestDifference(frames.features, reference.features), 1e-4f);

    // The network gets the reference features rather than those computed above, so a fault in the
    // feature code can't show up as a fault in the network.
    const FrameMatrix out = TrainedModel().network.Forward(reference.features);
    EXPECT_LE(LargestDifference(out, reference.logProbabilities), 1e-4f);
    // The frame count predicted from the input length must be the one the forward pass really
    // produces.
    EXPECT_EQ(out.frames, TrainedModel().network.OutputFrames(reference.features.frames));
}

TEST(OnlineNetwork, DamagedWeightsAreRefused)
{
    const std::string good = ReadModelFile("online-latin.net");
    // The untouched file must parse first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(OnlineNetwork::Parse(good));
    std::string badVersion = good;
    // The version follows the four magic bytes, and this is its low byte.
    badVersion[4] = 2;
    std::string evenKernel = good;
    // Offset 24 is the low byte of the sixth 32-bit field after the magic, a kernel size, which
    // becomes the even number 4.
    evenKernel[4 + 4 * 5] = 4;
    std::string notFinite = good;
    // The weights start at offset 40, right after the header that the "header only" case keeps.
    // Four 0xFF bytes make a NaN in either byte order.
    std::memset(notFinite.data() + 40, 0xFF, 4); // a NaN in the first weight
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"other magic", "QOLX" + good.substr(4)},
        {"header only", good.substr(0, 40)},
        {"one float short", good.substr(0, good.size() - 4)},
        {"trailing bytes", good + "abcd"},
        {"other version", badVersion},
        {"even kernel", evenKernel},
        {"NaN weight", notFinite},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(OnlineNetwork::Parse(bytes)) << what;
    }
}

// A character model file from (n-gram, count) pairs of symbols, for
// hand-made cases: nodes breadth first, children sorted.
std::string MakeCharacterModel(int order, const std::map<std::vector<uint8_t>, uint32_t>& counts)
{
    // The counts are walked in sorted order, so each parent's children are collected in ascending
    // order of their last symbol without a separate sort. Grams must not be empty, since the
    // parent is found by dropping the last symbol.
    std::map<std::vector<uint8_t>, std::vector<std::vector<uint8_t>>> children;
    std::map<std::vector<uint8_t>, std::pair<uint32_t, uint16_t>> continuations;
    for (const auto& [gram, count] : counts) {
        std::vector<uint8_t> parent(gram.begin(), gram.end() - 1);
        children[parent].push_back(gram);
        // The gram of the single symbol 0 becomes a node, but adds nothing to the root's
        // continuation count or number of kinds. Symbol 0 can begin a history, yet it is not among
        // the classes the distribution test sums.
        if (gram != std::vector<uint8_t>{0}) {
            continuations[parent].first += count;
            continuations[parent].second += 1;
        }
    }
    // The list is its own queue: it grows while the loop walks it, so the loop goes by index,
    // which stays valid when the vector reallocates. Siblings land next to each other, which lets
    // a node describe its children by the first index and a number. A gram whose prefix has no
    // count of its own is not reached and is left out.
    std::vector<std::vector<uint8_t>> order_{{}};
    for (size_t head = 0; head < order_.size(); ++head) {
        for (const auto& child : children[order_[head]]) {
            order_.push_back(child);
        }
    }
    std::string bytes = "QCLM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    // With the magic this makes a 16-byte header: version, order at offset 8, node count at offset
    // 12. The tests that damage single bytes rely on these offsets.
    put32(1);
    put32(static_cast<uint32_t>(order));
    put32(static_cast<uint32_t>(order_.size()));
    // Children come after their parents, so the positions must be known before the first record is
    // written.
    std::map<std::vector<uint8_t>, uint32_t> index;
    for (size_t i = 0; i < order_.size(); ++i) {
        index[order_[i]] = static_cast<uint32_t>(i);
    }
    for (const auto& gram : order_) {
        const auto& kids = children[gram];
        // Each record takes 16 bytes: first child at 0, own count at 4, continuation total at 8,
        // number of different continuations at 12, last symbol at 14, number of children at 15.
        // For a=3, b=1, ab=2 the nodes are root, a, b, ab, and the root's record holds first child
        // 1, count 0, total 4, two continuations, symbol 0 and two children.
        put32(kids.empty() ? 0 : index[kids.front()]);
        put32(gram.empty() ? 0 : counts.at(gram));
        put32(continuations[gram].first);
        bytes += static_cast<char>(continuations[gram].second & 0xFF);
        bytes += static_cast<char>(continuations[gram].second >> 8);
        bytes += static_cast<char>(gram.empty() ? 0 : gram.back());
        bytes += static_cast<char>(kids.size());
    }
    return bytes;
}

// Maps printable ASCII to classes 1 to 95: space (32) gives 1, 'a' (97) gives 66 and '~' (126)
// gives 95. Class 0 stays free for the blank of the network's output. Characters outside that
// range have no class here.
uint8_t Class(char c)
{
    return static_cast<uint8_t>(c - 31);
}

TEST(CharacterModel, EveryContextsDistributionSumsToOne)
{
    const CharacterModel& model = TrainedModel().characters;
    // The histories run from none at all, through the start symbol alone and common English
    // beginnings, to a run of seven Z's, so the sum must also hold for contexts with little or no
    // evidence.
    const std::vector<std::vector<uint8_t>> histories{
        {}, {0}, {0, Class('T'), Class('h')}, {Class('q')}, {Class('t'), Class('h'), Class('e'), Class(' ')},
        {Class('Z'), Class('Z'), Class('Z'), Class('Z'), Class('Z'), Class('Z'), Class('Z')}};
    for (const auto& history : histories) {
        double sum = 0.0;
        // Class 0 is left out of the sum, so the probability must be spread over the 95 characters
        // alone.
        for (int k = 1; k < 96; ++k) {
            sum += std::exp(model.LogProbability(history, static_cast<uint8_t>(k)));
        }
        EXPECT_NEAR(sum, 1.0, 1e-6) << "history of " << history.size();
        std::vector<float> all(96);
        // The call that fills a whole row must agree with the one that answers for a single
        // symbol. The wider tolerance allows for the row being stored as floats.
        model.LogProbabilities(history, all);
        for (int k = 1; k < 96; ++k) {
            EXPECT_NEAR(all[static_cast<size_t>(k)], model.LogProbability(history, static_cast<uint8_t>(k)), 1e-5);
        }
    }
    // English: "th" is followed by "e" far more often than by "q".
    const std::vector<uint8_t> th{0, Class('t'), Class('h')};
    // The margin is in natural logarithms, so 3.0 asks for "e" to be about 20 times as likely as
    // "q".
    EXPECT_GT(model.LogProbability(th, Class('e')), model.LogProbability(th, Class('q')) + 3.0);
}

TEST(CharacterModel, BrokenTablesAreRefused)
{
    // Four nodes result, numbered root 0, a 1, b 2 and ab 3, and their records start at offsets
    // 16, 32, 48 and 64.
    const std::string good = MakeCharacterModel(2, {{{Class('a')}, 3}, {{Class('b')}, 1}, {{Class('a'), Class('b')}, 2}});
    ASSERT_TRUE(CharacterModel::Parse(good));
    std::string childBeforeParent = good;
    childBeforeParent[16] = 0; // the root's first child = the root itself
    std::string childPastEnd = good;
    // The node numbers end at 3, so a first child of 9 points outside the table.
    childPastEnd[16] = 9;
    std::string countAboveContext = good;
    countAboveContext[16 + 16 + 4] = 9; // "a" seen 9 times of 4 continuations: P > 1
    std::string unsorted = MakeCharacterModel(1, {{{Class('a')}, 3}, {{Class('b')}, 1}});
    // Swaps the symbol bytes of nodes 1 and 2, so the root's children read b, a instead of a, b
    // while the counts stay put.
    std::swap(unsorted[16 + 16 + 14], unsorted[16 + 32 + 14]);
    // The "order 0" case replaces bytes 8 to 11. Its zero bytes need the explicit length, because
    // a plain literal would end at the first of them.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 1)},
        {"child before parent", childBeforeParent},
        {"child past the end", childPastEnd},
        {"children unsorted", unsorted},
        {"a count above its context's", countAboveContext},
        {"order 0", good.substr(0, 8) + std::string("\0\0\0\0", 4) + good.substr(12)},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(CharacterModel::Parse(bytes)) << what;
    }
}

// Frames of log-probabilities over 96 classes, each frame given as
// (class, probability) pairs; the rest share what is left.
FrameMatrix Frames(const std::vector<std::vector<std::pair<int, double>>>& frames)
{
    FrameMatrix m;
    m.frames = static_cast<int>(frames.size());
    m.width = 96;
    for (const auto& frame : frames) {
        double used = 0.0;
        for (const auto& [k, p] : frame) {
            used += p;
        }
        // One class at 0.9 leaves 0.1 for 95 others, about 0.00105 each. The floor keeps the
        // logarithm finite when the given probabilities already add up to 1, as with 0.6 and 0.4.
        const double rest = std::max(1.0 - used, 1e-6) / (96.0 - static_cast<double>(frame.size()));
        std::vector<float> row(96, static_cast<float>(std::log(rest)));
        for (const auto& [k, p] : frame) {
            row[static_cast<size_t>(k)] = static_cast<float>(std::log(p));
        }
        m.values.insert(m.values.end(), row.begin(), row.end());
    }
    return m;
}

std::u16string Text(const std::vector<int>& labels)
{
    std::u16string text;
    for (int k : labels) {
        text += OnlineModel::CharacterOf(k);
    }
    return text;
}

TEST(CtcBeamSearch, KnownBestPathsOfHandMadeFrames)
{
    const int a = Class('a'), b = Class('b'), space = Class(' ');
    const std::vector<bool> all(96, true);
    // With both weights at zero and no character model, the frames alone decide the score, so the
    // expected readings can be worked out by hand.
    BeamSettings plain;
    plain.lmWeight = 0.0;
    plain.lengthBonus = 0.0;
    struct Case {
        const char* what;
        FrameMatrix frames;
        std::u16string best;
    };
    // In the last case "a" collects three paths: a then a (0.36), a then blank (0.24) and blank
    // then a (0.24), 0.84 together. The empty reading has just blank then blank, 0.16.
    const Case cases[] = {
        {"labels between blanks", Frames({{{a, 0.9}}, {{0, 0.9}}, {{b, 0.9}}}), u"ab"},
        {"a run of one label is one letter", Frames({{{a, 0.9}}, {{a, 0.9}}, {{a, 0.9}}}), u"a"},
        {"a blank splits a double letter", Frames({{{a, 0.9}}, {{0, 0.9}}, {{a, 0.9}}}), u"aa"},
        {"all blank reads nothing", Frames({{{0, 0.99}}, {{0, 0.99}}}), u""},
        {"two words", Frames({{{a, 0.9}}, {{space, 0.9}}, {{b, 0.9}}}), u"a b"},
        // The best path "a a" (blank heavy) loses to the sum over paths of "a".
        {"paths add up", Frames({{{a, 0.6}, {0, 0.4}}, {{a, 0.6}, {0, 0.4}}}), u"a"},
    };
    for (const Case& c : cases) {
        const std::vector<CtcPath> paths = PrefixBeamSearch(c.frames, nullptr, all, plain);
        ASSERT_FALSE(paths.empty()) << c.what;
        EXPECT_EQ(Text(paths.front().labels), c.best) << c.what;
        // Paths must come best first. Two neighbours with the same labels would mean that one
        // reading's probability was split instead of summed.
        for (size_t i = 1; i < paths.size(); ++i) {
            EXPECT_LE(paths[i].score, paths[i - 1].score) << c.what;
            EXPECT_NE(paths[i].labels, paths[i - 1].labels) << c.what;
        }
    }
}

TEST(CtcBeamSearch, TheCharacterModelDecidesUnsureFramesAndTheStyleMaskExcludes)
{
    const int a = Class('a'), b = Class('b'), upperB = Class('B');
    // An order-1 model takes no context into account, so its preference is simply the counts: b 99
    // times to a's once.
    const std::optional<CharacterModel> model =
        CharacterModel::Parse(MakeCharacterModel(1, {{{static_cast<uint8_t>(a)}, 1}, {{static_cast<uint8_t>(b)}, 99}}));
    ASSERT_TRUE(model);
    const FrameMatrix unsure = Frames({{{a, 0.5}, {b, 0.4}, {upperB, 0.05}}});
    const std::vector<bool> all(96, true);
    BeamSettings settings;
    settings.lengthBonus = 0.0;
    // Without the model the frame decides, 0.5 for a against 0.4 for b. At weight 1 the counts
    // outweigh that small lead and b wins.
    settings.lmWeight = 0.0;
    EXPECT_EQ(Text(PrefixBeamSearch(unsure, &*model, all, settings).front().labels), u"a");
    settings.lmWeight = 1.0;
    EXPECT_EQ(Text(PrefixBeamSearch(unsure, &*model, all, settings).front().labels), u"b");
    std::vector<bool> upper(96, false);
    upper[static_cast<size_t>(upperB)] = true;
    // The frame gives B just 0.05, so the mask, not the score, must keep a and b out. A path
    // without labels passes this check as well.
    for (const CtcPath& path : PrefixBeamSearch(unsure, &*model, upper, settings)) {
        for (int k : path.labels) {
            EXPECT_EQ(k, upperB);
        }
    }
}

TEST(CtcAlignment, LabelsGetTheirFramesInOrder)
{
    const int a = Class('a'), b = Class('b');
    const FrameMatrix frames = Frames({{{0, 0.9}}, {{a, 0.6}}, {{a, 0.9}}, {{0, 0.9}}, {{b, 0.9}}, {{0, 0.9}}});
    // The label a holds frames 1 and 2, both ends included, and its peak is frame 2 because 0.9
    // beats 0.6. The blanks at 0, 3 and 5 belong to no label.
    const std::vector<LabelFrames> aligned = AlignPath(frames, {a, b});
    ASSERT_EQ(aligned.size(), 2u);
    EXPECT_EQ(aligned[0].first, 1);
    EXPECT_EQ(aligned[0].last, 2);
    EXPECT_EQ(aligned[0].peak, 2);
    EXPECT_EQ(aligned[1].first, 4);
    EXPECT_EQ(aligned[1].last, 4);
    // "aa" needs a blank between: three frames at least.
    EXPECT_TRUE(AlignPath(Frames({{{a, 0.9}}, {{a, 0.9}}}), {a, a}).empty());
    EXPECT_EQ(AlignPath(Frames({{{a, 0.9}}, {{0, 0.9}}, {{a, 0.9}}}), {a, a}).size(), 2u);
}

// Feeds extreme and degenerate ink and checks that the number of frames, their values and their
// links back to the ink stay in range.
TEST(OnlineFeatures, FramesStayWithinTheCapsOnWildInk)
{
    const auto straight = [](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        return InkStrokeData{{x0, y0}, {x1, y1}};
    };
    struct Case {
        const char* what;
        std::vector<InkStrokeData> strokes;
    };
    // 3000 strokes of two points give 6000 points, enough for the fixed limit of 4096 frames to
    // take over from the limit by points.
    std::vector<InkStrokeData> many;
    for (int i = 0; i < 3000; ++i) {
        many.push_back(straight(i * 10, 0, i * 10 + 5, i % 2 == 0 ? 1 : 0));
    }
    // A width from INT_MIN to INT_MAX is 2^32 - 1, which doesn't fit in 32 bits, so differences
    // taken in int would overflow.
    const Case cases[] = {
        {"a flat line across the int range", {straight(INT_MIN, 0, INT_MAX, 0)}},
        {"a diagonal across the int range", {straight(INT_MIN, INT_MIN, INT_MAX, INT_MAX)}},
        {"one point", {InkStrokeData{{5, 5}}}},
        {"many tiny strokes", many},
        {"repeated points", {InkStrokeData(1000, InkPoint{7, 7})}},
    };
    for (const Case& c : cases) {
        std::vector<int> all;
        size_t points = 0;
        for (size_t i = 0; i < c.strokes.size(); ++i) {
            all.push_back(static_cast<int>(i));
            points += c.strokes[i].size();
        }
        const LineFrames frames = ComputeLineFrames(c.strokes, all);
        EXPECT_GE(frames.features.frames, 1) << c.what;
        // The smaller limit counts: a single point may give at most 3 * 1 + 4 = 7 frames, while
        // 6000 points would allow 18004 and are held to 4096.
        EXPECT_LE(static_cast<size_t>(frames.features.frames), std::min<size_t>(4096, 3 * points + 4)) << c.what;
        EXPECT_EQ(frames.origins.size(), static_cast<size_t>(frames.features.frames)) << c.what;
        for (float v : frames.features.values) {
            EXPECT_TRUE(std::isfinite(v) && std::abs(v) <= 8.0f) << c.what;
        }
        for (const FrameOrigin& o : frames.origins) {
            // The cast turns a negative index into a huge one, so this one comparison catches both
            // ends. It stops the test, because the next line indexes with the stroke.
            ASSERT_LT(static_cast<size_t>(o.stroke), c.strokes.size()) << c.what;
            ASSERT_LT(static_cast<size_t>(o.point), c.strokes[static_cast<size_t>(o.stroke)].size()) << c.what;
        }
    }
}

TEST(OnlineResource, ChecksummedResourceParsesAndDamageIsRefused)
{
    const std::string good = MakeOnlineModelResource(ReadModelFile("online-latin.net"), ReadModelFile("online-latin.clm"));
    const std::optional<Resource> parsed = ParseResource(good);
    ASSERT_TRUE(parsed && std::holds_alternative<OnlineModelResource>(*parsed));
    std::string flipped = good;
    // One bit changes and the length stays the same, so a check of the size alone would not
    // notice.
    flipped[flipped.size() / 2] ^= 0x10;
    std::string longSize = good;
    // Sets the highest byte of the size stored at offset 8, so the resource claims far more bytes
    // than it has.
    longSize[8 + 3] = 0x7F;
    EXPECT_FALSE(ParseResource(flipped));
    EXPECT_FALSE(ParseResource(good.substr(0, good.size() - 1)));
    EXPECT_FALSE(ParseResource(longSize));
}

TEST(OnlineRecognition, RunsReportProgressAndStop)
{
    const std::vector<InkStrokeData> ink =
        ToInk(testing::ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/lines/0000.unp"));
    OnlineRecognitionSettings settings;
    std::vector<std::pair<int, int>> reports;
    const auto result = RecognizeInkOnline(ink, TrainedModel(), settings, [&](int done, int total) {
        reports.emplace_back(done, total);
        return true;
    });
    ASSERT_TRUE(result);
    ASSERT_GE(reports.size(), 2u);
    // Progress starts with a report of nothing done and ends with done equal to total.
    EXPECT_EQ(reports.front().first, 0);
    EXPECT_EQ(reports.back().first, reports.back().second);
    int calls = 0;
    // The callback returns false on its first call. The run must then give no result, and the
    // count of 1 shows that it doesn't ask again.
    EXPECT_FALSE(RecognizeInkOnline(ink, TrainedModel(), settings, [&](int, int) { return ++calls < 1; }));
    EXPECT_EQ(calls, 1);
    // No ink is not a failure: the result exists and has no words. The empty callback is accepted
    // too.
    EXPECT_TRUE(RecognizeInkOnline({}, TrainedModel(), settings, {})->words.empty());
}

TEST(OnlineRecognition, WordsHaveInBoundsRangesInReadingOrderAndOrderedCandidates)
{
    OnlineRecognitionSettings settings;
    settings.rescoring.maxCandidates = 20;
    for (const char* name : {"lines/0000.unp", "lines/0001.unp", "words/0000.unp"}) {
        std::vector<InkStrokeData> ink =
            ToInk(testing::ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting" / name));
        ink.insert(ink.begin() + 1, InkStrokeData{}); // a stroke without points keeps its number
        const auto result = RecognizeInkOnline(ink, TrainedModel(), settings, {});
        ASSERT_TRUE(result) << name;
        // The starting stroke of -1 lets the first word begin at stroke 0. Stroke numbers must
        // rise within a line, but may fall back when the line changes.
        int previousLine = 0, previousStroke = -1;
        for (const RecognizedWord& word : result->words) {
            const WordInkRange& r = word.ink;
            ASSERT_LT(static_cast<size_t>(r.lastStroke), ink.size()) << name;
            ASSERT_LE(r.firstStroke, r.lastStroke) << name;
            // A word covers whole strokes: it begins at point 0 of its first stroke and ends at
            // the last point of its last one.
            EXPECT_EQ(r.firstPoint, 0) << name;
            EXPECT_EQ(static_cast<size_t>(r.lastPoint), ink[static_cast<size_t>(r.lastStroke)].size() - 1) << name;
            EXPECT_FALSE(ink[static_cast<size_t>(r.firstStroke)].empty()) << name;
            EXPECT_GE(r.line, previousLine) << name;
            if (r.line == previousLine) {
                EXPECT_GT(r.firstStroke, previousStroke) << name;
            }
            previousLine = r.line;
            previousStroke = r.firstStroke;
            ASSERT_FALSE(word.candidates.empty()) << name;
            // Starting at 1.0 makes the ordering check hold the best score to 1 at most, so scores
            // lie above 0 and up to 1 and don't rise down the list.
            double previousScore = 1.0;
            for (size_t i = 0; i < word.candidates.size(); ++i) {
                const WordCandidate& c = word.candidates[i];
                EXPECT_FALSE(c.text.empty()) << name;
                EXPECT_GT(c.score, 0.0) << name;
                EXPECT_LE(c.score, previousScore) << name;
                previousScore = c.score;
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_NE(word.candidates[j].text, c.text) << name;
                }
            }
        }
    }
}

TEST(OnlineRecognition, UppercaseStyleAndTheUserLexiconShapeTheCandidates)
{
    const std::vector<InkStrokeData> ink =
        ToInk(testing::ReadUnipenStrokes(std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/words/0000.unp"));
    OnlineRecognitionSettings settings;
    settings.rescoring.maxCandidates = 20;
    // Also holds digits and punctuation, so the candidates are limited to this set and not to
    // capital letters.
    settings.allowed = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?'\"-";
    const auto upper = RecognizeInkOnline(ink, TrainedModel(), settings, {});
    ASSERT_TRUE(upper && !upper->words.empty());
    for (const RecognizedWord& word : upper->words) {
        for (const WordCandidate& c : word.candidates) {
            for (char16_t unit : c.text) {
                EXPECT_NE(settings.allowed.find(unit), std::u16string::npos) << Utf16ToUtf8(c.text);
            }
        }
    }
    // A user word among the plain reading's runners-up wins.
    settings.allowed.clear();
    const auto plain = RecognizeInkOnline(ink, TrainedModel(), settings, {});
    // Exactly one word is required because the code below takes its first word and compares runs
    // by it.
    ASSERT_TRUE(plain && plain->words.size() == 1);
    const std::vector<WordCandidate>& readings = plain->words[0].candidates;
    // Takes the best candidate that differs from the top one in more than case. The lexicon entry
    // is lower-cased, so a mere case variant would not show that the lexicon changed the choice.
    const auto other = std::find_if(readings.begin(), readings.end(), [&](const WordCandidate& c) {
        return ToLower(c.text) != ToLower(readings.front().text);
    });
    ASSERT_NE(other, readings.end());
    const std::u16string near = other->text;
    WordLexicon lexicon;
    lexicon.Add(ToLower(near), 0);
    // The settings hold a pointer, so the lexicon must outlive the run that uses them.
    settings.rescoring.userLexicon = &lexicon;
    const auto preferred = RecognizeInkOnline(ink, TrainedModel(), settings, {});
    ASSERT_TRUE(preferred && preferred->words.size() == 1);
    // The case of the winning candidate is left open; the word itself is what the lexicon must
    // bring to the front.
    EXPECT_EQ(ToLower(preferred->words[0].candidates[0].text), ToLower(near));
}

} // namespace
} // namespace engine
