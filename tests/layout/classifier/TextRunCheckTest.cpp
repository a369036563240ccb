#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ink/SegmentedInk.h"
#include "layout/classifier/TextRunCheck.h"
#include "testing/ink/SyntheticHandwriting.h"

namespace {

SegmentedInk InkOf(const std::vector<StrokePath>& paths)
{
    SegmentedInk ink(2100, 2970);
    for (const StrokePath& path : paths) {
        InkStroke stroke;
        stroke.path = path;
        ink.AddStroke(stroke, -1);
    }
    return ink;
}

// Straight pieces along the outline of a 400 x 300 rectangle, corner to corner,
// cut into the given number of strokes of equal point counts.
std::vector<StrokePath> RectangleInPieces(int pieces)
{
    const StrokePath outline = synthetic::BoxStroke(100, 100, 400, 300);
    std::vector<StrokePath> strokes;
    const std::size_t count = outline.points.size();
    for (int piece = 0; piece < pieces; ++piece) {
        // Neighbouring pieces share their end point, as a pen lifted and set down again.
        const std::size_t from = count * static_cast<std::size_t>(piece) / static_cast<std::size_t>(pieces);
        const std::size_t to = count * static_cast<std::size_t>(piece + 1) / static_cast<std::size_t>(pieces);
        strokes.push_back(StrokePath{{outline.points.begin() + static_cast<std::ptrdiff_t>(from),
                                      outline.points.begin() + static_cast<std::ptrdiff_t>(std::min(to + 1, count))}});
    }
    return strokes;
}

TEST(TextRunCheck, Cases)
{
    const std::vector<StrokePath> word = synthetic::WriteHandwriting({.wordsPerLine = 3}).strokes;
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        int first;
        int last;
        int writingSize;
        bool text;
    };
    const Case cases[] = {
        {"handwriting", word, 0, 2, 13, true},
        {"lower than the writing size", word, 0, 2, 60, false},
        {"shorter than 4.47 writing sizes", {word[0]}, 0, 0, 50, false},
        {"a rectangle in 8 strokes is a shape", RectangleInPieces(8), 0, 7, 13, false},
        {"in 9 strokes it is taken without recognition", RectangleInPieces(9), 0, 8, 13, true},
        {"a run out of range", word, 2, 3, 13, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTextRun(c.first, c.last, InkOf(c.strokes), c.writingSize), c.text) << c.name;
    }
}

// A rectangle in three strokes: each stroke alone and every two of them are
// free drawings, all three a shape. A run of one or two of them is part of the
// shape once the strokes just before or just after complete it.
TEST(TextRunCheck, ARunThatCompletesAShapeWithItsNeighbours)
{
    const std::vector<StrokePath> rectangle = RectangleInPieces(3);
    const StrokePath word = synthetic::WriteHandwriting({.wordsPerLine = 1, .top = 600}).strokes[0];
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        int first;
        int last;
        bool text;
    };
    const Case cases[] = {
        {"two strokes after the one before", rectangle, 1, 2, false},
        {"two strokes after a word", {word, rectangle[1], rectangle[2]}, 1, 2, true},
        {"one stroke after the two before", rectangle, 2, 2, false},
        {"two strokes before the one after", rectangle, 0, 1, false},
        {"one stroke before the two after", rectangle, 0, 0, false},
        {"two strokes before a word", {rectangle[0], rectangle[1], word}, 0, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTextRun(c.first, c.last, InkOf(c.strokes), 13), c.text) << c.name;
    }
}

}  // namespace
