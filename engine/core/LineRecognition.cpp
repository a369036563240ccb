/*
 * Turns planned lines into words tied to the ink they came from. For each line RecognizeInk draws
 * the frame, has it read, and hands the words to AssignStrokesToWords, which matches strokes to
 * words by image columns alone, so reading and matching must use the same image. The words gather
 * in plan order, and a line's position in the plan becomes the line number of its ink ranges.
 */
#include "engine/core/LineRecognition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/LinePlan.h"

namespace engine {

namespace {

// Image columns of a word's box.
struct ColumnSpan {
    int first;
    int last;
};

// Tesseract's box of a line's first word sometimes spans the whole line; a
// word ends where the next begins.
std::vector<ColumnSpan> WordColumns(const std::vector<OcrWord>& words)
{
    std::vector<ColumnSpan> spans;
    for (std::size_t w = 0; w < words.size(); ++w) {
        int right = words[w].right;
        // Boxes 0..500 and 120..500 become 0..119 and 120..500. A next word that doesn't start
        // further right can't bound this one, so the box keeps its own right edge.
        if (w + 1 < words.size() && words[w + 1].left > words[w].left) {
            right = std::min(right, words[w + 1].left - 1);
        }
        // Keeps at least one column, even when a box ends before it starts.
        spans.push_back({words[w].left, std::max(right, words[w].left)});
    }
    return spans;
}

// The word whose columns hold most of the stroke's points; when none holds
// any, the word nearest to the stroke's mean column.
std::size_t OwningWord(const InkStrokeData& stroke, const InkImage& image, const std::vector<ColumnSpan>& spans)
{
    std::vector<int> overlap(spans.size(), 0);
    double meanX = 0.0;
    for (const InkPoint& p : stroke) {
        const double x = image.ToImageX(p.x);
        meanX += x;
        for (std::size_t w = 0; w < spans.size(); ++w) {
            if (x >= spans[w].first && x <= spans[w].last) {
                ++overlap[w];
            }
        }
    }
    meanX /= static_cast<double>(stroke.size());
    std::size_t best = 0;
    for (std::size_t w = 1; w < spans.size(); ++w) {
        // On a tie the earlier word keeps the stroke.
        if (overlap[w] > overlap[best]) {
            best = w;
        }
    }
    if (overlap[best] == 0) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t w = 0; w < spans.size(); ++w) {
            // Zero inside the span, else the gap to its closer edge: for 10..20, a mean of 26
            // gives max(-16, 6, 0) = 6.
            const double distance = std::max({spans[w].first - meanX, meanX - spans[w].last, 0.0});
            if (distance < nearest) {
                nearest = distance;
                best = w;
            }
        }
    }
    return best;
}

}  // namespace

std::vector<RecognizedWord> AssignStrokesToWords(const std::vector<InkStrokeData>& strokes,
                                                 const std::vector<int>& lineStrokes, const InkImage& image,
                                                 const std::vector<OcrWord>& words, int line,
                                                 const RescoringContext& rescoring)
{
    // OwningWord needs at least one word to choose from.
    if (words.empty()) {
        return {};
    }
    const std::vector<ColumnSpan> spans = WordColumns(words);
    std::vector<std::vector<int>> owned(words.size());
    for (int index : lineStrokes) {
        owned[OwningWord(strokes[static_cast<std::size_t>(index)], image, spans)].push_back(index);
    }
    std::vector<RecognizedWord> result;
    for (std::size_t w = 0; w < words.size(); ++w) {
        // A word without strokes has no ink to point at, so it is dropped before any rescoring.
        if (owned[w].empty()) {
            continue;
        }
        RecognizedWord word;
        word.candidates = RescoreWord(words[w], rescoring);
        word.ink = InkRangeOf(strokes, owned[w], line);
        result.push_back(std::move(word));
    }
    return result;
}

std::optional<RecognitionResult> RecognizeInk(const std::vector<InkStrokeData>& strokes, LineOcr& ocr,
                                              const LineRecognitionSettings& settings,
                                              const std::function<bool(int, int)>& progress)
{
    const std::vector<PlannedLine> lines = PlanLines(strokes, settings.render);
    const int total = std::max(static_cast<int>(lines.size()), 1);
    if (progress && !progress(0, total)) {
        return std::nullopt;
    }
    RecognitionResult result;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // The plan is const, so the pixels go into a copy that lives for one pass of the loop.
        InkImage image = lines[line].frame;
        DrawStrokes(strokes, lines[line].strokes, settings.render, image);
        const std::vector<OcrWord> words = ocr.ReadLine(image);
        std::vector<RecognizedWord> recognized = AssignStrokesToWords(strokes, lines[line].strokes, image, words,
                                                                      static_cast<int>(line), settings.rescoring);
        for (RecognizedWord& word : recognized) {
            result.words.push_back(std::move(word));
        }
        if (progress && !progress(static_cast<int>(line) + 1, total)) {
            return std::nullopt;
        }
    }
    // Without lines the loop reports nothing; this call takes the progress from 0 of 1 to 1 of 1.
    if (lines.empty() && progress && !progress(1, total)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
