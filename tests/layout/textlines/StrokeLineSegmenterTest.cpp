#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "layout/textlines/StrokeLineSegmenter.h"
#include "testing/ink/SyntheticHandwriting.h"
#include "testing/ink/UnipenSamples.h"

namespace {

// The page recognition's settings; the text-area analysis differs only in cost per line.
constexpr int kMaxStrokes = 200;
constexpr double kMaxHeight = 10.0;
constexpr double kCostPerLine = 3.0;

struct Segmentation {
    double writingSize = 0.0;
    int breakCount = 0;
    std::vector<int> lineEnds;
};

Segmentation Segment(const std::vector<StrokePath>& strokes, double costPerLine = kCostPerLine)
{
    StrokeLineSegmenter segmenter(kMaxStrokes, kMaxHeight, costPerLine);
    for (const StrokePath& stroke : strokes) {
        segmenter.BeginStroke();
        FeedToLineSegmenter(stroke, segmenter);
        segmenter.EndStroke();
    }
    Segmentation result;
    result.writingSize = segmenter.Segment();
    result.breakCount = segmenter.BreakCount();
    for (int k = 0; !strokes.empty() && k <= result.breakCount; ++k) {
        EXPECT_EQ(segmenter.LineBegin(k), k == 0 ? 0 : result.lineEnds.back()) << "line " << k;
        result.lineEnds.push_back(segmenter.LineEnd(k));
    }
    return result;
}

// A stroke from (x, top) down to the bottom and back up: a V of the given depth and rise.
StrokePath Vee(std::int32_t x, std::int32_t top, std::int32_t depth, std::int32_t rise)
{
    return StrokePath{{{x, top}, {x + 5, top + depth}, {x + 10, top + depth - rise}}};
}

TEST(StrokeLineSegmenterSynthetic, FindsTheLineBreaksAndTheWritingSize)
{
    struct Case {
        int lines;
        int wordsPerLine;
        std::int32_t writingSize;
        bool dotted;
        unsigned seed;
    };
    const Case cases[] = {
        {1, 4, 40, false, 1}, {2, 4, 40, false, 2}, {5, 4, 40, false, 3},
        {5, 6, 25, false, 4}, {5, 3, 80, false, 5}, {2, 5, 40, true, 6},
        {5, 4, 30, true, 7},
    };
    for (const Case& c : cases) {
        synthetic::HandwritingLayout layout;
        layout.lineCount = c.lines;
        layout.wordsPerLine = c.wordsPerLine;
        layout.writingSize = c.writingSize;
        layout.dotted = c.dotted;
        layout.seed = c.seed;
        const synthetic::Handwriting ink = synthetic::WriteHandwriting(layout);

        const Segmentation result = Segment(ink.strokes);
        EXPECT_EQ(result.lineEnds, ink.lineEnds) << c.lines << " lines, seed " << c.seed;
        // Every turning distance is a hump height, drawn from [size, 1.1 x size];
        // the 96th percentile lies in that range, whatever the draw.
        EXPECT_GE(result.writingSize, c.writingSize) << "seed " << c.seed;
        EXPECT_LE(result.writingSize, c.writingSize * (1.0 + layout.heightJitter)) << "seed " << c.seed;
    }
}

TEST(StrokeLineSegmenterSamples, SeparatesRealHandwrittenLinesStackedOnAPage)
{
    const auto files = unipen::LineFiles();
    ASSERT_GE(files.size(), 5u) << "samples missing in " << unipen::SamplesDir();
    // Every sample in pages of five, one below the other, each starting one sample
    // height below the previous one's bottom, as on ruled paper. Some samples hold
    // several lines and a page mixes tablets of different resolutions, so the
    // segmenter may find more breaks than the sample boundaries, but never fewer;
    // the first page (one writer, one line per sample) splits exactly.
    for (std::size_t first = 0; first + 5 <= files.size(); first += 5) {
        std::vector<StrokePath> page;
        std::vector<int> expectedEnds;
        std::int32_t top = 0;
        for (std::size_t i = first; i < first + 5; ++i) {
            std::vector<StrokePath> strokes = unipen::ReadStrokes(files[i]);
            ASSERT_FALSE(strokes.empty()) << files[i];
            IntRect box;
            for (const StrokePath& stroke : strokes) {
                const IntRect strokeBox = stroke.BoundingBox();
                box.Include(strokeBox.left, strokeBox.top);
                box.Include(strokeBox.right, strokeBox.bottom);
            }
            for (StrokePath& stroke : strokes) {
                stroke.Translate(0, top - box.top);
                page.push_back(std::move(stroke));
            }
            expectedEnds.push_back(static_cast<int>(page.size()));
            top += 2 * (box.bottom - box.top);
        }
        const std::vector<int> found = Segment(page).lineEnds;
        for (const int end : expectedEnds) {
            EXPECT_TRUE(std::find(found.begin(), found.end(), end) != found.end())
                << "break before stroke " << end << " missed, page from " << files[first];
        }
        if (first == 0) {
            EXPECT_EQ(found, expectedEnds);
        }
    }
}

TEST(StrokeLineSegmenterWritingSize, IsThe96thPercentileOfTheVerticalTurningDistances)
{
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        double expected;
    };
    const Case cases[] = {
        {"no strokes", {}, 60.0},
        {"flat strokes do not turn", {StrokePath{{{0, 5}, {10, 5}, {30, 5}}}, StrokePath{{{40, 7}}}}, 60.0},
        {"a V records its depth at the bottom", {Vee(0, 0, 50, 30)}, 50.0},
        {"a V records its rise at the stroke's end", {Vee(0, 0, 30, 50)}, 50.0},
        {"a plateau at the bottom is still one turn",
         {StrokePath{{{0, 0}, {1, 40}, {2, 40}, {3, 40}, {4, 10}, {5, 10}}}}, 40.0},
        // 25 strokes with distances 10 and one with 90: index 26 x 96 / 100 = 24 of the
        // 26 sorted distances is still 10, so one tall stroke does not set the size.
        {"one outlier is ignored",
         [] {
             std::vector<StrokePath> strokes(25, StrokePath{{{0, 0}, {5, 10}}});
             strokes.push_back(StrokePath{{{0, 0}, {5, 90}}});
             return strokes;
         }(),
         10.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Segment(c.strokes).writingSize, c.expected) << c.name;
    }
}

TEST(StrokeLineSegmenterLines, SplitsAndJoinsByTheirCosts)
{
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        double costPerLine;
        std::vector<int> expectedEnds;
    };
    // Vs 20 deep and wide 10: the writing size is 20.
    const Case cases[] = {
        {"no strokes: no line", {}, kCostPerLine, {}},
        {"side by side: one line", {Vee(0, 0, 20, 20), Vee(15, 0, 20, 20), Vee(30, 0, 20, 20)}, kCostPerLine, {3}},
        // [0, 20] and [80, 100]: 59 free rows, about 3 writing sizes, would cost 44 in one line.
        {"three writing sizes apart: two lines", {Vee(0, 0, 20, 20), Vee(0, 80, 20, 20)}, kCostPerLine, {1, 2}},
        {"three writing sizes apart, cheap lines: two lines", {Vee(0, 0, 20, 20), Vee(0, 80, 20, 20)}, 1.0, {1, 2}},
                // One line pays 44 for the gap and about 113 for its spread of y.
        {"three writing sizes apart, very dear lines: one line", {Vee(0, 0, 20, 20), Vee(0, 80, 20, 20)}, 200.0, {2}},
        // A gap of 300 units (15 writing sizes) costs 6, more than a new line
        // (3 plus the second line's shape cost, about 1.2).
        {"far to the right: two lines", {Vee(0, 0, 20, 20), Vee(310, 0, 20, 20)}, kCostPerLine, {1, 2}},
        {"a little to the right: one line", {Vee(0, 0, 20, 20), Vee(110, 0, 20, 20)}, kCostPerLine, {2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Segment(c.strokes, c.costPerLine).lineEnds, c.expectedEnds) << c.name;
    }
}

TEST(StrokeLineSegmenterLines, EqualCostsKeepTheShorterLine)
{
    // Two dots on one spot: each line costs costPerLine + 28 x 0.04 whatever it
    // holds, so with costPerLine = -28 x 0.04 one line and two lines both cost 0.
    const double tie = -(28.0 * 0.04);
    const std::vector<StrokePath> dots(2, StrokePath{{{0, 0}}});
    EXPECT_EQ(Segment(dots, tie).lineEnds, (std::vector<int>{1, 2}));
    EXPECT_EQ(Segment(dots, tie + 1e-9).lineEnds, (std::vector<int>{2}));
}

TEST(StrokeLineSegmenterLines, CutsALineAt202StrokesAndTenWritingSizes)
{
    // Lines so dear that only the limits make more than one.
    const double dear = 1e9;
    const std::vector<StrokePath> dots404(404, StrokePath{{{0, 0}, {5, 20}}});
    EXPECT_EQ(Segment(dots404, dear).lineEnds, (std::vector<int>{202, 404}));
    const std::vector<StrokePath> dots405(405, StrokePath{{{0, 0}, {5, 20}}});
    EXPECT_EQ(Segment(dots405, dear).breakCount, 2);

    // Vs 20 deep, each one lower than the last by its own depth: ten span 200 =
    // 10 writing sizes, an eleventh would exceed it.
    std::vector<StrokePath> staircase;
    for (int i = 0; i < 20; ++i) {
        staircase.push_back(Vee(15 * i, 20 * i, 20, 20));
    }
    EXPECT_EQ(Segment(staircase, dear).lineEnds, (std::vector<int>{10, 20}));
}

TEST(StrokeLineSegmenterLines, KeepsTheCallersStrokeIndicesForEmptyStrokes)
{
    // An empty stroke between two lines and one inside a line: both are kept and
    // join a line, so the indices still match the strokes fed.
    const std::vector<StrokePath> strokes = {Vee(0, 0, 20, 20), StrokePath{}, Vee(15, 0, 20, 20),
                                             Vee(0, 80, 20, 20), StrokePath{}};
    const Segmentation result = Segment(strokes);
    EXPECT_EQ(result.writingSize, 20.0);
    EXPECT_EQ(result.lineEnds, (std::vector<int>{3, 5}));

    const Segmentation onlyEmpty = Segment(std::vector<StrokePath>(3));
    EXPECT_EQ(onlyEmpty.writingSize, 60.0);
    EXPECT_EQ(onlyEmpty.lineEnds, (std::vector<int>{3}));
}

TEST(StrokeLineSegmenterLines, WildCoordinatesGiveAFiniteSizeAndValidLines)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<StrokePath> strokes = {
        StrokePath{{{kMin, kMin}, {kMax, kMax}, {kMin, kMin}}},
        StrokePath{{{0, kMin}}},
        Vee(0, 0, 20, 20),
        StrokePath{{{kMax, kMax}, {kMax, kMin}}},
    };
    const Segmentation result = Segment(strokes);
    EXPECT_EQ(result.writingSize, static_cast<double>(kMax)) << "the full int range saturates";
    ASSERT_FALSE(result.lineEnds.empty());
    EXPECT_EQ(result.lineEnds.back(), 4);
    for (std::size_t k = 1; k < result.lineEnds.size(); ++k) {
        EXPECT_LT(result.lineEnds[k - 1], result.lineEnds[k]);
    }
}

TEST(StrokeLineSegmenterQueries, AnswerWithinTheSegmentedStrokes)
{
    StrokeLineSegmenter segmenter(kMaxStrokes, kMaxHeight, kCostPerLine);
    EXPECT_EQ(segmenter.BreakCount(), 0) << "before any Segment";
    EXPECT_EQ(segmenter.LineEnd(0), 0);

    for (const StrokePath& stroke : {Vee(0, 0, 20, 20), Vee(0, 80, 20, 20)}) {
        segmenter.BeginStroke();
        FeedToLineSegmenter(stroke, segmenter);
        segmenter.EndStroke();
    }
    segmenter.Segment();
    struct Case {
        int line;
        int begin;
        int end;
    };
    const Case cases[] = {{-1, 0, 0}, {0, 0, 1}, {1, 1, 2}, {2, 2, 2}, {1000, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(segmenter.LineBegin(c.line), c.begin) << "line " << c.line;
        EXPECT_EQ(segmenter.LineEnd(c.line), c.end) << "line " << c.line;
    }
}

}  // namespace
