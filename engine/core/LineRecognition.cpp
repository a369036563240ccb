#include "engine/core/LineRecognition.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/LinePlan.h"

namespace engine {

std::vector<RecognizedWord> AssignStrokesToWords(const std::vector<InkStrokeData>& strokes,
                                                 const std::vector<int>& lineStrokes, const InkImage& image,
                                                 const std::vector<OcrWord>& words, int line,
                                                 const RescoringContext& rescoring)
{
    std::vector<std::vector<int>> owned(words.size());
    if (words.empty()) {
        return {};
    }
    // Tesseract's box of a line's first word sometimes spans the whole line;
    // a word ends where the next begins.
    std::vector<std::pair<int, int>> spans;
    for (std::size_t w = 0; w < words.size(); ++w) {
        int right = words[w].right;
        if (w + 1 < words.size() && words[w + 1].left > words[w].left) {
            right = std::min(right, words[w + 1].left - 1);
        }
        spans.emplace_back(words[w].left, std::max(right, words[w].left));
    }
    for (int index : lineStrokes) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        std::vector<int> overlap(words.size(), 0);
        double meanX = 0.0;
        for (const InkPoint& p : stroke) {
            const double x = image.ToImageX(p.x);
            meanX += x;
            for (std::size_t w = 0; w < words.size(); ++w) {
                if (x >= spans[w].first && x <= spans[w].second) {
                    ++overlap[w];
                }
            }
        }
        meanX /= static_cast<double>(stroke.size());
        std::size_t best = 0;
        for (std::size_t w = 1; w < words.size(); ++w) {
            if (overlap[w] > overlap[best]) {
                best = w;
            }
        }
        if (overlap[best] == 0) {
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t w = 0; w < words.size(); ++w) {
                const double distance = std::max({spans[w].first - meanX, meanX - spans[w].second, 0.0});
                if (distance < nearest) {
                    nearest = distance;
                    best = w;
                }
            }
        }
        owned[best].push_back(index);
    }
    std::vector<RecognizedWord> result;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (owned[w].empty()) {
            continue;
        }
        const auto [first, last] = std::minmax_element(owned[w].begin(), owned[w].end());
        RecognizedWord word;
        word.candidates = RescoreWord(words[w], rescoring);
        word.ink.line = line;
        word.ink.firstStroke = *first;
        word.ink.firstPoint = 0;
        word.ink.lastStroke = *last;
        word.ink.lastPoint = static_cast<int>(strokes[static_cast<std::size_t>(*last)].size()) - 1;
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
    if (lines.empty() && progress && !progress(1, total)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
