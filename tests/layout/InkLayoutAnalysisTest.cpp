/*
 * Runs the whole layout analysis on small synthetic drawings and checks the groups, labels and
 * strokes it returns. Analyze wraps the call for most tests, and ExpectValidPartition checks the
 * rules that hold whatever the labels are. Other tests look at the tuning of the two searches, the
 * ring size and the weights, and at early stops through the callback. The last test repeats the
 * analysis with a growing allocation budget, to see that running out of memory leaves a consistent
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/layout/AllocationLimit.h"
#include "tests/layout/PolylineInk.h"
#include "layout/InkLayoutAnalysis.h"

namespace {

using polyline_ink::Legs;
using polyline_ink::Polyline;
using Strokes = std::vector<std::int32_t>;

Polyline Rule(Point from, Point to)
{
    return Legs({from, to});
}

// A closed outline of five points, the last equal to the first, drawn as one stroke.
Polyline Frame(int left, int top, int right, int bottom)
{
    return Legs({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
}

// Everything one analysis returns. The status starts at -1 until AnalyzeInkLayout's result
// replaces it.
struct Analysis {
    int status = -1;
    InkGroupSet groups;
    StrokeRecordArray strokes;
    LayoutParams params;
};

// The default ring size of -1 lets the analysis choose one; another value is used as given. The
// parameters come in by value and are handed back in the result, because the analysis writes its
// freeze count into them.
Analysis Analyze(const std::vector<Polyline>& ink, LayoutParams params = {}, std::int32_t moveRingSize = -1,
                 const SearchKeepGoing& keepGoing = {})
{
    std::vector<LayoutInputStroke> inputs;
    for (const Polyline& points : ink) {
        // The inputs hold pointers into the caller's polylines, so those must stay alive and
        // unmoved until the analysis returns.
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    Analysis analysis;
    analysis.status = AnalyzeInkLayout(analysis.groups, analysis.strokes, inputs, 0.6, 6.0, params, 100,
                                       moveRingSize, keepGoing);
    analysis.params = params;
    return analysis;
}

// Every stroke of the array in exactly one group, groups numbered in order,
// the set's score their sum.
void ExpectValidPartition(const Analysis& analysis)
{
    // A multiset, so that a stroke named by two groups, or twice by one, makes the comparison
    // fail; a plain set would hide it.
    std::multiset<std::int32_t> members;
    std::int32_t index = 0;
    double score = 0.0;
    for (const InkGroup& group : analysis.groups.groups) {
        EXPECT_EQ(group.index, index++);
        EXPECT_FALSE(group.strokes.empty());
        EXPECT_FALSE(group.label.IsEmpty());
        members.insert(group.strokes.begin(), group.strokes.end());
        score += group.score;
    }
    EXPECT_EQ(analysis.groups.lastIndex, index - 1);
    // Allows for rounding, since the analysis may have added the scores in another order.
    EXPECT_DOUBLE_EQ(analysis.groups.score, score);
    std::multiset<std::int32_t> expected;
    // Counts the strokes of the returned array, not of the input, because the analysis can split
    // one input stroke into several.
    for (std::size_t s = 0; s < analysis.strokes.size(); ++s) {
        expected.insert(static_cast<std::int32_t>(s));
    }
    EXPECT_EQ(members, expected);
}

std::vector<std::string> Labels(const InkGroupSet& set)
{
    std::vector<std::string> labels;
    for (const InkGroup& group : set.groups) {
        labels.emplace_back(group.label.View());
    }
    return labels;
}

std::vector<Strokes> GroupStrokes(const InkGroupSet& set)
{
    std::vector<Strokes> groups;
    for (const InkGroup& group : set.groups) {
        groups.push_back(group.strokes);
    }
    return groups;
}

// The frame is 600 by 300, with inner rules at a third and two thirds of each side, which gives
// nine cells of 200 by 100.
std::vector<Polyline> TableWithFrame()
{
    return {Frame(0, 0, 600, 300), Rule({0, 100}, {600, 100}), Rule({0, 200}, {600, 200}),
            Rule({200, 0}, {200, 300}), Rule({400, 0}, {400, 300})};
}

TEST(InkLayoutAnalysis, ATableWhoseFrameIsOneStrokeIsOneTableGroup)
{
    const Analysis analysis = Analyze(TableWithFrame());
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    EXPECT_EQ(Labels(analysis.groups), (std::vector<std::string>{"table"}));
}

TEST(InkLayoutAnalysis, ATableOfEightRulesIsOneTableGroup)
{
    // Table detection alone leaves the outer vertical rules out of the
    // candidate; the search joins them.
    const Analysis analysis = Analyze({Rule({0, 0}, {600, 0}), Rule({0, 100}, {600, 100}), Rule({0, 200}, {600, 200}),
                                       Rule({0, 300}, {600, 300}), Rule({0, 0}, {0, 300}), Rule({200, 0}, {200, 300}),
                                       Rule({400, 0}, {400, 300}), Rule({600, 0}, {600, 300})});
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    EXPECT_EQ(Labels(analysis.groups), (std::vector<std::string>{"table"}));
}

// A box as a hand draws it, a little off square, and an arrow of three
// strokes pointing at its left side.
std::vector<Polyline> BoxAndArrow()
{
    return {Legs({{400, 0}, {700, 3}, {702, 200}, {398, 204}, {401, 2}}), Rule({0, 100}, {380, 100}),
            Rule({380, 100}, {340, 70}), Rule({380, 100}, {340, 130})};
}

TEST(InkLayoutAnalysis, ABoxAndAnArrowPointingAtItAreARectangleAndAnArrow)
{
    const Analysis analysis = Analyze(BoxAndArrow());
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    EXPECT_EQ(Labels(analysis.groups), (std::vector<std::string>{"rectangle", "arrow"}));
    // The order of the groups is part of the result: the box, drawn first, comes first, and the
    // arrow keeps its shaft and both head strokes together.
    EXPECT_EQ(GroupStrokes(analysis.groups), (std::vector<Strokes>{{0}, {1, 2, 3}}));
}

// Both legs contain the corner (300, 0), as the last point of the first and the first point of the
// second, so the split leaves no gap.
TEST(InkLayoutAnalysis, AConnectorInOneStrokeIsSplitIntoItsLegs)
{
    const Polyline connector = Legs({{0, 0}, {300, 0}, {300, 300}});
    const Analysis analysis = Analyze({connector});
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    // The stroke keeps its number and first leg; the second leg follows it.
    ASSERT_EQ(analysis.strokes.size(), 2u);
    EXPECT_EQ(analysis.strokes[0].points.front(), (Point{0, 0}));
    EXPECT_EQ(analysis.strokes[0].points.back(), (Point{300, 0}));
    EXPECT_EQ(analysis.strokes[1].points.front(), (Point{300, 0}));
    EXPECT_EQ(analysis.strokes[1].points.back(), (Point{300, 300}));
    EXPECT_EQ(Labels(analysis.groups), (std::vector<std::string>{"line", "line"}));
}

TEST(InkLayoutAnalysis, ALineWeightOfMinusOneLeavesTheSecondSearchNoLines)
{
    LayoutParams params;
    // Exactly -1 is needed. SplitDrawingParams keeps that value for the second search but replaces
    // others, -0.5 for instance, by 1.4.
    params.weights[1] = -1.0;
    const Analysis analysis = Analyze({Legs({{0, 0}, {300, 0}, {300, 300}})}, params);
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    for (const InkGroup& group : analysis.groups.groups) {
        EXPECT_NE(group.label, "line");
    }
}

TEST(InkLayoutAnalysis, AFreeScribbleIsADrawing)
{
    // A fixed curve and not random points, so each run sees the same ink. The amplitudes add up to
    // 190 across and 150 down, so it stays between 10 and 390 in x and between 50 and 350 in y.
    Polyline scribble;
    for (int k = 0; k < 120; ++k) {
        const double t = k * 0.21;
        scribble.push_back({static_cast<int>(200 + 150 * std::sin(t * 1.7) + 40 * std::cos(t * 5.3)),
                            static_cast<int>(200 + 120 * std::cos(t * 2.3) + 30 * std::sin(t * 7.1))});
    }
    const Analysis analysis = Analyze({scribble});
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    ExpectValidPartition(analysis);
    EXPECT_EQ(Labels(analysis.groups), (std::vector<std::string>{"drawing"}));
}


// Ink too small for much of a search. None of these strokes is split, so the stroke count must
// match the input, and since no group is empty there can be no more groups than strokes.
TEST(InkLayoutAnalysis, NoStrokesOneStrokeAndTwoStrokesGiveValidResults)
{
    struct Case {
        const char* name;
        std::vector<Polyline> ink;
        std::size_t groups;
    };
    const std::vector<Case> cases = {
        {"no stroke", {}, 0},
        {"one dot", {{{10, 10}}}, 1},
        {"one rule", {Rule({0, 0}, {300, 0})}, 1},
        {"two dots", {{{10, 10}}, {{12, 11}}}, 1},
        {"two rules far apart", {Rule({0, 0}, {300, 0}), Rule({0, 2000}, {300, 2000})}, 2},
        {"dots only", {{{10, 10}}, {{30, 10}}, {{50, 12}}, {{70, 10}}, {{90, 11}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Analysis analysis = Analyze(c.ink);
        ASSERT_EQ(analysis.status, kInkLayoutOk);
        EXPECT_EQ(analysis.strokes.size(), c.ink.size());
        ExpectValidPartition(analysis);
        EXPECT_LE(analysis.groups.groups.size(), c.ink.size());
        if (c.ink.size() <= 2) {
            EXPECT_GE(analysis.groups.groups.size(), c.ink.empty() ? 0u : 1u);
        }
    }
}

TEST(InkLayoutAnalysis, ARingSizeOfTheCallerReachesBothSearchesAndFreezesAfterTheSlots)
{
    LayoutParams params;
    std::int32_t ringSize = 7;
    // The ring size is both input and output: 7 is kept, while -1 would be replaced by a chosen
    // size. The last argument, 100, ends up as the freeze count.
    ChooseMoveRing(InkGroupSet{}, 3, ringSize, params, 100);
    EXPECT_EQ(ringSize, 7);
    EXPECT_EQ(params.freezeCount, 100.0);

    const Analysis analysis = Analyze(BoxAndArrow(), LayoutParams{}, 7);
    ASSERT_EQ(analysis.status, kInkLayoutOk);
    // Finding 100 in the returned parameters shows that the whole analysis treats the caller's
    // ring size in the same way.
    EXPECT_EQ(analysis.params.freezeCount, 100.0);
}

TEST(InkLayoutAnalysis, TheRingSizeIsChosenFromStrokesAndGroups)
{
    struct Case {
        std::int32_t strokes;
        std::size_t groups;
        std::int32_t ringSize;
        double freezeCount;
    };
    // Read in pairs. With as many groups as strokes, 19 strokes give a ring of 5 and a freeze
    // count of 1, while 20 give 10 and the 100 passed in. At four groups, 8 strokes give 5 and 12
    // give 10. Two strokes in two groups are a case of their own with 12.
    const Case cases[] = {{2, 2, 12, 1.0}, {25, 25, 10, 100.0}, {20, 20, 10, 100.0},
                          {12, 4, 10, 1.0}, {8, 4, 5, 1.0},     {19, 19, 5, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokes);
        InkGroupSet set;
        // Default groups are enough, since the expected values follow from the two counts.
        set.groups.resize(c.groups);
        LayoutParams params;
        std::int32_t ringSize = -1;
        ChooseMoveRing(set, c.strokes, ringSize, params, 100);
        EXPECT_EQ(ringSize, c.ringSize);
        EXPECT_EQ(params.freezeCount, c.freezeCount);
    }
}

// The second search replaces weights 0 and 1 by 1.0 and 1.4, keeps 2, 3 and 11 as the caller set
// them, and sets 4 to 10 to -1. A caller's weight 1 of exactly -1 survives, so a kind that was
// switched off does not come back.
TEST(InkLayoutAnalysis, TheSecondSearchWeights)
{
    LayoutParams caller;
    caller.weights = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, 1.3};
    EXPECT_EQ(SplitDrawingParams(caller).weights,
              (ShapeKindWeights{1.0, 1.4, 0.3, 0.4, -1, -1, -1, -1, -1, -1, -1, 1.3}));
    caller.weights[1] = -1.0;
    EXPECT_EQ(SplitDrawingParams(caller).weights[1], -1.0);
    caller.weights[1] = -0.5;
    EXPECT_EQ(SplitDrawingParams(caller).weights[1], 1.4);
}

// The callback refuses at its first poll. The result must still be a valid partition with a good
// status, so a caller who needs to know about the stop has to remember it.
TEST(InkLayoutAnalysis, AStopFromTheCallbackIsNotAFailure)
{
    int polls = 0;
    const Analysis analysis = Analyze(TableWithFrame(), LayoutParams{}, -1, [&polls] {
        ++polls;
        return false;
    });
    EXPECT_EQ(analysis.status, kInkLayoutOk);
    // Without at least one poll, the test would pass without having stopped anything.
    EXPECT_GE(polls, 1);
    ExpectValidPartition(analysis);
}

// The page recognition drops a stopped analysis, so it lets the stop end the
// analysis: only the first search's iterations run after it. Without a stop
// the option changes nothing.
TEST(InkLayoutAnalysis, AStopEndsTheWholeAnalysisOnlyWhenTheCallerAsks)
{
    // A table, a box with an arrow and two scribbles, which give the second
    // search drawings to work on.
    std::vector<Polyline> ink = TableWithFrame();
    for (const Polyline& part : BoxAndArrow()) {
        Polyline moved = part;
        for (Point& p : moved) {
            // Moves the box and arrow clear of the table, which ends at x = 600; the arrow now
            // starts at 1000.
            p.x += 1000;
        }
        ink.push_back(moved);
    }
    // The centres lie 150 apart while each scribble reaches up to 190 to either side, so the two
    // overlap.
    for (const int offset : {2000, 2150}) {
        Polyline scribble;
        for (int k = 0; k < 120; ++k) {
            const double t = k * 0.21;
            scribble.push_back({static_cast<int>(offset + 150 * std::sin(t * 1.7) + 40 * std::cos(t * 5.3)),
                                static_cast<int>(200 + 120 * std::cos(t * 2.3) + 30 * std::sin(t * 7.1))});
        }
        ink.push_back(scribble);
    }
    // One analysis with its search statistics and the number of callback polls. The options and
    // the callback refer to this object, so it has to outlive the call.
    struct Run {
        Analysis analysis;
        ShapeGroupSearchStats stats;
        int polls = 0;
    };
    const auto run = [&ink](int stopAtPoll, bool stopEndsAnalysis) {
        Run out;
        std::vector<LayoutInputStroke> inputs;
        for (const Polyline& points : ink) {
            inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
        }
        InkLayoutOptions options;
        options.search.stats = &out.stats;
        options.stopEndsAnalysis = stopEndsAnalysis;
        // The count goes up before the comparison, so each poll is counted. With 2, the first poll
        // returns true and the later ones false; 0 means no stop. Once it has refused, the
        // callback goes on refusing.
        const SearchKeepGoing keepGoing = [&out, stopAtPoll] { return ++out.polls < stopAtPoll || stopAtPoll == 0; };
        out.analysis.status = AnalyzeInkLayout(out.analysis.groups, out.analysis.strokes, inputs, 0.6, 6.0,
                                               out.analysis.params, 100, -1, keepGoing, options);
        return out;
    };

    // Neither run is stopped, so the option must make no difference, down to the exact score and
    // the iteration count.
    const Run whole = run(0, false);
    const Run asked = run(0, true);
    EXPECT_EQ(asked.analysis.status, kInkLayoutOk);
    EXPECT_EQ(GroupStrokes(asked.analysis.groups), GroupStrokes(whole.analysis.groups));
    EXPECT_EQ(Labels(asked.analysis.groups), Labels(whole.analysis.groups));
    EXPECT_EQ(asked.analysis.groups.score, whole.analysis.groups.score);
    EXPECT_EQ(asked.stats.iterations, whole.stats.iterations);

    for (const int stopAt : {1, 2}) {
        SCOPED_TRACE(stopAt);
        const Run goesOn = run(stopAt, false);
        const Run ends = run(stopAt, true);
        EXPECT_EQ(ends.analysis.status, kInkLayoutOk);
        ExpectValidPartition(ends.analysis);
        // The first search ran stopAt iterations; the second search ran too
        // unless the stop ended the analysis.
        EXPECT_EQ(ends.stats.iterations, stopAt);
        // Both searches add to the same statistics, so a count above the stopping point shows that
        // the second search ran as well.
        EXPECT_GT(goesOn.stats.iterations, stopAt);
        // The poll after the stop is the search's last one.
        EXPECT_EQ(ends.polls, stopAt + 1);
    }
}

// Finds out roughly how many allocations a full run makes, then repeats the run with budgets from
// zero up to that number. Each run must end in success with a valid partition, or in the failure
// status with groups that name only existing strokes. The input must stay as it was in both cases.
TEST(InkLayoutAnalysis, AnAllocationFailureGives8AndLeavesTheInputUnharmed)
{
    std::vector<Polyline> ink = BoxAndArrow();
    ink.push_back(Legs({{0, 400}, {300, 400}, {300, 700}}));  // a connector, so the refinement splits
    // A separate copy to compare with, because the inputs point into the ink itself.
    const std::vector<Polyline> original = ink;
    std::vector<LayoutInputStroke> inputs;
    for (const Polyline& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    // The allocations of a whole run, then a failure at points spread over them.
    std::int64_t total = 0;
    {
        InkGroupSet groups;
        StrokeRecordArray strokes;
        LayoutParams params;
        ASSERT_EQ(AnalyzeInkLayout(groups, strokes, inputs, 0.6, 6.0, params, 100, -1, {}), kInkLayoutOk);
        // Doubles the budget until nothing is refused, so the total is a power of two at or above
        // the need: a run of 5000 allocations fails with 4096 and gets through with 8192.
        for (std::int64_t allowed = 1;; allowed *= 2) {
            AllocationLimit limit(allowed);
            InkGroupSet more;
            StrokeRecordArray moreStrokes;
            LayoutParams moreParams;
            const int status = AnalyzeInkLayout(more, moreStrokes, inputs, 0.6, 6.0, moreParams, 100, -1, {});
            if (!limit.Tripped()) {
                EXPECT_EQ(status, kInkLayoutOk);
                total = allowed;
                break;
            }
        }
    }
    // Keeps the number of runs bounded. A total of 8192 gives a stride of 20, so after the first
    // 64 budgets, tried one by one, about 400 more follow.
    const std::int64_t stride = std::max<std::int64_t>(1, total / 400);
    int failures = 0;
    for (std::int64_t allowed = 0; allowed < total; allowed += (allowed < 64 ? 1 : stride)) {
        SCOPED_TRACE(allowed);
        InkGroupSet groups;
        StrokeRecordArray strokes;
        LayoutParams params;
        int status = -1;
        bool tripped = false;
        {
            // The limit covers only the analysis. The checks below allocate too, so it must be
            // gone before they run, and Tripped is copied out while it still exists.
            AllocationLimit limit(allowed);
            status = AnalyzeInkLayout(groups, strokes, inputs, 0.6, 6.0, params, 100, -1, {});
            tripped = limit.Tripped();
        }
        EXPECT_EQ(ink, original);
        // The budget was enough, so nothing excuses a status other than success.
        if (!tripped) {
            EXPECT_EQ(status, kInkLayoutOk);
            continue;
        }
        if (status == kInkLayoutOk) {
            // Refusals that are recovered from: a sort's temporary buffer,
            // or a search that cannot set up its working structures (it then
            // makes no move and reports success by its own rule). The result
            // is still a valid partition.
            ExpectValidPartition({status, std::move(groups), std::move(strokes), params});
            continue;
        }
        ++failures;
        EXPECT_EQ(status, kInkLayoutFailed);
        // Whatever the groups hold names a stroke of the array handed back.
        for (const InkGroup& group : groups.groups) {
            for (const std::int32_t stroke : group.strokes) {
                // A failure can leave groups behind. They need not form a partition, but a caller
                // may still use their stroke numbers as indices, so each must lie within the
                // returned array.
                EXPECT_GE(stroke, 0);
                EXPECT_LT(static_cast<std::size_t>(stroke), strokes.size());
            }
        }
        // The strokes of a failed run must still be in a state that can be freed, and each failing
        // budget tries this on a different state.
        FreeLayoutStrokes(strokes);
    }
    // Guards against a test that proves nothing: if nearly all refusals were recovered from, or
    // the budgets missed the analysis, the failure checks above would hardly run.
    EXPECT_GT(failures, 100);
}

}  // namespace
