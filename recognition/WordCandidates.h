#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/QuilloraEngine.h"

// The engine's ink range of one word: six int16 in the order first component,
// stroke, point, last component, stroke, point; strokes and points counted from
// 0 in the order they were given.
using InkRange = KxInkRange;
static_assert(sizeof(InkRange) == KX_INK_RANGE_SIZE);

// One candidate text of a word; circled-digit markers are replaced when made.
struct TextCandidate {
    TextCandidate(const char16_t* characters, std::size_t count, double candidateScore);

    std::u16string text;
    double score = 0.0;
};

// One recognised word: its candidates best first and its ink range.
struct WordCandidates {
    static constexpr std::uint32_t kNoHighlight = 0xffffff;

    // A word without candidates over the range (sign-extended, first component
    // kept), not highlighted or underlined.
    static WordCandidates FromInkRange(const InkRange& range);

    // The first candidate whose text equals `text` unit by unit: its index and
    // score. When there is none, index -1 and 0.0.
    double FindCandidate(const std::u16string& text, int& index) const;

    std::vector<TextCandidate> candidates;
    int firstStroke = 0;
    int firstPoint = 0;
    int lastStroke = 0;
    int lastPoint = 0;
    int component = 0;
    std::uint32_t highlightColour = kNoHighlight;  // 24-bit RGB, set by the text-area analysis
    bool underline = false;                        // set by the text-area analysis
};
