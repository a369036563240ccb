/*
 * Checks how TextLineGrouper cuts a stroke list into lines of consecutive strokes, and what cost
 * it gives a candidate line. Synthetic handwriting comes with its own line ends as the expected
 * answer, while hand-placed strokes have round coordinates so that costs can be worked out on
 * paper. The grouping tests call Run with the stroke count before they read LineEnd or
 * ExclusiveLineEnds. The cost tests read LineCostOf and Strokes straight after construction, which
 * needs no Run. The last tests cover limits on a line and degenerate input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/textlines/StrokeLineSegmenter.h"
#include "layout/textlines/TextLineGrouper.h"
#include "testing/ink/SyntheticHandwriting.h"

namespace {


// Two points make exactly one segment, so the length is toX - fromX, the figure the cost tests
// multiply by.
StrokePath Horizontal(std::int32_t fromX, std::int32_t toX, std::int32_t y)
{
    return StrokePath{{{fromX, y}, {toX, y}}};
}

// Run gets the full stroke count and must come before the ends are read.
std::vector<int> GroupedEnds(const StrokeList& strokes, int writingSize)
{
    TextLineGrouper grouper(strokes, writingSize);
    grouper.Run(static_cast<int>(strokes.Count()));
    return grouper.ExclusiveLineEnds();
}

synthetic::Handwriting Write(int lines, int words, std::int32_t size, bool dotted, unsigned seed)
{
    synthetic::HandwritingLayout layout;
    layout.lineCount = lines;
    layout.wordsPerLine = words;
    layout.writingSize = size;
    layout.dotted = dotted;
    layout.seed = seed;
    return synthetic::WriteHandwriting(layout);
}

TEST(TextLineGrouperSynthetic, FindsTheLinesOfHandwriting)
{
    struct Case {
        int lines;
        int words;
        std::int32_t size;
        bool dotted;
        unsigned seed;
    };
    const Case cases[] = {
        {1, 4, 40, false, 1}, {2, 4, 40, false, 2}, {5, 4, 40, false, 3}, {5, 6, 25, false, 4},
        {2, 5, 40, true, 6},  {5, 4, 30, true, 7},
    };
    for (const Case& c : cases) {
        const synthetic::Handwriting ink = Write(c.lines, c.words, c.size, c.dotted, c.seed);
        const StrokeList strokes = synthetic::StrokeListOf(ink.strokes);
        EXPECT_EQ(GroupedEnds(strokes, c.size), ink.lineEnds) << c.lines << " lines, seed " << c.seed;

        // All strokes flagged as text: the same lines.
        const std::vector<std::uint8_t> flags(strokes.Count(), 1);
        // The flags hold one entry per stroke, in stroke order. With all of them set, the result
        // must equal that of the constructor without flags.
        TextLineGrouper flagged(strokes, c.size, flags);
        flagged.Run(static_cast<int>(strokes.Count()));
        EXPECT_EQ(flagged.ExclusiveLineEnds(), ink.lineEnds) << c.lines << " lines, seed " << c.seed;
    }
}

// The segmenter's line ends are exclusive, the grouper's inclusive; the converter
// must give the segmenter's form, so both describe the same lines alike.
TEST(TextLineGrouperBoundary, ExclusiveEndsMatchTheSegmenterAndTheInclusiveChain)
{
    const synthetic::Handwriting ink = Write(5, 4, 40, true, 11);
    const StrokeList strokes = synthetic::StrokeListOf(ink.strokes);
    TextLineGrouper grouper(strokes, 40);
    grouper.Run(static_cast<int>(strokes.Count()));
    const std::vector<int> exclusive = grouper.ExclusiveLineEnds();

    int begin = 0;
    for (const int end : exclusive) {
        EXPECT_EQ(grouper.LineEnd(begin), end - 1) << "line from " << begin;
        begin = end;
    }
    // The walk must stop exactly at the stroke count, otherwise trailing strokes would belong to
    // no line.
    EXPECT_EQ(begin, static_cast<int>(strokes.Count()));

    StrokeLineSegmenter segmenter(200, 10.0, 3.0);
    // The segmenter is fed stroke by stroke, each between BeginStroke and EndStroke, and Segment
    // runs once after the last one.
    for (const StrokePath& path : ink.strokes) {
        segmenter.BeginStroke();
        FeedToLineSegmenter(path, segmenter);
        segmenter.EndStroke();
    }
    segmenter.Segment();
    std::vector<int> segmented;
    // Breaks lie between lines, so there is one more line than breaks, hence <=: the five lines
    // written here need four breaks and k runs from 0 to 4.
    for (int k = 0; k <= segmenter.BreakCount(); ++k) {
        segmented.push_back(segmenter.LineEnd(k));
    }
    EXPECT_EQ(exclusive, segmented);
    // Comparing with the written lines as well catches the case where both classes agree on the
    // same wrong split.
    EXPECT_EQ(exclusive, ink.lineEnds);
}

TEST(TextLineGrouperBoundary, NoStrokesNoLines)
{
    TextLineGrouper grouper(StrokeList{}, 16);
    grouper.Run(0);
    EXPECT_TRUE(grouper.ExclusiveLineEnds().empty());
    // With no strokes, the inclusive end of a line from 0 is one before its start, -1.
    EXPECT_EQ(grouper.LineEnd(0), -1);
}

// Strokes in one row at y = 0, s = 10, so the line's band, variance and height
// terms vanish and each row below isolates one term of the cost.
TEST(TextLineGrouperCosts, CostTable)
{
    constexpr int kSize = 10;
    // One stroke alone: 0.1 s^2 / (h + 1)^2 with h = 0.
    constexpr double kSingleLine = 0.1 * kSize * kSize;
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        // The line cost of strokes 0 and 1, before the divide by s^2, beyond a
        // one-band line of height 0.
        double undivided;
        // Added to the cost whole, outside the divide by s^2, so one crossing costs 1.0 at any
        // writing size.
        int crossings;
    };
    const Case cases[] = {
        {"touching", {Horizontal(0, 20, 0), Horizontal(20, 40, 0)}, 0.0, 0},
        {"gap of 10 adds 0.0035 x 100", {Horizontal(0, 20, 0), Horizontal(30, 50, 0)}, 0.0035 * 100, 0},
        {"wholly left pays backtrack: length 20 x twice its mean distance 40",
         {Horizontal(0, 20, 0), Horizontal(-30, -10, 0)}, 0.0033 * 20 * 80, 0},
        {"half left: the left part 10 x twice its mean distance 5", {Horizontal(0, 20, 0), Horizontal(10, 30, 0)},
         0.0033 * 10 * 10, 0},
        {"one point left pays 10 a unit", {Horizontal(0, 20, 0), StrokePath{{{5, 0}}}}, 0.0033 * 10 * 15, 0},
        {"a stroke through the middle crosses once",
         {Horizontal(0, 20, 0), Horizontal(30, 50, 0), StrokePath{{{25, -10}, {25, 10}}}}, 0.0035 * 100, 1},
        {"a stroke beside the inner range does not cross",
         {Horizontal(0, 20, 0), Horizontal(30, 50, 0), StrokePath{{{5, -10}, {5, 10}}}}, 0.0035 * 100, 0},
    };
    for (const Case& c : cases) {
        const StrokeList strokes = synthetic::StrokeListOf(c.strokes);
        TextLineGrouper grouper(strokes, kSize);
        const auto& records = grouper.Strokes();
        // The weights are taken from the grouper itself, so a change in the text weight formula
        // does not upset this table; that formula has its own test below.
        const double weights = records[0].textWeight + records[1].textWeight;
        // For the gap of 10 this is 0.35 / 100 + 10 + 0 + 1 = 11.0035, less the two weights.
        const double expected = c.undivided / (kSize * kSize) + kSingleLine + c.crossings + 1.0 - weights;
        // The weights can outweigh the other terms and make the cost negative, so the relative
        // tolerance needs the absolute value.
        EXPECT_NEAR(grouper.LineCostOf(0, 1), expected, 1e-9 * std::fabs(expected)) << c.name;
        // In the last row the third stroke cuts stroke 0 itself at x = 5, yet stroke 0 as a line
        // of its own is expected to show no crossing.
        EXPECT_NEAR(grouper.LineCostOf(0, 0), kSingleLine + 1.0 - records[0].textWeight, 1e-9) << c.name;
    }
}

TEST(TextLineGrouperCosts, BandPenaltyVarianceAndHeight)
{
    // Two strokes 5 apart in y, each with one segment: the main band is the one at
    // larger y (a tie), the other pays 5; the y variance term is 20 x 25 - 100^2 / 40.
    constexpr int kSize = 10;
    const StrokeList strokes = synthetic::StrokeListOf({Horizontal(0, 20, 0), Horizontal(30, 50, 5)});
    TextLineGrouper grouper(strokes, kSize);
    const auto& records = grouper.Strokes();
    // Band, variance and gap give 0.5 + 0.025 + 0.35 = 0.875, or 0.00875 after the divide by 100.
    const double undivided = 0.1 * 5 + 0.0001 * 250 + 0.0035 * 100;
    // A height of 5 makes the height term 10 / 36, about 0.28, where a flat line pays the full 10.
    const double expected = undivided / (kSize * kSize) + 0.1 * kSize * kSize / 36.0 + 1.0 - records[0].textWeight -
                            records[1].textWeight;
    EXPECT_NEAR(grouper.LineCostOf(0, 1), expected, 1e-9 * std::fabs(expected));
}

TEST(TextLineGrouperCosts, TextWeightRewardsTurning)
{
    // ((1.66 turning + 14.2) / max(steps, 1))^2 x length, resampled at s / 2.
    const StrokeList strokes = synthetic::StrokeListOf({Horizontal(0, 40, 0), StrokePath{{{0, 0}}}});
    TextLineGrouper grouper(strokes, 10);
    // 40 long at step 5: 9 points, 5 steps, no turning.
    EXPECT_NEAR(grouper.Strokes()[0].textWeight, (14.2 / 5) * (14.2 / 5) * 40, 1e-9);
    // A single point has length 0, so its weight is exactly 0; the floor of 1 on the steps keeps
    // the division finite.
    EXPECT_EQ(grouper.Strokes()[1].textWeight, 0.0);

    const synthetic::Handwriting ink = Write(1, 1, 40, false, 3);
    const StrokeList humps = synthetic::StrokeListOf({ink.strokes[0], Horizontal(0, 200, 0)});
    TextLineGrouper humpGrouper(humps, 40);
    // Weight grows with length, so the two strokes are compared by weight per unit of length.
    EXPECT_GT(humpGrouper.Strokes()[0].textWeight / humpGrouper.Strokes()[0].length,
              humpGrouper.Strokes()[1].textWeight / humpGrouper.Strokes()[1].length);
}

TEST(TextLineGrouperLimits, LinesNeverJoinWhatMustStayApart)
{
    const synthetic::Handwriting ink = Write(1, 6, 40, false, 5);
    const StrokeList strokes = synthetic::StrokeListOf(ink.strokes);
    const int n = static_cast<int>(strokes.Count());

    // An unflagged stroke is a line of its own.
    std::vector<std::uint8_t> flags(strokes.Count(), 1);
    flags[2] = 0;
    TextLineGrouper flagged(strokes, 40, flags);
    flagged.Run(n);
    EXPECT_EQ(flagged.LineEnd(2), 2);
    // Clearing one flag in the middle splits the row in three: strokes 0 and 1, stroke 2 alone,
    // and 3 to n - 1.
    EXPECT_EQ(flagged.ExclusiveLineEnds(), (std::vector<int>{2, 3, n}));

    // Two pens never share a line.
    StrokeList twoPens = strokes;
    // Stroke 3 now differs from both neighbours, so there is a cut on each side of it. The strokes
    // after it have the first pen again but cannot rejoin strokes 0 to 2, because a line is a run
    // of consecutive strokes.
    twoPens.strokes[3].pen.colour = 0xffff0000;
    TextLineGrouper pens(twoPens, 40);
    pens.Run(n);
    EXPECT_EQ(pens.ExclusiveLineEnds(), (std::vector<int>{3, 4, n}));
    EXPECT_TRUE(std::isinf(pens.LineCostOf(2, 3)));
}

TEST(TextLineGrouperLimits, ALineHoldsAtMost62Strokes)
{
    std::vector<StrokePath> row;
    for (std::int32_t i = 0; i < 70; ++i) {
        // Each stroke is a V 20 wide, followed by a gap of 10, all at the same height, so the row
        // offers no natural place for a break.
        row.push_back(StrokePath{{{i * 30, 0}, {i * 30 + 10, 20}, {i * 30 + 20, 0}}});
    }
    const StrokeList strokes = synthetic::StrokeListOf(row);
    TextLineGrouper grouper(strokes, 20);
    // Both ends are inclusive: 0 to 61 is 62 strokes and still allowed, 0 to 62 is 63 and costs
    // infinity.
    EXPECT_TRUE(std::isfinite(grouper.LineCostOf(0, 61)));
    EXPECT_TRUE(std::isinf(grouper.LineCostOf(0, 62)));
    grouper.Run(70);
    // LineEnd is inclusive, so the next line begins one past it. The loop ends because a valid
    // line end is not before its begin.
    for (int begin = 0; begin < 70; begin = grouper.LineEnd(begin) + 1) {
        EXPECT_LE(grouper.LineEnd(begin) - begin + 1, 62);
    }
}

TEST(TextLineGrouperRobustness, EmptyWildAndSingleStrokesGiveValidLines)
{
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        int writingSize;
    };
    // The wild row spans INT_MIN to INT_MAX, a difference of 2^32 - 1 that does not fit in 32
    // bits, so it exercises lengths and extents beyond the int range.
    const Case cases[] = {
        {"single stroke", {Horizontal(0, 20, 0)}, 16},
        {"single point", {StrokePath{{{3, 4}}}}, 16},
        {"empty strokes among ink", {StrokePath{}, Horizontal(0, 20, 0), StrokePath{}, Horizontal(30, 50, 0)}, 16},
        {"only empty strokes", {StrokePath{}, StrokePath{}}, 16},
        {"wild coordinates",
         {StrokePath{{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}}}, Horizontal(0, 20, 0),
          StrokePath{{{INT_MAX, 0}, {INT_MIN, 0}}}},
         16},
        {"writing size 0 is taken as 16", {Horizontal(0, 20, 0), Horizontal(30, 50, 0)}, 0},
        {"huge writing size", {Horizontal(0, 20, 0), Horizontal(30, 50, 0)}, INT_MAX},
    };
    for (const Case& c : cases) {
        const StrokeList strokes = synthetic::StrokeListOf(c.strokes);
        TextLineGrouper grouper(strokes, c.writingSize);
        const int n = static_cast<int>(strokes.Count());
        grouper.Run(n);
        // Infinity passes here, NaN does not: comparisons with NaN are false, so it would spoil a
        // choice of the smallest cost.
        EXPECT_FALSE(std::isnan(grouper.BestCost(0))) << c.name;
        const std::vector<int> ends = grouper.ExclusiveLineEnds();
        // back() on an empty vector is undefined, so the test must stop here rather than go on.
        ASSERT_FALSE(ends.empty()) << c.name;
        // Empty strokes count too: the list of two empty strokes must still end at 2.
        EXPECT_EQ(ends.back(), n) << c.name;
        for (const TextLineStroke& record : grouper.Strokes()) {
            EXPECT_TRUE(std::isfinite(record.textWeight)) << c.name;
        }
    }
}

}  // namespace
