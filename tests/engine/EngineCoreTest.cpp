// The engine's inner steps: line splitting, x-height, rendering bounds, rescoring.
#include "engine/core/CandidateRescoring.h"
#include "engine/core/InkImage.h"
#include "engine/core/LineLayout.h"
#include "engine/core/LinePlan.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace engine {
namespace {

// A zig-zag "word" of the given x-height at (x, y): baseline y, top y - height.
InkStrokeData Zigzag(int x, int y, int height, int width)
{
    // The loop bound is inclusive, so the word has width / 10 + 1 points: a width of 400 gives 41,
    // and a width of 2 gives a single point, which serves as a dot.
    InkStrokeData stroke;
    for (int i = 0; i <= width / 10; ++i) {
        stroke.push_back({x + i * 10, i % 2 == 0 ? y : y - height});
    }
    return stroke;
}

TEST(XHeight, IsTheHalfInkBandOverFiftySevenHundredths)
{
    // The ink runs evenly between y 60 and 100, so the middle half of it covers a band 20 high.
    // Divided by 0.57 that is about 35.1 units.
    const std::vector<InkStrokeData> strokes{Zigzag(0, 100, 40, 400)};
    const double estimate = EstimateXHeight(strokes, {0});
    EXPECT_NEAR(estimate, 20.0 / 0.57, 3.0);
    // A stroke without points has no band to measure, and the expected estimate is then exactly 0
    // rather than NaN.
    EXPECT_EQ(EstimateXHeight({InkStrokeData{}}, {0}), 0.0);
}

TEST(XHeight, HostileZigzagInkStaysBoundedAndFinite)
{
    // 100,000 full-height segments would ask for 6.4 million samples; past the
    // bound each segment gets one, so memory stays proportional to the ink.
    const std::vector<InkStrokeData> strokes{Zigzag(0, 100000, 100000, 1000000)};
    const double estimate = EstimateXHeight(strokes, {0});
    // An infinite estimate would pass the comparison with 0 below, so finiteness needs its own
    // check.
    EXPECT_TRUE(std::isfinite(estimate));
    EXPECT_GE(estimate, 0.0);
}

TEST(LineSplitting, ANewLineStartsWhenThePenJumpsBackLeftAndDown)
{
    struct Case {
        const char* what;
        std::vector<InkStrokeData> strokes;
        std::vector<std::vector<int>> lines;
    };
    // The numbers in lines are positions in strokes. In the second case the pen leaves at x 750
    // and lands at x 10, y 160, both left and down. The dot also jumps left, from 750 to 100, but
    // lies at y 75, above the baseline, so it stays. The descender ends at y 145 while the next
    // word spans 140 to 160, so overlap in height alone must not join two lines. The last case
    // expects {1}: empty strokes are left out without renumbering the rest.
    const Case cases[] = {
        {"one line of words", {Zigzag(0, 100, 20, 200), Zigzag(250, 100, 20, 200), Zigzag(500, 104, 20, 100)}, {{0, 1, 2}}},
        {"second line below and back left", {Zigzag(0, 100, 20, 400), Zigzag(450, 100, 20, 300), Zigzag(10, 160, 20, 300)}, {{0, 1}, {2}}},
        {"a delayed dot back left on the same line", {Zigzag(0, 100, 20, 400), Zigzag(450, 100, 20, 300), Zigzag(100, 75, 2, 2)}, {{0, 1, 2}}},
        {"a descender reaching into the next line", {Zigzag(0, 100, 20, 600), InkStrokeData{{610, 90}, {610, 145}}, Zigzag(20, 160, 20, 300)}, {{0, 1}, {2}}},
        {"a list of short words, one a line", {Zigzag(0, 100, 20, 300), Zigzag(0, 160, 20, 80), Zigzag(0, 220, 20, 200)}, {{0}, {1}, {2}}},
        {"zero-point strokes belong to no line", {InkStrokeData{}, Zigzag(0, 100, 20, 200), InkStrokeData{}}, {{1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLinesByPenOrder(c.strokes), c.lines) << c.what;
    }
}

TEST(Rendering, XHeightMarginAndBoundsAreKept)
{
    // The zigzag is 100 high, so its half-ink band is about 50 and its x-height about 50 / 0.57 =
    // 88 units. At 25 pixels the scale is near 0.285, which makes the ink about 29 pixels high and
    // leaves the rest of the 60 for margins.
    const std::vector<InkStrokeData> strokes{Zigzag(1000, 1000, 100, 1000)};
    const InkImage image = RenderStrokes(strokes, {0}, RenderSettings{});
    const double xHeightPixels = EstimateXHeight(strokes, {0}) * image.scale;
    EXPECT_NEAR(xHeightPixels, 25.0, 0.01);
    EXPECT_LT(image.height, 60);
    EXPECT_EQ(image.pixels.front(), 255) << "white margin";
    EXPECT_NE(*std::min_element(image.pixels.begin(), image.pixels.end()), 255) << "ink drawn";

    // The first stroke spans 4294967295 units in both directions, more than an int holds, so
    // differences between its points need a wider type.
    const std::vector<InkStrokeData> hostile{{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}}, Zigzag(0, 0, 10, 50)};
    const InkImage bounded = RenderStrokes(hostile, {0, 1}, RenderSettings{});
    EXPECT_LE(bounded.width, kMaxImageWidth);
    EXPECT_LE(bounded.height, kMaxImageHeight);
    // The buffer holds one entry per pixel. Both sides are widened before multiplying so that the
    // product is not formed in int.
    EXPECT_EQ(bounded.pixels.size(), static_cast<size_t>(bounded.width) * static_cast<size_t>(bounded.height));
}

// Lines of strokes across the int range, as a damaged file holds them: each
// a tick from x = 0 to `width`, the next one a tick lower.
std::vector<InkStrokeData> TicksAcross(int lines, int width)
{
    std::vector<InkStrokeData> strokes;
    for (int k = 0; k < lines; ++k) {
        // Tick k covers y from 20k to 20k + 10, which leaves a gap of 10 before the next. For
        // width 30 and k = 1 the points are (0, 20), (15, 30) and (30, 20).
        strokes.push_back({{0, 20 * k}, {width / 2, 20 * k + 10}, {width, 20 * k}});
    }
    return strokes;
}

double AspectOf(const InkImage& image)
{
    // The cast keeps the fraction: 3 wide and 2 high gives 1.5, where int division would give 1.
    return static_cast<double>(image.width) / image.height;
}

TEST(Rendering, AWidthToHeightBoundNarrowsOnlyWhatExceedsIt)
{
    const std::vector<InkStrokeData> word{Zigzag(1000, 1000, 100, 1000)};
    const InkImage natural = RenderStrokes(word, {0}, RenderSettings{});
    // The bound lies one above the natural aspect, so it must not bind, and the frame is expected
    // to match the unbounded image down to the exact scale.
    const InkImage loose = FrameStrokes(word, {0}, RenderSettings{}, AspectOf(natural) + 1.0);
    EXPECT_EQ(loose.scale, natural.scale);
    EXPECT_EQ(loose.width, natural.width);
    EXPECT_TRUE(loose.pixels.empty()) << "a frame has no pixels yet";

    // A thin line from one end of the int range to the other: unbounded it
    // fills the widest image at a height of the margins alone.
    const std::vector<InkStrokeData> across{{{-1946156956, 100}, {100, 120}, {131307, 185}}};
    // The ink is 1946288263 units wide and 85 high. This check proves that the bounds below have
    // something to narrow.
    EXPECT_GT(AspectOf(RenderStrokes(across, {0}, RenderSettings{})), 200.0);
    // With a bound of 0 the limit checked is kLeastImageAspect, the floor under whatever the
    // caller asks for.
    for (const double bound : {40.0, 10.0, 0.0}) {
        InkImage frame = FrameStrokes(across, {0}, RenderSettings{}, bound);
        EXPECT_LE(frame.width, std::max(bound, kLeastImageAspect) * frame.height + 1) << bound;
        // DrawStrokes fills in the pixels of an existing frame, so it gets the same strokes, line
        // and settings the frame was computed from.
        DrawStrokes(across, {0}, RenderSettings{}, frame);
        EXPECT_EQ(frame.pixels.size(), static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
        EXPECT_NE(*std::min_element(frame.pixels.begin(), frame.pixels.end()), 255) << "ink drawn at " << bound;
        // These are the leftmost and rightmost x of the ink. If both map inside the image,
        // narrowing has cut nothing off at the sides.
        EXPECT_GE(frame.ToImageX(-1946156956), 0.0);
        EXPECT_LE(frame.ToImageX(131307), frame.width);
    }
}

std::vector<InkStrokeData> InkOf(const std::vector<testing::Stroke>& strokes, int dy = 0)
{
    std::vector<InkStrokeData> ink;
    for (const testing::Stroke& stroke : strokes) {
        // The reference stays valid while points are added, since ink grows again only at the next
        // stroke. A stroke without points still gets its entry, so indexes match the input.
        InkStrokeData& data = ink.emplace_back();
        for (const testing::Point& p : stroke) {
            data.push_back({p.x, p.y + dy});
        }
    }
    return ink;
}

// Real handwriting, alone and stacked into a page, and font ink are read in
// the lines and images they always had: the budget of a call never binds.
TEST(LinePlanning, HandwritingKeepsItsLinesAndImages)
{
    std::vector<std::vector<InkStrokeData>> inks;
    std::vector<InkStrokeData> page;
    const auto lines = std::filesystem::path(QUILLORA_SAMPLES_DIR) / "handwriting/lines";
    for (const testing::PenSample& sample : testing::ReadUnipenFolder(lines)) {
        inks.push_back(InkOf(sample.strokes));
        // Whole samples are added until the page has at least 400 strokes, so the last one may
        // carry it past that.
        if (page.size() < 400) {
            // inks already contains this sample, so the shifts are 4000, 8000 and so on, which
            // stacks the samples down the page.
            const std::vector<InkStrokeData> line = InkOf(sample.strokes, static_cast<int>(inks.size()) * 4000);
            page.insert(page.end(), line.begin(), line.end());
        }
    }
    ASSERT_GT(inks.size(), 100u) << "the handwriting samples are missing";
    EXPECT_GT(SplitLinesByPenOrder(page).size(), 5u) << "the stacked samples make a page of lines";
    inks.push_back(page);
    const testing::HersheyFont font = testing::LoadHershey("futural.jhf");
    std::vector<InkStrokeData> printed = InkOf(font.Draw("The quick brown fox", 100, 300, 4.0));
    const std::vector<InkStrokeData> second = InkOf(font.Draw("jumps over the lazy dog", 100, 600, 4.0));
    printed.insert(printed.end(), second.begin(), second.end());
    inks.push_back(printed);

    for (size_t ink = 0; ink < inks.size(); ++ink) {
        const std::vector<std::vector<int>> lines = SplitLinesByPenOrder(inks[ink]);
        const std::vector<PlannedLine> planned = PlanLines(inks[ink], RenderSettings{});
        // The loop below indexes planned by positions in lines, so differing sizes must end the
        // test here.
        ASSERT_EQ(planned.size(), lines.size()) << "ink " << ink;
        for (size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(planned[k].strokes, lines[k]);
            // RenderStrokes is given no aspect bound, so an equal scale and size show that
            // planning did not narrow the line.
            const InkImage rendered = RenderStrokes(inks[ink], lines[k], RenderSettings{});
            EXPECT_EQ(planned[k].frame.scale, rendered.scale) << "ink " << ink << " line " << k;
            EXPECT_EQ(planned[k].frame.width, rendered.width);
            EXPECT_EQ(planned[k].frame.height, rendered.height);
        }
    }
}

// Ink whose lines would cost Tesseract seconds each: one call stays within its
// budget, and every stroke is still read in exactly one line, in input order.
TEST(LinePlanning, WildInkStaysWithinTheBudgetOfACall)
{
    struct Case {
        const char* what;
        std::vector<InkStrokeData> strokes;
    };
    // The wide ticks strain the budget by their width, the 128 narrow ones by their number. The
    // largest width, 2000000000, still fits an int.
    const Case cases[] = {
        {"a thin line across the int range", {{{100, 0}, {100, 120}, {-1946156956, 100}, {0, 160}},
                                              {{250, 150}, {131307, 185}, {60160, 47424}, {250, 150}}}},
        {"eight lines across the range", TicksAcross(8, 200000)},
        {"a hundred lines of a tick each", TicksAcross(128, 30)},
        {"a thousand lines across the range", TicksAcross(1000, 2000000000)},
    };
    for (const Case& c : cases) {
        double points = 0.0;
        std::vector<int> inked;
        for (size_t k = 0; k < c.strokes.size(); ++k) {
            points += static_cast<double>(c.strokes[k].size());
            if (!c.strokes[k].empty()) {
                inked.push_back(static_cast<int>(k));
            }
        }
        // The budget grows with the number of points, not with the extent of the ink: 128 ticks
        // bring 384 points whatever their width.
        const double budget = kBudgetBaseAspect + points / kPointsPerAspect;
        const std::vector<PlannedLine> planned = PlanLines(c.strokes, RenderSettings{});
        double spent = 0.0;
        std::vector<int> read;
        for (const PlannedLine& line : planned) {
            // A frame taller than it is wide still counts as 1, so a plan of many narrow lines is
            // not free.
            spent += std::max(AspectOf(line.frame), 1.0);
            read.insert(read.end(), line.strokes.begin(), line.strokes.end());
        }
        // The total may pass the budget by kLeastImageAspect + 1, which leaves room for a final
        // line at the least aspect.
        EXPECT_LE(spent, budget + kLeastImageAspect + 1.0) << c.what;
        // Joining the lines in plan order and comparing them with the non-empty strokes catches a
        // lost stroke, a repeated one and a changed order at once.
        EXPECT_EQ(read, inked) << c.what;
    }
    EXPECT_LT(PlanLines(TicksAcross(128, 30), RenderSettings{}).size(), SplitLinesByPenOrder(TicksAcross(128, 30)).size())
        << "the lines past the budget are read as one";
}

OcrWord Word(const char* best, std::vector<std::vector<CharacterChoice>> choices)
{
    // The 0.9, 0 and 100 are the same for each word, so the cases differ in text and choices
    // alone. Entry i of choices holds the readings of character i, best first.
    return OcrWord{best, 0.9, 0, 100, std::move(choices)};
}

TEST(Rescoring, AlternativesSpellingAListedWordWinAndTheUserLexiconIsPreferred)
{
    // Tesseract read "hcllo"; its second choice for the "c" spells "hello".
    const OcrWord read = Word("hcllo", {{{"h", 0.9}}, {{"c", 0.6}, {"e", 0.3}}, {{"l", 0.9}}, {{"l", 0.9}}, {{"o", 0.9}}});
    WordLexicon list({{u"hello", 0}, {u"help", 0}});
    WordLexicon user;
    // The user lexicon holds the misreading itself, so the third case sets a listed word from one
    // lexicon against a listed word from the other.
    user.Add(u"hcllo", 0);
    struct Case {
        const char* what;
        const WordLexicon* wordList;
        const WordLexicon* userLexicon;
        std::u16string best;
    };
    // Without lists "c" at 0.6 beats "e" at 0.3 and the reading stands. The word list outweighs
    // that gap, and the user lexicon outweighs the word list.
    for (const Case& c : {Case{"no lists", nullptr, nullptr, u"hcllo"}, Case{"word list", &list, nullptr, u"hello"},
                          Case{"user lexicon first", &list, &user, u"hcllo"}}) {
        const std::vector<WordCandidate> candidates = RescoreWord(read, {c.wordList, c.userLexicon, 5});
        ASSERT_FALSE(candidates.empty()) << c.what;
        EXPECT_EQ(candidates[0].text, c.best) << c.what;
        EXPECT_LE(candidates.size(), 5u);
        for (size_t i = 0; i < candidates.size(); ++i) {
            EXPECT_GT(candidates[i].score, 0.0);
            EXPECT_LE(candidates[i].score, 1.0);
            // Candidates come best first; equal scores may follow each other, but a score must not
            // rise.
            if (i > 0) {
                EXPECT_LE(candidates[i].score, candidates[i - 1].score);
            }
        }
    }
}

TEST(Rescoring, ListedReadingsKeepPunctuationAndTheWrittenCase)
{
    // The list knows neither the comma nor the capital, so the word has to be looked up without
    // them and get both back in the result.
    const OcrWord read = Word("Hcllo,", {{{"H", 0.9}}, {{"c", 0.6}, {"e", 0.3}}, {{"l", 0.9}}, {{"l", 0.9}}, {{"o", 0.9}}, {{",", 0.9}}});
    WordLexicon list({{u"hello", 0}, {u"helo", 0}});
    EXPECT_EQ(RescoreWord(read, {&list, nullptr, 3})[0].text, u"Hello,");
    const OcrWord shouted = Word("HCLLO", {{{"H", 0.9}}, {{"C", 0.6}, {"E", 0.3}}, {{"L", 0.9}}, {{"L", 0.9}}, {{"O", 0.9}}});
    EXPECT_EQ(RescoreWord(shouted, {&list, nullptr, 3})[0].text, u"HELLO");
}

TEST(Rescoring, SpellingNeighboursAtOneEditAreOffered)
{
    // No character has an alternative here, so "hello" can be reached only by inserting an "l". It
    // has to be among the candidates, not first.
    const OcrWord read = Word("Helo", {{{"H", 0.9}}, {{"e", 0.9}}, {{"l", 0.9}}, {{"o", 0.9}}});
    WordLexicon list({{u"hello", 0}});
    const std::vector<WordCandidate> candidates = RescoreWord(read, {&list, nullptr, 5});
    EXPECT_TRUE(std::any_of(candidates.begin(), candidates.end(), [](const WordCandidate& c) { return c.text == u"Hello"; }));
}

TEST(Rescoring, WordsSeveralAlternativesAwayWinAndEditsAloneDoNot)
{
    WordLexicon list({{u"fortune", 0}, {u"to", 0}, {u"Greg", 0}, {u"grey", 0}});
    struct Case {
        const char* what;
        OcrWord read;
        std::u16string best;
    };
    // "fortune" needs "o" at 0.3 for "a" and "u" at 0.4 for "i"; with both offered it wins, but as
    // two bare edits it must not. "fo" is one edit from the listed "to" and still stays. "Greg"
    // matches the best letters of "greg" except for case, yet "grey" has to lead although its "y"
    // has 0.4 against 0.5.
    const Case cases[] = {
        {"two misread letters, both offered", Word("fartine", {{{"f", 0.9}}, {{"a", 0.6}, {"o", 0.3}}, {{"r", 0.9}}, {{"t", 0.9}},
                                                               {{"i", 0.5}, {"u", 0.4}}, {{"n", 0.9}}, {{"e", 0.9}}}),
         u"fortune"},
        {"two misread letters, none offered", Word("fartine", {{{"f", 0.9}}, {{"a", 0.9}}, {{"r", 0.9}}, {{"t", 0.9}},
                                                               {{"i", 0.9}}, {{"n", 0.9}}, {{"e", 0.9}}}),
         u"fartine"},
        {"a short word is not edited into another", Word("fo", {{{"f", 0.9}}, {{"o", 0.9}}}), u"fo"},
        {"lower-case words before names", Word("greg", {{{"g", 0.9}}, {{"r", 0.9}}, {{"e", 0.9}}, {{"g", 0.5}, {"y", 0.4}}}), u"grey"},
    };
    for (const Case& c : cases) {
        const std::vector<WordCandidate> candidates = RescoreWord(c.read, {&list, nullptr, 5});
        ASSERT_FALSE(candidates.empty()) << c.what;
        EXPECT_EQ(candidates[0].text, c.best) << c.what;
    }
}

TEST(Rescoring, OneCandidateWhenTheCountIsOne)
{
    const OcrWord read = Word("ab", {{{"a", 0.5}, {"o", 0.4}}, {{"b", 0.5}, {"d", 0.4}}});
    EXPECT_EQ(RescoreWord(read, {nullptr, nullptr, 1}).size(), 1u);
    // Two choices for each of two characters give ab, ad, ob and od, so a count of 20 is an upper
    // limit and the result is not padded.
    EXPECT_EQ(RescoreWord(read, {nullptr, nullptr, 20}).size(), 4u);
}

} // namespace
} // namespace engine
