/*
 * Turns pen strokes into words with ranked candidate texts. The strokes are split into lines, and
 * each line passes through the network, a prefix beam search weighed by the character model, and
 * an alignment of the best path to output frames. Spaces in that path cut it into words, each of
 * which is rescored on its own, and finally the strokes are shared out among the words. Two frame
 * scales meet here: features count input frames, while log-probabilities, alignments and word
 * spans count the network's output frames. A line that yields nothing adds no words and does not
 * stop the others.
 */
#include "engine/core/OnlineRecognition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LineLayout.h"
#include "engine/core/OnlineFeatures.h"
#include "engine/core/Utf.h"

namespace engine {

namespace {

// Class 0 is the blank and CharacterOf(1) is U+0020, so letter classes start at 2 and loops over
// them begin at kSpace + 1.
constexpr int kSpace = 1;
constexpr int kFeatures = 6;
constexpr std::size_t kChoicesPerPosition = 4;
// A floor on a letter's share of its frame. Other letters below it are dropped, while the decoded
// one is raised to it, so a word's confidence stays above zero.
constexpr double kMinChoiceProbability = 1e-4;
constexpr double kMinScore = 1e-6;
// The blank and the 95 printable ASCII characters.
constexpr int kMostClasses = 96;

// Both ranges include their last element.
struct WordSpan {
    std::size_t firstLabel = 0, lastLabel = 0;  // labels of the line's best path
    int firstFrame = 0, lastFrame = 0;          // output frames the word owns (gaps split halfway)
};

// One flag per class, all true when no characters are listed. Otherwise the space stays allowed
// whether listed or not, since words are cut at it. 'A' is 65 and 65 - 31 gives class 34; a
// character outside the network's classes, such as U+00E9 (233 - 31 = 202), is ignored.
std::vector<bool> AllowedClasses(int classes, const std::u16string& allowed)
{
    std::vector<bool> result(static_cast<std::size_t>(std::max(classes, 0)), allowed.empty());
    if (classes > kSpace) {
        result[kSpace] = true;
    }
    for (char16_t unit : allowed) {
        const int label = static_cast<int>(unit) - OnlineModel::CharacterOf(0);
        if (label > kSpace && label < classes) {
            result[static_cast<std::size_t>(label)] = true;
        }
    }
    return result;
}

// Cuts the best path at its spaces; leading, trailing and repeated spaces make no empty word.
// Labels and frames must have equal length, as one index serves both.
std::vector<WordSpan> SplitWords(const std::vector<int>& labels, const std::vector<LabelFrames>& frames,
                                 int frameCount)
{
    std::vector<WordSpan> words;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == kSpace) {
            continue;
        }
        if (i == 0 || labels[i - 1] == kSpace || words.empty()) {
            words.push_back({i, i, frames[i].first, frames[i].last});
        }
        words.back().lastLabel = i;
        words.back().lastFrame = frames[i].last;
    }
    // Every frame goes to a word: gaps are split halfway.
    for (std::size_t w = 0; w < words.size(); ++w) {
        // This pass must finish before the next one, because it needs the aligned last frame of
        // the word before. If one word ends at 10 and the next begins at 15, the next now starts
        // at 25 / 2 + 1 = 13, and the following pass ends the first at 12.
        words[w].firstFrame = w == 0 ? 0 : (words[w - 1].lastFrame + words[w].firstFrame) / 2 + 1;
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
        words[w].lastFrame = w + 1 < words.size() ? words[w + 1].firstFrame - 1 : frameCount - 1;
    }
    return words;
}

// The allowed letter classes of a frame by probability, most likely first
// (equal ones by class), and their summed probability.
struct LikelyClasses {
    std::vector<std::pair<double, int>> classes;
    double mass = 0.0;
};

// The blank and the space are left out of the sum, so a letter's share compares it only with other
// allowed letters, even at a frame where the blank is strong.
LikelyClasses LikelyClassesOf(const float* row, int width, const std::vector<bool>& allowed)
{
    LikelyClasses likely;
    for (int k = kSpace + 1; k < width; ++k) {
        if (!allowed[static_cast<std::size_t>(k)]) {
            continue;
        }
        const double p = std::exp(static_cast<double>(row[k]));
        likely.mass += p;
        likely.classes.emplace_back(p, k);
    }
    // Classes were added in rising order, and the stable sort keeps that order among equal
    // probabilities.
    std::stable_sort(likely.classes.begin(), likely.classes.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    return likely;
}

std::string CharacterText(int label)
{
    return Utf16ToUtf8(std::u16string(1, OnlineModel::CharacterOf(label)));
}

// One character's choices at its peak frame: the decoded class first, then
// at most three others likely enough, by probability.
std::vector<CharacterChoice> ChoicesFor(const float* row, const LikelyClasses& likely, int decoded)
{
    std::vector<CharacterChoice> choices;
    const double top = likely.classes.empty() ? 1.0 : likely.classes.front().first;
    // The floor keeps the divisions finite when the letters hold almost no probability. With no
    // allowed letter at all, top is 1.0 and the decoded class ends up clamped to 1.0.
    const double share = std::max(likely.mass, 1e-12);
    // The decoded class leads with the top probability: the character
    // model chose it over the frame's own best.
    choices.push_back({CharacterText(decoded), std::clamp(top / share, kMinChoiceProbability, 1.0)});
    // Shares of 0.6 for a, 0.3 for b and 0.1 for c with b decoded give b 0.6, a 0.3 and c 0.1: the
    // first two trade places and the rest keep their own.
    for (const auto& [p, k] : likely.classes) {
        if (choices.size() >= kChoicesPerPosition) {
            break;
        }
        if (k == decoded) {
            continue;
        }
        // The frame's best gives the decoded class its probability in turn.
        const double own = k == likely.classes.front().second ? std::exp(static_cast<double>(row[decoded])) / share
                                                              : p / share;
        // Skips instead of stopping, because the frame's best comes first yet carries the decoded
        // class's probability, which may be lower than those of the letters after it.
        if (own < kMinChoiceProbability) {
            continue;
        }
        choices.push_back({CharacterText(k), std::min(own, 1.0)});
    }
    // The traded value can leave the frame's best out of order, so the others are sorted again.
    // The decoded class stays out of the sort, since callers read it from the front.
    std::stable_sort(choices.begin() + 1, choices.end(),
                     [](const CharacterChoice& a, const CharacterChoice& b) { return a.probability > b.probability; });
    return choices;
}

// The word as the rescoring takes it: the decoded text, and per character the
// classes the network found likely at the character's peak frame, the decoded
// one first.
OcrWord WordForRescoring(const FrameMatrix& logProbabilities, const std::vector<int>& labels,
                         const std::vector<LabelFrames>& frames, const WordSpan& span,
                         const std::vector<bool>& allowed)
{
    OcrWord word{};
    // The horizontal extent is given in output frames, not in ink coordinates.
    word.left = span.firstFrame;
    word.right = span.lastFrame;
    std::u16string text;
    double confidence = 1.0;
    for (std::size_t i = span.firstLabel; i <= span.lastLabel; ++i) {
        const float* row = logProbabilities.Row(frames[i].peak);
        const int decoded = labels[i];
        std::vector<CharacterChoice> choices =
            ChoicesFor(row, LikelyClassesOf(row, logProbabilities.width, allowed), decoded);
        // A word is only as sure as its weakest character. The value is read before choices is
        // moved away below.
        confidence = std::min(confidence, choices.front().probability);
        text += OnlineModel::CharacterOf(decoded);
        word.choices.push_back(std::move(choices));
    }
    word.utf8 = Utf16ToUtf8(text);
    word.confidence = confidence;
    return word;
}

// Each stroke goes to the word owning most of its frames; strokes whose
// frames were cut by the frame cap go to the last word.
std::vector<RecognizedWord> AssignStrokes(const std::vector<InkStrokeData>& strokes,
                                          const std::vector<int>& lineStrokes, const LineFrames& frames,
                                          const OnlineNetwork& network, const std::vector<WordSpan>& spans,
                                          std::vector<std::vector<WordCandidate>> candidates, int line)
{
    // Indexed like spans, and candidates must have one list per span in the same order.
    std::vector<std::vector<int>> owned(spans.size());
    if (spans.empty()) {
        return {};
    }
    const int outputFrames = network.OutputFrames(frames.features.frames);
    std::size_t next = 0;  // frames are in stroke order
    for (int index : lineStrokes) {
        // An empty stroke has no frames to count and would otherwise fall to the last word.
        if (strokes[static_cast<std::size_t>(index)].empty()) {
            continue;
        }
        std::vector<int> count(spans.size(), 0);
        // The cursor runs on from stroke to stroke, so this relies on lineStrokes having the same
        // order as the frames' origins.
        while (next < frames.origins.size() && frames.origins[next].stroke == index) {
            // Scales the input frame to the output frames, with a 64-bit product against overflow.
            // With 100 input and 50 output frames, input frame 99 gives 99 * 50 / 100 = 49, the
            // last one.
            const int t = std::min(static_cast<int>((static_cast<std::int64_t>(next) * outputFrames) /
                                                    std::max(frames.features.frames, 1)),
                                   outputFrames - 1);
            for (std::size_t w = 0; w < spans.size(); ++w) {
                if (t >= spans[w].firstFrame && t <= spans[w].lastFrame) {
                    ++count[w];
                    break;
                }
            }
            ++next;
        }
        // On a tie the first maximum wins, so the stroke goes to the earlier word.
        const auto best = std::max_element(count.begin(), count.end());
        const std::size_t word = *best > 0 ? static_cast<std::size_t>(best - count.begin()) : spans.size() - 1;
        owned[word].push_back(index);
    }
    std::vector<RecognizedWord> result;
    for (std::size_t w = 0; w < spans.size(); ++w) {
        // A stroke is never shared, so one drawn through two words can leave the other without
        // ink; such a word is dropped along with its candidates.
        if (owned[w].empty()) {
            continue;
        }
        RecognizedWord word;
        word.candidates = std::move(candidates[w]);
        word.ink = InkRangeOf(strokes, owned[w], line);
        result.push_back(std::move(word));
    }
    return result;
}

// The word lists' case variants may bring back what the style excludes; the
// candidates left are scored against the best of them, and the decoded text
// stands in when none is left.
void KeepAllowedCandidates(const std::u16string& allowed, const OcrWord& word, std::vector<WordCandidate>& found)
{
    // One character outside the list removes the whole candidate.
    std::erase_if(found, [&](const WordCandidate& c) {
        return std::any_of(c.text.begin(), c.text.end(),
                           [&](char16_t unit) { return allowed.find(unit) == std::u16string::npos; });
    });
    if (found.empty()) {
        found.push_back({Utf8ToUtf16(word.utf8), 1.0});
        return;
    }
    // Scores of 0.8 and 0.2 become 1.0 and 0.25. The first candidate left serves as the measure,
    // so this relies on found being ordered best first.
    const double top = found.front().score;
    for (WordCandidate& c : found) {
        c.score = std::clamp(c.score / top, kMinScore, 1.0);
    }
}

// Runs one line from strokes to words. No frames, an empty best path or a failed alignment gives
// an empty result.
std::vector<RecognizedWord> RecognizeLine(const std::vector<InkStrokeData>& strokes,
                                          const std::vector<int>& lineStrokes, const OnlineModel& model,
                                          const OnlineRecognitionSettings& settings,
                                          const std::vector<bool>& allowed, int line)
{
    const LineFrames frames = ComputeLineFrames(strokes, lineStrokes);
    if (frames.features.frames == 0) {
        return {};
    }
    const FrameMatrix logProbabilities = model.network.Forward(frames.features);
    const std::vector<CtcPath> paths =
        PrefixBeamSearch(logProbabilities, &model.characters, allowed, settings.beam);
    if (paths.empty() || paths.front().labels.empty()) {
        return {};
    }
    const std::vector<int>& labels = paths.front().labels;
    const std::vector<LabelFrames> labelFrames = AlignPath(logProbabilities, labels);
    // The steps below index labelFrames by label position, so a partial alignment cannot be used.
    if (labelFrames.size() != labels.size()) {
        return {};
    }
    const std::vector<WordSpan> spans = SplitWords(labels, labelFrames, logProbabilities.frames);
    std::vector<std::vector<WordCandidate>> candidates;
    for (const WordSpan& span : spans) {
        const OcrWord word = WordForRescoring(logProbabilities, labels, labelFrames, span, allowed);
        std::vector<WordCandidate> found = RescoreWord(word, settings.rescoring);
        // An empty list means no limit, whereas the filter would take it as forbidding every
        // character.
        if (!settings.allowed.empty()) {
            KeepAllowedCandidates(settings.allowed, word, found);
        }
        candidates.push_back(std::move(found));
    }
    return AssignStrokes(strokes, lineStrokes, frames, model.network, spans, std::move(candidates), line);
}

}  // namespace

std::optional<OnlineModel> OnlineModel::Parse(std::string_view network, std::string_view characters)
{
    std::optional<OnlineNetwork> parsedNetwork = OnlineNetwork::Parse(network);
    std::optional<CharacterModel> parsedCharacters = CharacterModel::Parse(characters);
    // The class limits guarantee at least the blank and the space, and keep the highest class at
    // 95, which is 31 + 95 = 126, the last printable ASCII character.
    if (!parsedNetwork || !parsedCharacters || parsedNetwork->Features() != kFeatures ||
        parsedNetwork->Classes() < 2 || parsedNetwork->Classes() > kMostClasses) {
        return std::nullopt;
    }
    return OnlineModel{std::move(*parsedNetwork), std::move(*parsedCharacters)};
}

// Words come out line by line, and within a line in path order. When progress returns false, words
// already found are discarded too.
std::optional<RecognitionResult> RecognizeInkOnline(const std::vector<InkStrokeData>& strokes,
                                                    const OnlineModel& model,
                                                    const OnlineRecognitionSettings& settings,
                                                    const std::function<bool(int, int)>& progress)
{
    const std::vector<std::vector<int>> lines = SplitLinesByPenOrder(strokes);
    // At least one step is reported even without lines, so empty input gives progress(0, 1) and
    // then progress(1, 1).
    const int total = std::max(static_cast<int>(lines.size()), 1);
    if (progress && !progress(0, total)) {
        return std::nullopt;
    }
    const std::vector<bool> allowed = AllowedClasses(model.network.Classes(), settings.allowed);
    RecognitionResult result;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (RecognizedWord& word :
             RecognizeLine(strokes, lines[line], model, settings, allowed, static_cast<int>(line))) {
            result.words.push_back(std::move(word));
        }
        if (progress && !progress(static_cast<int>(line) + 1, total)) {
            return std::nullopt;
        }
    }
    // The loop reports nothing when there are no lines, so completion is reported here.
    if (lines.empty() && progress && !progress(1, total)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
