#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ink/StrokeList.h"
#include "recognition/TextAreaAnalyzer.h"

// Hand-built ink and lines for the text-area analysis and formatted-text tests.
namespace text_area_pages {

constexpr std::int32_t kXHeight = 40;

// One stroke zigzagging between the base line and an x-height above it, from
// left to right in steps of 20 (so every turning distance is kXHeight).
inline InkStroke WordStroke(std::int32_t left, std::int32_t right, std::int32_t base, PenStyle pen = PenStyle{})
{
    InkStroke stroke(pen);
    bool up = false;
    for (std::int32_t x = left; x < right; x += 20) {
        stroke.path.points.push_back({x, up ? base - kXHeight : base});
        up = !up;
    }
    stroke.path.points.push_back({right, up ? base - kXHeight : base});
    return stroke;
}

inline InkStroke StrokeThrough(std::vector<Point> points, PenStyle pen = PenStyle{})
{
    InkStroke stroke(pen);
    stroke.path.points = std::move(points);
    return stroke;
}

// A word of a hand-built line: its candidates, best first, and its ink from
// left to right on the line's base (none when left > right, as a separator).
struct WordSpec {
    std::vector<std::pair<std::u16string, double>> candidates;
    std::int32_t left = 1;
    std::int32_t right = 0;
    PenStyle pen = PenStyle{};
};

inline WordSpec Word(std::u16string text, std::int32_t left, std::int32_t right, double score = 0.9)
{
    return WordSpec{{{std::move(text), score}}, left, right, PenStyle{}};
}

inline WordSpec Space() { return WordSpec{{{u" ", 1.0}}, 1, 0, PenStyle{}}; }

struct LineSpec {
    std::int32_t base = 0;
    std::vector<WordSpec> words;
};

// Puts the lines into the analyser as recognition would leave them: one
// stroke per inked word, top to bottom, with the line height given.
inline void BuildLines(TextAreaAnalyzer& analyzer, const std::vector<LineSpec>& lines, double lineHeight)
{
    StrokeList page;
    for (const LineSpec& line : lines) {
        for (const WordSpec& word : line.words) {
            if (word.left <= word.right) {
                page.strokes.push_back(WordStroke(word.left, word.right, line.base, word.pen));
            }
        }
    }
    analyzer.SetStrokes(page);
    analyzer.SetLineHeight(lineHeight);
    int pageStroke = 0;
    for (const LineSpec& lineSpec : lines) {
        TextLine line(analyzer);
        for (const WordSpec& spec : lineSpec.words) {
            WordCandidates word;
            const int local = static_cast<int>(line.strokeCopy.Count());
            if (spec.left <= spec.right) {
                line.AddStroke(pageStroke);
                line.strokeCopy.strokes.push_back(analyzer.Strokes().strokes[static_cast<std::size_t>(pageStroke)]);
                ++pageStroke;
                word.firstStroke = local;
                word.lastStroke = local;
                word.lastPoint = static_cast<int>(line.strokeCopy.strokes.back().Points().size()) - 1;
            } else {
                word.firstStroke = local;
                word.lastStroke = local - 1;
            }
            for (const auto& [text, score] : spec.candidates) {
                word.candidates.emplace_back(text.data(), text.size(), score);
            }
            line.words.push_back(std::move(word));
        }
        line.MeasureFirstWord();
        analyzer.Lines().push_back(std::move(line));
    }
}

}  // namespace text_area_pages
