/*
 * Checks the per-stroke measurements behind the text flags, then the choice of a nearby stroke,
 * then the rules that combine the two. The rule tests pass hand-made features and neighbour
 * indices straight to ApplyTextStrokeRules, so they depend on neither resampling nor distances.
 * Many lengths are multiples of the resampling spacing, which lets point counts be worked out by
 * hand, and several feature values sit right on a limit to pin down which side the limit belongs
 * to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/classifier/TextStrokeFeatures.h"
#include "testing/ink/SyntheticHandwriting.h"

namespace {


TEST(TextStrokeFeatures, MeasuresInWritingSizes)
{
    constexpr int kSize = 10;
    constexpr std::int32_t kFar = 2'000'000'000;
    struct Case {
        const char* name;
        StrokePath stroke;
        // Four less than the resampled point count and not clamped at zero: no points give -4, one
        // point gives -3, and 205 / 5 + 1 = 42 points give 38.
        double steps;
        // Stays at 100 until there are 39 angles to fill a window. A length of 210 gives 43 points
        // and 39 angles, and the one window of a straight stroke sums to 0.
        double windowTurning;
        // Leftward travel in writing sizes: going back from 100 to 40 is 60 / 10 = 6, and the
        // later move on to 70 does not lower it.
        double backtrack;
        // Signed distance in x from the first point to the last, in writing sizes: 0 to 70 gives
        // 7, and 50 to 0 gives -5.
        double advance;
    };
    // Resampled at 5: a straight stroke of length L has L / 5 + 1 points.
    const Case cases[] = {
        {"empty", StrokePath{}, -4, 100, 0, 0},
        {"a dot", StrokePath{{{3, 3}}}, -3, 100, 0, 0},
        {"38 angles: no window", StrokePath{{{0, 0}, {205, 0}}}, 38, 100, 0, 20.5},
        {"39 angles: one window of straight angles", StrokePath{{{0, 0}, {210, 0}}}, 39, 0, 0, 21},
        {"back from 100 to 40, then on to 70", StrokePath{{{0, 0}, {100, 0}, {40, 0}, {70, 0}}}, 35, 100, 6, 7},
        {"written leftwards", StrokePath{{{50, 0}, {0, 0}}}, 7, 100, 5, -5},
    };
    for (const Case& c : cases) {
        const TextStrokeFeatures f = ComputeStrokeTextFeatures(c.stroke, kSize);
        EXPECT_DOUBLE_EQ(f.steps, c.steps) << c.name;
        EXPECT_NEAR(f.windowTurning, c.windowTurning, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(f.backtrack, c.backtrack) << c.name;
        EXPECT_DOUBLE_EQ(f.advance, c.advance) << c.name;
    }

    // Wild coordinates: finite features and a bounded resampling.
    const TextStrokeFeatures wild = ComputeStrokeTextFeatures(StrokePath{{{kFar, 0}, {-kFar, kFar}, {kFar, -kFar}}}, kSize);
    EXPECT_LE(wild.steps, kMaxResampledPoints);
    // The leftward run is 4'000'000'000 units, which does not fit in 32 bits, so the difference
    // has to be taken in a wider type. The stroke ends at the x where it began, hence no advance.
    EXPECT_DOUBLE_EQ(wild.backtrack, 4e8);
    EXPECT_DOUBLE_EQ(wild.advance, 0);
}

TEST(TextStrokeFeatures, TurningAtStepResamplesAtHalfTheStep)
{
    // A square of side 40 resampled at 10: 17 points, 13 angles.
    const StrokePath square{{{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}};
    const ResampledTurning turning = TurningAtStep(square, 20);
    EXPECT_EQ(turning.pointCount, 17);
    EXPECT_EQ(turning.angleCount, 13);
    EXPECT_GT(turning.turning, 0.0);

    // An odd step is halved exactly: 21 gives 10.5, not 10. A straight stroke
    // of length 210 then has 21 points rather than 22.
    const StrokePath straight{{{0, 0}, {210, 0}}};
    EXPECT_EQ(TurningAtStep(straight, 21).pointCount, 21);
    EXPECT_EQ(TurningAtStep(straight, 20).pointCount, 22);
}

TEST(NearestSequenceNeighbour, NearestOfTheFourInOrderEarlierWinsTies)
{
    const auto dotAt = [](std::int32_t x) { return StrokePath{{{x, 0}}}; };
    struct Case {
        const char* name;
        std::vector<StrokePath> strokes;
        int k;
        // An index into strokes. When no neighbour has points, or there is no neighbour, the
        // result is k itself, so callers get a valid index.
        int expected;
    };
    const Case cases[] = {
        {"tie between k - 1 and k + 1", {dotAt(0), dotAt(10), dotAt(20)}, 1, 0},
        {"k + 1 strictly nearer", {dotAt(0), dotAt(15), dotAt(20)}, 1, 2},
        {"k + 2 nearer than both", {dotAt(0), dotAt(50), dotAt(100), dotAt(200), dotAt(101)}, 2, 4},
        {"tie between k + 1 and k - 2 keeps k + 1", {dotAt(0), dotAt(80), dotAt(100), dotAt(200)}, 2, 1},
        {"first stroke", {dotAt(0), dotAt(30), dotAt(10)}, 0, 2},
        {"only empty neighbours", {StrokePath{}, dotAt(0), StrokePath{}}, 1, 1},
        {"alone", {dotAt(0)}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestSequenceNeighbour(synthetic::StrokeListOf(c.strokes), c.k), c.expected) << c.name;
    }
}

// Features that pass every clause of the text predicate; each case breaks one.
TextStrokeFeatures Texty()
{
    // Both length limits are far off: with turning 8 they are 2.2 x 8 + 28.2 = 45.8 and 5.25 x 8 +
    // 15.2 = 57.2, against 10 steps.
    return {.steps = 10, .turning = 8, .windowTurning = 100, .backtrack = 0, .advance = 2};
}

TEST(TextStrokeRules, EveryClauseOfThePredicate)
{
    struct Case {
        const char* name;
        TextStrokeFeatures features;
        std::uint8_t text;
    };
    const auto with = [](auto change) {
        TextStrokeFeatures f = Texty();
        change(f);
        return f;
    };
    const Case cases[] = {
        {"text", Texty(), 1},
        {"window turning 5.05", with([](auto& f) { f.windowTurning = 5.05; }), 0},
        {"backtrack 9", with([](auto& f) { f.backtrack = 9; }), 0},
        {"advance past 0.2 steps + 6.6", with([](auto& f) { f.advance = 8.6; }), 0},
        {"long but advancing", with([](auto& f) { f.steps = 60; f.turning = 30; f.advance = 0.5; }), 1},
        {"long and written backwards", with([](auto& f) { f.steps = 60; f.turning = 30; f.advance = -1; }), 0},
        {"too few turns for 2.2 turning + 28.2", with([](auto& f) { f.steps = 50.2; f.turning = 10; }), 0},
        {"too few turns for 5.25 turning + 15.2", with([](auto& f) { f.steps = 20.45; f.turning = 1; }), 0},
    };
    for (const Case& c : cases) {
        const TextStrokeFeatures features[] = {c.features};
        // The only stroke is its own neighbour, so the neighbour passes can only hand it back its
        // own flag and the result shows the predicate alone.
        const int neighbours[] = {0};
        // Starts empty: the rules must size it to the number of strokes, and the comparison below
        // checks the size too.
        std::vector<std::uint8_t> flags;
        ApplyTextStrokeRules(features, neighbours, flags);
        EXPECT_EQ(flags, (std::vector<std::uint8_t>{c.text})) << c.name;
    }
}

// A text stroke with little turning takes its neighbour's flag as it stands
// at that moment: last to first for the first pass, first to last for the second.
TEST(TextStrokeRules, NeighbourPassesRunInTheirOrder)
{
    TextStrokeFeatures notText = Texty();
    // Fails the predicate by itself, since a backtrack of 9 is already too much, and so provides
    // the 0 that the passes spread.
    notText.backtrack = 20;
    // Caught by the first pass (10 > 3.32 x 2 + 0.8), not by the second.
    TextStrokeFeatures straightish = Texty();
    straightish.turning = 2;
    // Caught only by the second pass: 32 > 1.66 x 10 + 14.2 but not 3.32 x 10 + 0.8.
    TextStrokeFeatures longish = Texty();
    longish.steps = 32;
    longish.turning = 10;
    struct Case {
        const char* name;
        std::vector<TextStrokeFeatures> features;
        std::vector<int> neighbours;
        // In the forwards case of the first pass, stroke 2 is visited first and copies the 1 that
        // stroke 1 still has; only then does stroke 1 take the 0 of stroke 0, which leaves 0, 0,
        // 1.
        std::vector<std::uint8_t> flags;
    };
    const Case cases[] = {
        {"first pass chains backwards", {straightish, straightish, notText}, {1, 2, 1}, {0, 0, 0}},
        {"first pass does not chain forwards", {notText, straightish, straightish}, {1, 0, 1}, {0, 0, 1}},
        {"second pass chains forwards", {notText, longish, longish}, {1, 0, 1}, {0, 0, 0}},
        {"second pass does not chain backwards", {longish, longish, notText}, {1, 2, 1}, {1, 0, 0}},
        {"a turning neighbour keeps it text", {straightish, Texty()}, {1, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> flags;
        ApplyTextStrokeRules(c.features, c.neighbours, flags);
        EXPECT_EQ(flags, c.flags) << c.name;
    }
}

}  // namespace
