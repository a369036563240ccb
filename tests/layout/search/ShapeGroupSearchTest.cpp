/*
 * Checks the shape group search from three sides: against a literal implementation on random inks,
 * against known answers on hand-built inks, and at its two inner choices, FindSplitStroke and
 * ChooseMove, on small score tables. RunSearch carries the whole-search tests: it prepares a fresh
 * ink, hands it to the FastSearch or LiteralSearch adapter, and copies the results into a
 * SearchOutcome. Describe and Partition then turn the group set into forms that compare directly,
 * and ExpectMapsDescribeGroups checks that the stroke map still agrees with the groups. Tests that
 * need to set up odd input or parameters call SearchShapeGroups themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "layout/search/ShapeGroupMoveChoice.h"
#include "layout/search/ShapeGroupSearch.h"
#include "testing/layout/LiteralShapeGroupSearch.h"
#include "testing/layout/SearchInk.h"
#include "testing/layout/SparseFromDense.h"
#include "testing/layout/SquareMatrix.h"

namespace {

using search_ink::PreparedInk;
using search_ink::Stroke;

// The case tables fill this by position, as in {3, 5, 100.0, true}, so reordering the fields would
// silently change what the cases mean.
struct SearchSetup {
    // Also the move budget: with 3 the box-and-arrow ink stops after three moves, and with 0 it
    // makes none.
    std::int32_t extraGroupSlots = 100;
    std::int32_t ringSize = 5;
    // RunSearch copies this into the LayoutParams before Prepare, because the searcher reads it
    // from there and not from the setup.
    double freezeCount = 100.0;
    bool firstPass = true;
};

// Holds copies, since the PreparedInk and LayoutParams that the searcher writes to are local to
// RunSearch.
struct SearchOutcome {
    bool succeeded = false;
    InkGroupSet groups;
    std::vector<std::int32_t> strokeToGroup;
    // Taken from the LayoutParams, not from the stats. The two can differ: a budget of three moves
    // leaves 2.0 here and 3 in stats.appliedMoves.
    double appliedMoves = 0.0;
    ShapeGroupSearchStats stats;
    int callbackCalls = 0;
};

// The partition as text: each group's sorted strokes, label and score.
std::string Describe(const InkGroupSet& set)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // scores and not merely close ones.
    out.precision(17);
    out << "score " << set.score << " last " << set.lastIndex << "\n";
    for (const InkGroup& group : set.groups) {
        // Sorting a copy hides the order in which strokes joined a group. The order of the groups
        // is kept, so a difference in numbering still shows.
        std::vector<std::int32_t> strokes = group.strokes;
        std::sort(strokes.begin(), strokes.end());
        out << group.index << " " << group.label.View() << " " << group.score << " :";
        for (const std::int32_t s : strokes) {
            out << " " << s;
        }
        out << "\n";
    }
    return out.str();
}

// Sorts within and across groups, so neither numbering nor join order matters: groups {5, 4, 6}
// and {3, 0, 1, 2} come out as {0, 1, 2, 3}, {4, 5, 6}. Expected values must be written in that
// sorted form.
std::vector<std::vector<std::int32_t>> Partition(const InkGroupSet& set)
{
    std::vector<std::vector<std::int32_t>> out;
    for (const InkGroup& group : set.groups) {
        std::vector<std::int32_t> strokes = group.strokes;
        std::sort(strokes.begin(), strokes.end());
        out.push_back(strokes);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The searcher is a template parameter so that both adapters run under the same preparation,
// callback and statistics. A negative stopAfterCalls never stops the search.
template <typename Searcher>
SearchOutcome RunSearch(const std::vector<Stroke>& ink, const SearchSetup& setup, Searcher searcher,
                        int stopAfterCalls = -1, std::int32_t memoNodeLimit = SymbolTrie::kMaxNodes)
{
    LayoutParams params;
    params.freezeCount = setup.freezeCount;
    // Prepared anew for each run because the search changes the groups and maps in place; two runs
    // on one ink therefore start from the same state.
    PreparedInk prepared = search_ink::Prepare(ink, params, setup.firstPass, setup.extraGroupSlots);
    SearchOutcome outcome;
    const SearchKeepGoing keepGoing = [&outcome, stopAfterCalls] {
        ++outcome.callbackCalls;
        // Calls before number stopAfterCalls answer true, that one and later ones false. With 1
        // the first call already answers false, as 1 < 1 does not hold.
        return stopAfterCalls < 0 || outcome.callbackCalls < stopAfterCalls;
    };
    ShapeGroupSearchOptions options;
    // The search writes through this pointer and the callback counts through a reference, so
    // outcome has to exist before the searcher runs.
    options.stats = &outcome.stats;
    options.memoNodeLimit = memoNodeLimit;
    outcome.succeeded = searcher(prepared, params, setup, keepGoing, options);
    outcome.groups = prepared.groups;
    outcome.strokeToGroup = prepared.arrays.strokeToGroup;
    outcome.appliedMoves = params.appliedMoves;
    return outcome;
}

// Passes the adjacency as well, which the literal search does not take. The separate searchScore
// is dropped; the tests compare the score stored in the group set.
bool FastSearch(PreparedInk& ink, LayoutParams& params, const SearchSetup& setup, const SearchKeepGoing& keepGoing,
                const ShapeGroupSearchOptions& options)
{
    double searchScore = 0.0;
    return SearchShapeGroups(searchScore, ink.groups, ink.strokes, ink.arrays.adjacency, ink.arrays.endScores,
                             ink.arrays.strokeToGroup, ink.arrays.groupByIndex, setup.extraGroupSlots, setup.ringSize,
                             params, setup.firstPass, keepGoing, options);
}

// Has the same signature as FastSearch so that RunSearch can take either one.
bool LiteralSearch(PreparedInk& ink, LayoutParams& params, const SearchSetup& setup, const SearchKeepGoing& keepGoing,
                   const ShapeGroupSearchOptions& options)
{
    return literal_search::SearchShapeGroups(ink.groups, ink.strokes, ink.arrays.endScores, ink.arrays.strokeToGroup,
                                             ink.arrays.groupByIndex, setup.extraGroupSlots, setup.ringSize, params,
                                             setup.firstPass, keepGoing, options);
}

// The rule a finished search must keep: a group's index is its position in the list, the stroke
// map names that index for each of its strokes, and lastIndex is the group count minus one.
void ExpectMapsDescribeGroups(const SearchOutcome& outcome)
{
    std::int32_t index = 0;
    for (const InkGroup& group : outcome.groups.groups) {
        EXPECT_EQ(group.index, index);
        for (const std::int32_t s : group.strokes) {
            EXPECT_EQ(outcome.strokeToGroup[static_cast<std::size_t>(s)], index);
        }
        ++index;
    }
    EXPECT_EQ(outcome.groups.lastIndex, index - 1);
}

TEST(ShapeGroupSearch, GivesTheLiteralSearchsPartitionOnRandomInks)
{
    // Varies slots, ring size, freeze count and pass flag together; the freeze counts include zero
    // and a negative value.
    const SearchSetup setups[] = {
        {100, 5, 100.0, true}, {100, 10, 1.0, true}, {100, 12, -1.0, false}, {20, 2, 100.0, true}, {100, 5, 0.0, false},
    };
    int moved = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // The second argument runs over 8, 16, 24, 32 and 40. Seed 1 gives 7 % 5 = 2, so 8 + 2 * 8
        // = 24. Size and setup both follow the seed modulo 5, so a given setup meets the same size
        // each time.
        const std::vector<Stroke> ink = search_ink::RandomInk(seed, 8 + static_cast<int>(seed * 7 % 5) * 8);
        const SearchSetup& setup = setups[seed % std::size(setups)];
        const SearchOutcome fast = RunSearch(ink, setup, FastSearch);
        const SearchOutcome literal = RunSearch(ink, setup, LiteralSearch);
        // An assertion, so the first differing seed ends the test before later seeds bury it in
        // output.
        ASSERT_EQ(Describe(fast.groups), Describe(literal.groups)) << "seed " << seed;
        EXPECT_EQ(fast.strokeToGroup, literal.strokeToGroup) << "seed " << seed;
        EXPECT_EQ(fast.appliedMoves, literal.appliedMoves) << "seed " << seed;
        EXPECT_EQ(fast.stats.iterations, literal.stats.iterations) << "seed " << seed;
        EXPECT_EQ(fast.stats.appliedMoves, literal.stats.appliedMoves) << "seed " << seed;
        EXPECT_EQ(fast.callbackCalls, literal.callbackCalls) << "seed " << seed;
        // The one figure allowed to differ: the fast search may classify less often than the
        // literal one, but not more often.
        EXPECT_LE(fast.stats.classifierCalls, literal.stats.classifierCalls) << "seed " << seed;
        ExpectMapsDescribeGroups(fast);
        moved += fast.stats.appliedMoves > 0 ? 1 : 0;
    }
    // Guards against an empty comparison: if the inks hardly ever led to a move, both searches
    // would agree by doing nothing. More than 20 of the 30 seeds must move something.
    EXPECT_GT(moved, 20);
}

// Stroke numbers run on from part to part, so in TwoBoxes the second box holds strokes 4 to 7. The
// expected partitions rely on this.
std::vector<Stroke> Concat(const std::vector<std::vector<Stroke>>& parts)
{
    std::vector<Stroke> out;
    for (const std::vector<Stroke>& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::vector<Stroke> TwoBoxes()
{
    return Concat({search_ink::FourStrokeBox(100, 100, 300, 200), search_ink::FourStrokeBox(1500, 100, 300, 200)});
}

std::vector<Stroke> BoxWithArrow()
{
    return Concat({search_ink::FourStrokeBox(100, 100, 300, 200), search_ink::ThreeStrokeArrow({420, 200}, {800, 200})});
}

// Three humped words, then a circle well apart from them.
std::vector<Stroke> WordsNextToCircle()
{
    std::vector<Stroke> ink;
    for (int word = 0; word < 3; ++word) {
        Stroke humps;
        for (int i = 0; i <= 24; ++i) {
            // Each word has 25 points, 5 apart, whose y alternates between 300 and 270 in runs of
            // three. Word 0 covers x from 100 to 220 and word 1 starts at 260, leaving a gap of
            // 40.
            humps.push_back({100 + word * 160 + i * 5, 300 - ((i % 6 < 3) ? 0 : 30)});
        }
        ink.push_back(humps);
    }
    ink.push_back(search_ink::Circle({1400, 300}, 150, 60));
    return ink;
}

TEST(ShapeGroupSearch, FindsTheObviousGroupsOfHandBuiltInks)
{
    using Groups = std::vector<std::vector<std::int32_t>>;
    struct Case {
        const char* name;
        std::vector<Stroke> ink;
        Groups expected;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"two separate boxes", TwoBoxes(), {{0, 1, 2, 3}, {4, 5, 6, 7}}, {"parallelogram", "parallelogram"}},
        {"a box with an arrow", BoxWithArrow(), {{0, 1, 2, 3}, {4, 5, 6}}, {"parallelogram", "arrow"}},
        {"words next to a circle", WordsNextToCircle(), {{0}, {1}, {2}, {3}}, {"drawing", "drawing", "drawing", "circle"}},
    };
    for (const Case& c : cases) {
        const SearchOutcome outcome = RunSearch(c.ink, SearchSetup{}, FastSearch);
        EXPECT_TRUE(outcome.succeeded) << c.name;
        EXPECT_EQ(Partition(outcome.groups), c.expected) << c.name << "\n" << Describe(outcome.groups);
        std::vector<std::string> labels;
        for (const InkGroup& group : outcome.groups.groups) {
            labels.emplace_back(group.label.View());
        }
        // Labels are compared as a sorted list because the order of the groups is not part of the
        // expectation. This checks which labels occur, not which group carries which.
        std::sort(labels.begin(), labels.end());
        std::vector<std::string> expectedLabels = c.labels;
        std::sort(expectedLabels.begin(), expectedLabels.end());
        EXPECT_EQ(labels, expectedLabels) << c.name;
        ExpectMapsDescribeGroups(outcome);
    }
}

// Each stopping rule, with what the search reports about its run.
TEST(ShapeGroupSearch, StopsByBudgetIdlenessAndCallback)
{
    struct Case {
        const char* name;
        SearchSetup setup;
        int stopAfterCalls;
        std::int64_t iterations;
        std::int64_t appliedMoves;
        double appliedMovesParam;
        int callbackCalls;
    };
    // In each case the callback is asked once more than there are iterations. The case that
    // answers false at once still completes one iteration with one move, so a refusal does not
    // undo or prevent that move.
    const Case cases[] = {
        // The third move spends the budget; the counter read before it is 2.
        {"budget of three moves", {3, 5, 100.0, true}, -1, 3, 3, 2.0, 4},
        // Every fresh group has the repeat count 0: all frozen, R - 1 idle iterations.
        {"freeze count 0 freezes every group", {100, 5, 0.0, true}, -1, 4, 0, 0.0, 5},
        {"callback answering false at once", {100, 5, 100.0, true}, 1, 1, 1, 0.0, 2},
        {"no spare group slots", {0, 5, 100.0, true}, -1, 0, 0, 0.0, 1},
    };
    for (const Case& c : cases) {
        const SearchOutcome outcome = RunSearch(BoxWithArrow(), c.setup, FastSearch, c.stopAfterCalls);
        // Stopping early by any of these rules counts as success; only running out of memo nodes
        // is tested as a failure.
        EXPECT_TRUE(outcome.succeeded) << c.name;
        EXPECT_EQ(outcome.stats.iterations, c.iterations) << c.name;
        EXPECT_EQ(outcome.stats.appliedMoves, c.appliedMoves) << c.name;
        EXPECT_EQ(outcome.appliedMoves, c.appliedMovesParam) << c.name;
        EXPECT_EQ(outcome.callbackCalls, c.callbackCalls) << c.name;
        ExpectMapsDescribeGroups(outcome);
    }
}

TEST(ShapeGroupSearch, KeepsAppliedMovesWithoutTheFirstPassFlag)
{
    LayoutParams params;
    params.freezeCount = 100.0;
    // A value that the search would not produce by itself here, so finding it unchanged shows that
    // a run without the flag does not write the counter.
    params.appliedMoves = 7.0;
    PreparedInk ink = search_ink::Prepare(BoxWithArrow(), params, false);
    double searchScore = 0.0;
    ASSERT_TRUE(SearchShapeGroups(searchScore, ink.groups, ink.strokes, ink.arrays.adjacency, ink.arrays.endScores,
                                  ink.arrays.strokeToGroup, ink.arrays.groupByIndex, 100, 5, params, false, {}));
    EXPECT_EQ(params.appliedMoves, 7.0);
}

// The best partition is kept whatever stops the search, renumbered.
TEST(ShapeGroupSearch, ReturnsTheBestPartitionWhenTheMemoRunsOut)
{
    const std::vector<Stroke> ink = BoxWithArrow();
    const auto n = static_cast<std::int32_t>(ink.size());
    // Root and one node per single-stroke set: the first move's new set fails.
    const SearchOutcome failed = RunSearch(ink, SearchSetup{}, FastSearch, -1, n + 1);
    // With seven strokes the limit is 8 nodes, all used by the starting partition. The search
    // reports the failure, yet the groups and maps it leaves must still be usable.
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(Partition(failed.groups).size(), ink.size());
    ExpectMapsDescribeGroups(failed);
    // Too small even for the start: no move, and no failure.
    const SearchOutcome unstarted = RunSearch(ink, SearchSetup{}, FastSearch, -1, n);
    EXPECT_TRUE(unstarted.succeeded);
    EXPECT_EQ(unstarted.stats.iterations, 0);
    EXPECT_EQ(Partition(unstarted.groups).size(), ink.size());
}

// The iteration count is compared too, since the ring size R also sets how many idle iterations
// end a run, namely R - 1; a different effective size could show there even with equal groups.
TEST(ShapeGroupSearch, TakesRingSizesBelowTwoAsTwo)
{
    const SearchOutcome two = RunSearch(BoxWithArrow(), {100, 2, 100.0, true}, FastSearch);
    for (const std::int32_t ringSize : {0, 1, -5}) {
        const SearchOutcome small = RunSearch(BoxWithArrow(), {100, ringSize, 100.0, true}, FastSearch);
        EXPECT_EQ(Describe(small.groups), Describe(two.groups)) << ringSize;
        EXPECT_EQ(small.stats.iterations, two.stats.iterations) << ringSize;
    }
}

TEST(ShapeGroupSearch, MakesNoMoveOnInconsistentInput)
{
    LayoutParams params;
    params.freezeCount = 100.0;
    PreparedInk ink = search_ink::Prepare(BoxWithArrow(), params, true);
    // The ink has strokes 0 to 6, so 99 names no record. The search must notice this before its
    // first iteration and return the seven starting groups, still reporting success.
    ink.groups.groups.front().strokes.push_back(99);
    double searchScore = 0.0;
    ShapeGroupSearchStats stats;
    ASSERT_TRUE(SearchShapeGroups(searchScore, ink.groups, ink.strokes, ink.arrays.adjacency, ink.arrays.endScores,
                                  ink.arrays.strokeToGroup, ink.arrays.groupByIndex, 100, 5, params, true, {},
                                  {&stats}));
    EXPECT_EQ(stats.iterations, 0);
    EXPECT_EQ(ink.groups.groups.size(), 7u);
}

// End scores of four strokes: 0-1 strongly linked, 1-2 weakly, 0-2 barely.
SparseSquareTable<double> LinkScores()
{
    SquareMatrix<double> scores(4, 0.0);
    // Writes both halves so that the table is symmetric. Pairs not linked below, such as 0 and 3,
    // keep the score 0.0.
    const auto link = [&scores](std::int32_t a, std::int32_t b, double value) {
        scores(a, b) = value;
        scores(b, a) = value;
    };
    link(0, 1, 3.5);
    link(1, 2, 1.0);
    link(0, 2, 0.5);
    link(2, 3, 2.0);
    return SparseFromDense(scores);
}

// For strokes 0, 1, 2 the tree keeps the links 3.5 and 1.0 and leaves out 0.5. A stroke is split
// off only if its own strongest link is below that of the stroke at the other end, and only the
// first end of the link as listed is considered. A single stroke has no link and reports 4.0.
TEST(FindSplitStroke, SplitsTheLooseEndOfTheWeakestTreeLink)
{
    struct Case {
        std::vector<std::int32_t> strokes;
        std::optional<std::int32_t> split;
        double weakest;
    };
    const Case cases[] = {
        // Weakest tree link (1, 2); 1's strongest link 3.5 is not below 2's 1.0.
        {{0, 1, 2}, std::nullopt, 1.0},
        // Listed the other way the weakest link is (2, 1), and 2 is loose.
        {{2, 1, 0}, 2, 1.0},
        // Two strokes share their only link: no split stroke.
        {{0, 1}, std::nullopt, 3.5},
        {{0}, std::nullopt, 4.0},
    };
    const SparseSquareTable<double> scores = LinkScores();
    for (const Case& c : cases) {
        const SplitStroke split = FindSplitStroke(c.strokes, scores);
        EXPECT_EQ(split.stroke, c.split) << c.strokes.size();
        EXPECT_EQ(split.weakestLink, c.weakest) << c.strokes.size();
    }
    // With all scores equal, no stroke's strongest link is below another's, so there is nothing to
    // split.
    const SparseSquareTable<double> full = SparseFromDense(SquareMatrix<double>(3, 4.0));
    EXPECT_EQ(FindSplitStroke(std::vector<std::int32_t>{0, 1, 2}, full).stroke, std::nullopt);
}

TEST(ChooseMove, PrefersTheStrongerLinkAndTheLooseStroke)
{
    // Groups: 0 = {0, 1}, 1 = {2}, 2 = {3}; the new-group column is 5.
    StrokeRecordArray strokes(4);
    strokes[0].neighbours = {1, 2};
    strokes[1].neighbours = {0, 2};
    strokes[2].neighbours = {0, 1, 3};
    strokes[3].neighbours = {2};
    const std::vector<std::int32_t> strokeToGroup = {0, 0, 1, 2};
    std::vector<InkGroup> groups(3);
    // Lists stroke 2 although the map above puts it in group 1. The split case needs this order,
    // and remaps stroke 2 to group 0 to match.
    groups[0].strokes = {2, 1, 0};
    groups[1].strokes = {2};
    groups[2].strokes = {3};
    // Indexed by group number. Columns 3 to 5 hold no group, and a move to column 5 means a new
    // group.
    std::vector<InkGroup*> table = {&groups[0], &groups[1], &groups[2], nullptr, nullptr, nullptr};
    const SparseSquareTable<double> scores = LinkScores();
    struct Case {
        const char* name;
        std::vector<SearchMove> moves;
        std::optional<SearchMove> expected;
    };
    // A move is {stroke, target column}. Its value is the link to the target minus the link to the
    // present group: {1, 1} gives 1.0 - 3.5 = -2.5 and loses to {2, 2} with 2.0. Moving 3 into
    // group 1 also gives 2.0, so there the order of the list decides.
    const Case cases[] = {
        {"empty list", {}, std::nullopt},
        {"one move", {{3, 1}}, SearchMove{3, 1}},
        // 1 into group 1: 1.0 - 3.5; 2 into group 2: 2.0 - 0.
        {"stronger link to the target wins", {{1, 1}, {2, 2}}, SearchMove{2, 2}},
        {"equal values keep the earlier", {{3, 1}, {2, 2}}, SearchMove{3, 1}},
        // Group 0 listed {2, 1, 0} makes stroke 2 loose: 4.0 - 1.0 beats 2.0.
        {"split stroke into a new group", {{2, 2}, {0, 5}, {2, 5}}, SearchMove{2, 5}},
        {"no tie value: the first move", {{0, 5}, {1, 5}}, SearchMove{0, 5}},
    };
    // Stroke 2 in group 0 for the split case only.
    for (const Case& c : cases) {
        // A copy for each case, so that the remapped stroke does not leak into the cases after it.
        std::vector<std::int32_t> map = strokeToGroup;
        // The case is picked by its name, so renaming it in the table means renaming it here.
        if (std::string(c.name) == "split stroke into a new group") {
            map[2] = 0;
        }
        EXPECT_EQ(ChooseMove(c.moves, map, table, strokes, scores, 5), c.expected) << c.name;
    }
}

}  // namespace
