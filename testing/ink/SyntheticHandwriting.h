#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "ink/StrokeList.h"
#include "ink/StrokePath.h"

// Handwriting generated with known answers, for the text-line tools' tests and
// benchmarks.
//
// Every word is one cursive stroke of humps (like "mnmn"): each hump rises from
// the baseline to its own height and falls back, so every vertical turning
// distance of the ink is exactly one of the hump heights, which are drawn
// uniformly from [writingSize, writingSize * (1 + heightJitter)].
namespace synthetic {

struct HandwritingLayout {
    int lineCount = 1;
    int wordsPerLine = 4;
    std::int32_t writingSize = 40;
    double heightJitter = 0.1;
    // Baseline to baseline, in writing sizes.
    double lineSpacing = 2.5;
    // Put a dot above the last hump of every second word, as over an "i".
    bool dotted = false;
    std::int32_t left = 100;
    std::int32_t top = 100;
    unsigned seed = 1;
};

struct Handwriting {
    std::vector<StrokePath> strokes;
    // Exclusive end of every line's strokes.
    std::vector<int> lineEnds;
};

inline StrokePath HumpStroke(std::int32_t x, std::int32_t baseline, const std::vector<std::int32_t>& heights,
                             std::int32_t humpWidth)
{
    // Eight steps per hump with the top exactly at step four, so the peaks are sampled.
    constexpr int kSteps = 8;
    StrokePath path;
    path.points.push_back({x, baseline});
    for (const std::int32_t height : heights) {
        for (int step = 1; step <= kSteps; ++step) {
            const double t = static_cast<double>(step) / kSteps;
            const double lift = step == kSteps ? 0.0 : std::sin(std::numbers::pi * t) * height;
            path.points.push_back(
                {x + static_cast<std::int32_t>(std::lround(t * humpWidth)), baseline - static_cast<std::int32_t>(std::lround(lift))});
        }
        x += humpWidth;
    }
    return path;
}

inline Handwriting WriteHandwriting(const HandwritingLayout& layout)
{
    std::mt19937 random(layout.seed);
    const double size = layout.writingSize;
    std::uniform_real_distribution<double> heightFactor(1.0, 1.0 + layout.heightJitter);
    std::uniform_int_distribution<int> humpCount(2, 5);
    std::uniform_real_distribution<double> wordGap(0.7, 1.0);
    const auto humpWidth = static_cast<std::int32_t>(std::lround(size * 0.6));

    Handwriting out;
    for (int line = 0; line < layout.lineCount; ++line) {
        const auto baseline = layout.top + static_cast<std::int32_t>(std::lround((line + 1) * layout.lineSpacing * size));
        std::int32_t x = layout.left;
        for (int word = 0; word < layout.wordsPerLine; ++word) {
            std::vector<std::int32_t> heights(static_cast<std::size_t>(humpCount(random)));
            for (std::int32_t& height : heights) {
                height = static_cast<std::int32_t>(std::floor(size * heightFactor(random)));
            }
            out.strokes.push_back(HumpStroke(x, baseline, heights, humpWidth));
            const std::int32_t wordRight = x + humpWidth * static_cast<std::int32_t>(heights.size());
            if (layout.dotted && word % 2 == 1) {
                const std::int32_t dotX = wordRight - humpWidth / 2;
                const std::int32_t dotY = baseline - static_cast<std::int32_t>(std::lround(size * 1.4));
                out.strokes.push_back(StrokePath{{{dotX, dotY}, {dotX + 1, dotY}}});
            }
            x = wordRight + static_cast<std::int32_t>(std::lround(size * wordGap(random)));
        }
        out.lineEnds.push_back(static_cast<int>(out.strokes.size()));
    }
    return out;
}

// A closed rectangle drawn as one stroke, corner to corner, 8 points a side.
inline StrokePath BoxStroke(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    const Point corners[] = {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
    StrokePath path;
    for (int side = 0; side < 4; ++side) {
        const Point& from = corners[side];
        const Point& to = corners[(side + 1) % 4];
        for (int step = 0; step < 8; ++step) {
            path.points.push_back({from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8});
        }
    }
    path.points.push_back(corners[0]);
    return path;
}

// The layout of the block-th block of a synthetic page: five dotted lines of
// five words, blocks 700 units apart.
inline HandwritingLayout PageBlockLayout(int block)
{
    HandwritingLayout layout;
    layout.lineCount = 5;
    layout.wordsPerLine = 5;
    layout.dotted = true;
    layout.top = 100 + block * 700;
    layout.seed = static_cast<unsigned>(block + 1);
    return layout;
}

// The paths as strokes of the default pen.
inline StrokeList StrokeListOf(const std::vector<StrokePath>& paths)
{
    StrokeList list;
    for (const StrokePath& path : paths) {
        InkStroke stroke;
        stroke.path = path;
        list.strokes.push_back(stroke);
    }
    return list;
}

}  // namespace synthetic
