#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ink/SegmentedInk.h"
#include "layout/classifier/InkClassifier.h"
#include "layout/classifier/ResampledTurning.h"
#include "layout/textlines/StrokeLineSegmenter.h"
#include "layout/classifier/TextStrokeFeatures.h"
#include "layout/textlines/TextLineGrouper.h"
#include "layout/classifier/WritingSizeEstimate.h"
#include "testing/ink/SyntheticHandwriting.h"
#include "testing/ink/UnipenSamples.h"

namespace {

constexpr std::int32_t kPageWidth = 2100;
constexpr std::int32_t kPageHeight = 2970;

SegmentedInk InkOf(const std::vector<StrokePath>& paths, int group = -1)
{
    SegmentedInk ink(kPageWidth, kPageHeight);
    if (group >= 0) {
        ink.AddLabel("text");
    }
    for (const StrokePath& path : paths) {
        InkStroke stroke;
        stroke.path = path;
        ink.AddStroke(stroke, group);
    }
    return ink;
}

StrokePath Straight(Point from, Point to, int pieces)
{
    StrokePath path;
    for (int i = 0; i <= pieces; ++i) {
        path.points.push_back({from.x + (to.x - from.x) * i / pieces, from.y + (to.y - from.y) * i / pieces});
    }
    return path;
}

// An arrow drawn as a shaft, then its head as one stroke from barb to tip to barb.
std::vector<StrokePath> TwoStrokeArrow(std::int32_t left, std::int32_t y, std::int32_t length)
{
    const std::int32_t tip = left + length;
    const std::int32_t barb = length / 6;
    StrokePath head = Straight({tip - barb, y - barb}, {tip, y}, 8);
    const StrokePath lower = Straight({tip, y}, {tip - barb, y + barb}, 8);
    head.points.insert(head.points.end(), lower.points.begin() + 1, lower.points.end());
    return {Straight({left, y}, {tip, y}, 40), head};
}

synthetic::Handwriting Write(int lines, std::int32_t size, bool dotted, unsigned seed)
{
    synthetic::HandwritingLayout layout;
    layout.lineCount = lines;
    layout.wordsPerLine = 4;
    layout.writingSize = size;
    layout.dotted = dotted;
    layout.seed = seed;
    return synthetic::WriteHandwriting(layout);
}

// The groups of the strokes; every group holding a stroke must be labelled "text".
std::vector<int> GroupsOf(const SegmentedInk& ink)
{
    std::vector<int> groups;
    for (std::size_t k = 0; k < ink.StrokeCount(); ++k) {
        const int group = ink.GroupOfStroke(static_cast<int>(k));
        EXPECT_TRUE(group < 0 || ink.GroupLabel(group) == "text") << "stroke " << k;
        groups.push_back(group);
    }
    return groups;
}

// Group g for the strokes of line g, then -1 for `others` strokes.
std::vector<int> LineGroups(const std::vector<int>& lineEnds, std::size_t others)
{
    std::vector<int> groups;
    for (std::size_t line = 0; line < lineEnds.size(); ++line) {
        groups.resize(static_cast<std::size_t>(lineEnds[line]), static_cast<int>(line));
    }
    groups.resize(groups.size() + others, -1);
    return groups;
}

TEST(InkClassifierPage, ThreeHandwrittenLinesBesideABoxAndAnArrow)
{
    struct Case {
        const char* name;
        std::int32_t size;
        bool dotted;
        unsigned seed;
    };
    const Case cases[] = {
        {"small writing", 25, false, 1},
        {"dotted letters", 40, true, 2},
        {"large writing", 80, true, 3},
    };
    for (const Case& c : cases) {
        const synthetic::Handwriting writing = Write(3, c.size, c.dotted, c.seed);
        std::vector<StrokePath> strokes = writing.strokes;
        const std::int32_t right = 100 + 20 * c.size + 200;
        strokes.push_back(synthetic::BoxStroke(right, 100, 400, 300));
        for (const StrokePath& piece : TwoStrokeArrow(right, 600, 500)) {
            strokes.push_back(piece);
        }
        SegmentedInk ink = InkOf(strokes);
        InkClassifier classifier(ink);
        classifier.Run();

        EXPECT_EQ(GroupsOf(ink), LineGroups(writing.lineEnds, 3)) << c.name;
        EXPECT_EQ(ink.LabelCount(), 3u) << c.name;
        std::vector<std::uint8_t> textFlags(strokes.size(), 0);
        std::fill_n(textFlags.begin(), writing.lineEnds.back(), 1);
        EXPECT_EQ(classifier.TextFlags(), textFlags) << c.name;
        EXPECT_GT(classifier.WritingSize(), 1) << c.name;
    }
}

TEST(InkClassifierPage, TheDotOfAnIStaysWithItsWord)
{
    const synthetic::Handwriting writing = Write(2, 40, true, 5);
    SegmentedInk ink = InkOf(writing.strokes);
    InkClassifier classifier(ink);
    classifier.Run();
    // The generator puts each dot right after the word it belongs to.
    int dots = 0;
    for (std::size_t k = 1; k < writing.strokes.size(); ++k) {
        if (writing.strokes[k].points.size() == 2) {
            ++dots;
            EXPECT_GE(ink.GroupOfStroke(static_cast<int>(k)), 0) << "dot " << k;
            EXPECT_EQ(ink.GroupOfStroke(static_cast<int>(k)), ink.GroupOfStroke(static_cast<int>(k - 1))) << "dot " << k;
        }
    }
    EXPECT_EQ(dots, 4);
    EXPECT_EQ(GroupsOf(ink), LineGroups(writing.lineEnds, 0));
}

// A short arrow beside writing looks like text to the stroke rules; the arrow
// step takes it out before them.
TEST(InkClassifierPage, ALongArrowIsNeverText)
{
    std::vector<StrokePath> strokes = Write(1, 40, false, 1).strokes;
    const std::size_t writing = strokes.size();
    for (const StrokePath& piece : TwoStrokeArrow(100, 400, 90)) {
        strokes.push_back(piece);
    }
    SegmentedInk ink = InkOf(strokes);
    InkClassifier rulesOnly(ink);
    rulesOnly.EstimateWritingSize();
    ASSERT_GT(rulesOnly.WritingSize(), 0);
    rulesOnly.ClassifyStrokes();
    EXPECT_EQ(rulesOnly.TextFlags()[writing], 1);
    EXPECT_EQ(rulesOnly.TextFlags()[writing + 1], 1);

    InkClassifier classifier(ink);
    classifier.EstimateWritingSize();
    classifier.FlagTextStrokes();
    std::vector<std::uint8_t> flags(strokes.size(), 1);
    flags[writing] = flags[writing + 1] = 0;
    EXPECT_EQ(classifier.TextFlags(), flags);
    std::vector<int> groups(strokes.size(), 0);
    groups[writing] = groups[writing + 1] = -1;
    EXPECT_EQ(GroupsOf(ink), groups);
    EXPECT_EQ(ink.LabelCount(), 1u);
}

// Little turning anywhere: no size, nothing is text, and the line step falls
// back to 16.
TEST(InkClassifierPage, StraightDrawingsHaveNoWritingSize)
{
    SegmentedInk ink = InkOf({synthetic::BoxStroke(100, 100, 400, 300), Straight({100, 600}, {900, 650}, 30),
                              Straight({100, 700}, {900, 700}, 2)});
    EXPECT_EQ(EstimateWritingSize(ink), 0);
    InkClassifier classifier(ink);
    classifier.Run();
    EXPECT_EQ(classifier.WritingSize(), 16);
    EXPECT_EQ(GroupsOf(ink), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(ink.LabelCount(), 0u);
}

// The grouper's ends are inclusive, the classifier's exclusive: the text
// groups must cover exactly the grouper's lines.
TEST(InkClassifierBoundary, TextGroupsAreTheGroupersLines)
{
    const synthetic::Handwriting writing = Write(5, 40, true, 9);
    SegmentedInk ink = InkOf(writing.strokes, 0);
    InkClassifier classifier(ink);
    classifier.GroupTextLines();

    const std::vector<std::uint8_t> flags(writing.strokes.size(), 1);
    TextLineGrouper grouper(ink.Strokes(), classifier.WritingSize(), flags);
    grouper.Run(static_cast<int>(writing.strokes.size()));
    std::vector<int> expected;
    int begin = 0;
    int line = 0;
    for (const int end : grouper.ExclusiveLineEnds()) {
        ASSERT_EQ(grouper.LineEnd(begin), end - 1);
        expected.resize(static_cast<std::size_t>(end), line++);
        begin = end;
    }
    EXPECT_GT(line, 1);
    EXPECT_EQ(GroupsOf(ink), expected);
    EXPECT_EQ(ink.LabelCount(), static_cast<std::size_t>(line));
}

TEST(InkClassifierBoundary, AStrokeOutsideTextIsALineOfItsOwnWithoutAGroup)
{
    const synthetic::Handwriting writing = Write(1, 40, false, 4);
    SegmentedInk ink(kPageWidth, kPageHeight);
    ink.AddLabel("text");
    ink.AddLabel("drawing");
    for (std::size_t k = 0; k < writing.strokes.size(); ++k) {
        InkStroke stroke;
        stroke.path = writing.strokes[k];
        ink.AddStroke(stroke, k == 1 ? 1 : 0);
    }
    InkClassifier classifier(ink);
    classifier.GroupTextLines();
    EXPECT_EQ(GroupsOf(ink), (std::vector<int>{0, -1, 1, 1}));
    EXPECT_EQ(classifier.TextFlags(), (std::vector<std::uint8_t>{1, 0, 1, 1}));
}

// The estimate is an integer resampling step, so it scales with the writing
// only up to one step; the humps' heights vary by up to 10%. Against the size
// at 40 scaled, every size must stay within one step plus 10%.
TEST(WritingSizeEstimate, ScalesWithTheWriting)
{
    const int reference = EstimateWritingSize(InkOf(Write(2, 40, false, 1).strokes));
    ASSERT_GT(reference, 0);
    struct Case {
        int lines;
        std::int32_t size;
    };
    const Case cases[] = {{5, 16}, {1, 64}, {2, 25}, {2, 100}, {5, 40}, {5, 200}};
    for (const Case& c : cases) {
        const double expected = reference * c.size / 40.0;
        const int estimate = EstimateWritingSize(InkOf(Write(c.lines, c.size, true, static_cast<unsigned>(c.size)).strokes));
        EXPECT_NEAR(estimate, expected, 1.0 + 0.1 * expected) << c.lines << " lines of size " << c.size;
    }
}

TEST(WritingSizeEstimate, SteppingPastEightyGivesNone)
{
    EXPECT_EQ(EstimateWritingSize(InkOf(Write(1, 300, false, 1).strokes)), 0);
    EXPECT_EQ(EstimateWritingSize(InkOf({})), 0);
}

// The page recognition adds this size times 6 and the segmenter's times 1.2 as
// one quantity, so on real handwriting the estimate is about a fifth of the
// segmenter's. Single lines vary by writer; the median over the samples must
// fall within a quarter of that fifth.
TEST(WritingSizeEstimate, IsAFifthOfTheSegmentersOnRealLines)
{
    std::vector<double> ratios;
    for (const auto& file : unipen::LineFiles()) {
        const std::vector<StrokePath> strokes = unipen::ReadStrokes(file);
        StrokeLineSegmenter segmenter(200, 10.0, 3.0);
        for (const StrokePath& stroke : strokes) {
            segmenter.BeginStroke();
            FeedToLineSegmenter(stroke, segmenter);
            segmenter.EndStroke();
        }
        const double segmented = segmenter.Segment();
        const int estimate = EstimateWritingSize(InkOf(strokes));
        if (estimate > 0) {
            ratios.push_back(estimate / segmented);
        }
    }
    if (ratios.size() < 10) {
        GTEST_SKIP() << "the handwriting samples are missing";
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
    EXPECT_NEAR(ratios[ratios.size() / 2], 0.2, 0.05);
}

// Nothing a damaged file holds may break the result: flags for every stroke,
// a writing size of at least 1 and only "text" groups.
TEST(InkClassifierRobustness, OddInkGivesValidResults)
{
    constexpr std::int32_t kFar = 2'000'000'000;
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
    };
    const Case cases[] = {
        {"no strokes", {}},
        {"one empty stroke", {StrokePath{}}},
        {"empty strokes between words", {Write(1, 40, false, 1).strokes[0], StrokePath{}, StrokePath{},
                                          Write(1, 40, false, 1).strokes[1]}},
        {"a single dot", {StrokePath{{{10, 10}}}}},
        {"a single word", {Write(1, 40, false, 3).strokes[0]}},
        {"wild coordinates", {StrokePath{{{-kFar, -kFar}, {kFar, kFar}, {-kFar, kFar}, {kFar, -kFar}}},
                              StrokePath{{{kFar, 0}, {-kFar, 1}}}, Write(1, 40, false, 1).strokes[0]}},
    };
    for (const Case& c : cases) {
        SegmentedInk ink = InkOf(c.strokes);
        InkClassifier classifier(ink);
        classifier.Run();
        EXPECT_EQ(ink.StrokeCount(), c.strokes.size()) << c.name;
        EXPECT_EQ(classifier.TextFlags().size(), c.strokes.size()) << c.name;
        EXPECT_GE(classifier.WritingSize(), 1) << c.name;
        const std::vector<int> groups = GroupsOf(ink);
        for (std::size_t k = 0; k < groups.size(); ++k) {
            EXPECT_EQ(groups[k] >= 0, classifier.TextFlags()[k] != 0) << c.name << ", stroke " << k;
        }
    }
}

}  // namespace

namespace {

// The estimate as defined: each step's turning measured on its own.
int EstimateStepByStep(const SegmentedInk& ink)
{
    std::vector<double> score(129, 0.0);
    double best = 0.0;
    int result = 0;
    const auto& strokes = ink.Strokes().strokes;
    for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
        for (int n = 128; n >= 4; --n) {
            const ResampledTurning turning = TurningAtStep(stroke->path, n);
            if (turning.turning > 20.3 && 1.3 * turning.turning + 4.0 > turning.angleCount) {
                score[static_cast<std::size_t>(n)] += turning.turning;
                if (score[static_cast<std::size_t>(n)] > best) {
                    best = score[static_cast<std::size_t>(n)];
                    result = n;
                }
            }
        }
    }
    return result < 80 ? result : 0;
}

// A zigzag of teeth `width` wide and `height` high.
StrokePath Zigzag(std::int32_t width, std::int32_t height, int teeth)
{
    StrokePath path;
    for (int i = 0; i <= teeth; ++i) {
        path.points.push_back({i * width, (i % 2) * height});
    }
    return path;
}

}  // namespace

// Strokes far longer than a page, as a damaged file makes them, resample to
// the point bound at every small step; the estimate must neither take seconds
// per stroke nor change from measuring each step on its own.
TEST(WritingSizeEstimate, WildLongStrokesKeepTheStepByStepEstimate)
{
    const std::vector<StrokePath> wild = {
        Zigzag(40, 1'000'000, 60),       // partly widened: long only at the fine steps
        Zigzag(2'000, 30'000'000, 62),   // widened at every step
        Zigzag(1'000'000'000, 4, 2),     // one edge of the coordinate range to the other
        Zigzag(50'000, 50'000, 30),
    };
    const synthetic::Handwriting writing = Write(2, 40, false, 3);
    std::vector<StrokePath> page = writing.strokes;
    page.insert(page.end(), wild.begin(), wild.end());
    for (const std::vector<StrokePath>& paths : {wild, page}) {
        const SegmentedInk ink = InkOf(paths);
        EXPECT_EQ(EstimateWritingSize(ink), EstimateStepByStep(ink));
    }

    std::vector<StrokePath> many;
    for (int k = 0; k < 200; ++k) {
        many.push_back(Zigzag(1'000'000 + k, 900'000'000, 40));
    }
    SegmentedInk manyInk = InkOf(many);
    InkClassifier classifier(manyInk);
    classifier.Run();
    EXPECT_GE(classifier.WritingSize(), 1);
}

namespace {

// Strokes of a few dozen points anywhere within `range` of the origin, as a
// damaged file holds them; a fixed seed keeps them the same on every run.
std::vector<StrokePath> ScatteredStrokes(int count, std::int32_t range, unsigned seed)
{
    std::uint64_t state = seed;
    const auto next = [&state](std::int32_t limit) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int32_t>(static_cast<std::int64_t>(state >> 33) % (2LL * limit + 1) - limit);
    };
    std::vector<StrokePath> strokes(static_cast<std::size_t>(count));
    for (StrokePath& stroke : strokes) {
        const int points = 2 + static_cast<int>(static_cast<std::uint32_t>(next(30)) % 62);
        for (int i = 0; i < points; ++i) {
            stroke.points.push_back({next(range), next(range)});
        }
    }
    return strokes;
}

}  // namespace

// Long strokes of few points resample to thousands of points at each step: the
// estimate skips the steps at which their few corners cannot turn enough for
// the many points, and must still give what measuring each step on its own gives.
TEST(WritingSizeEstimate, LongStrokesOfFewPointsKeepTheStepByStepEstimate)
{
    // Horizontal strokes of 30,000 units, up to 15,000 points at each step,
    // and one of 385,000, widened at every step.
    std::vector<StrokePath> lines;
    for (std::int32_t k = 0; k < 2; ++k) {
        lines.push_back(StrokePath{{{0, 10 * k}, {30'000, 10 * k}}});
    }
    lines.push_back(StrokePath{{{0, 20}, {385'000, 20}}});
    const std::vector<StrokePath> writing = Write(2, 40, false, 3).strokes;
    std::vector<std::vector<StrokePath>> pages = {lines, ScatteredStrokes(12, 300, 1), ScatteredStrokes(2, 20'000, 2),
                                                  ScatteredStrokes(1, 2'000'000'000, 3)};
    for (std::vector<StrokePath>& page : pages) {
        page.insert(page.begin(), writing.begin(), writing.end());
    }
    pages.push_back(ScatteredStrokes(12, 300, 1));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const SegmentedInk ink = InkOf(pages[k]);
        EXPECT_EQ(EstimateWritingSize(ink), EstimateStepByStep(ink)) << "page " << k;
    }
}
