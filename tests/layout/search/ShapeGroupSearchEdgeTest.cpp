#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "layout/search/ShapeGroupSearch.h"
#include "testing/layout/SearchInk.h"

// Hand-built inks for the search's edge cases. The keep-going callback sees the
// current partition after every iteration, so each test watches the search step
// by step rather than only its result.
namespace {

using search_ink::PreparedInk;
using search_ink::Stroke;
using Partition = std::vector<std::vector<std::int32_t>>;

struct Snapshot {
    double score = 0.0;
    Partition partition;
    // Per group index: its strokes, borderStrokes and repeat count.
    std::vector<std::vector<std::int32_t>> strokesByIndex;
    std::vector<std::vector<std::int32_t>> bordersByIndex;
    std::vector<std::int32_t> repeatByIndex;
    std::vector<bool> tableEntry;
};

Snapshot Take(const PreparedInk& ink)
{
    Snapshot snap;
    snap.score = ink.groups.score;
    const std::size_t slots = ink.arrays.groupByIndex.size();
    snap.strokesByIndex.resize(slots);
    snap.bordersByIndex.resize(slots);
    snap.repeatByIndex.assign(slots, -1);
    for (const InkGroup& group : ink.groups.groups) {
        std::vector<std::int32_t> strokes = group.strokes;
        std::sort(strokes.begin(), strokes.end());
        snap.partition.push_back(strokes);
        const auto at = static_cast<std::size_t>(group.index);
        snap.strokesByIndex[at] = strokes;
        snap.bordersByIndex[at] = group.borderStrokes;
        snap.repeatByIndex[at] = group.repeatCount;
    }
    std::sort(snap.partition.begin(), snap.partition.end());
    for (const InkGroup* entry : ink.arrays.groupByIndex) {
        snap.tableEntry.push_back(entry != nullptr);
    }
    return snap;
}

// Replaces the one-group-per-stroke start with the given groups, linked and scored.
void Regroup(PreparedInk& ink, const Partition& groups, const LayoutParams& params, bool firstPass)
{
    ink.groups.groups.clear();
    std::int32_t index = 0;
    for (const std::vector<std::int32_t>& strokes : groups) {
        InkGroup& group = ink.groups.groups.emplace_back();
        group.index = index++;
        group.strokes = strokes;
    }
    ink.groups.lastIndex = index - 1;
    BuildStrokeGroupMap(ink.arrays.strokeToGroup, static_cast<std::int32_t>(ink.strokes.size()), ink.groups);
    LinkGroups(ink.groups, ink.arrays.adjacency, ink.arrays.strokeToGroup, ink.strokes);
    ScoreGroups(ink.groups, ink.strokes, params, firstPass);
    std::fill(ink.arrays.groupByIndex.begin(), ink.arrays.groupByIndex.end(), nullptr);
    for (InkGroup& group : ink.groups.groups) {
        ink.arrays.groupByIndex[static_cast<std::size_t>(group.index)] = &group;
    }
}

struct Watched {
    bool succeeded = false;
    Snapshot start;
    // After every iteration (the last callback, at the end, is left out).
    std::vector<Snapshot> iterations;
    Snapshot result;
    ShapeGroupSearchStats stats;
};

Watched Watch(const std::vector<Stroke>& ink, const Partition& start, double freezeCount, std::int32_t ringSize,
              std::int32_t extraGroupSlots = 100)
{
    LayoutParams params;
    params.freezeCount = freezeCount;
    PreparedInk prepared = search_ink::Prepare(ink, params, true, extraGroupSlots);
    if (!start.empty()) {
        Regroup(prepared, start, params, true);
    }
    Watched watched;
    watched.start = Take(prepared);
    const SearchKeepGoing keepGoing = [&] {
        watched.iterations.push_back(Take(prepared));
        return true;
    };
    double searchScore = 0.0;
    ShapeGroupSearchOptions options;
    options.stats = &watched.stats;
    watched.succeeded = SearchShapeGroups(searchScore, prepared.groups, prepared.strokes, prepared.arrays.adjacency,
                                          prepared.arrays.endScores, prepared.arrays.strokeToGroup,
                                          prepared.arrays.groupByIndex, extraGroupSlots, ringSize, params, true,
                                          keepGoing, options);
    // The final call shows the best partition before renumbering.
    if (!watched.iterations.empty()) {
        watched.iterations.pop_back();
    }
    watched.result = Take(prepared);
    return watched;
}

std::vector<Stroke> Box()
{
    return search_ink::FourStrokeBox(100, 100, 300, 200);
}

std::vector<Stroke> BoxWithArrow()
{
    std::vector<Stroke> ink = Box();
    for (Stroke& part : search_ink::ThreeStrokeArrow({420, 200}, {800, 200})) {
        ink.push_back(std::move(part));
    }
    return ink;
}

// Three short strokes side by side, each adjacent to the other two.
std::vector<Stroke> ThreeCloseStrokes()
{
    return {search_ink::Straight({100, 100}, {100, 160}, 6), search_ink::Straight({110, 100}, {110, 160}, 6),
            search_ink::Straight({120, 100}, {120, 160}, 6)};
}

TEST(ShapeGroupSearchEdges, AScoreThatOnlyFallsReturnsTheStartingPartition)
{
    // The whole box as one group: every move splits it, and each split scores lower.
    const Watched watched = Watch(Box(), {{0, 1, 2, 3}}, 100.0, 5);
    ASSERT_TRUE(watched.succeeded);
    ASSERT_FALSE(watched.iterations.empty());
    EXPECT_GT(watched.stats.appliedMoves, 0);
    // The best move of the first iteration is still applied, and the score falls.
    EXPECT_NE(watched.iterations.front().partition, watched.start.partition);
    EXPECT_LT(watched.iterations.front().score, watched.start.score);
    for (const Snapshot& after : watched.iterations) {
        EXPECT_LE(after.score, watched.start.score);
    }
    EXPECT_EQ(watched.result.partition, watched.start.partition);
    EXPECT_EQ(watched.result.score, watched.start.score);
}

TEST(ShapeGroupSearchEdges, FreezeCountOneFreezesAGroupFormedAgain)
{
    int frozenSeen = 0;
    for (const std::int32_t ringSize : {2, 5}) {
        const Watched watched = Watch(BoxWithArrow(), {}, 1.0, ringSize);
        ASSERT_TRUE(watched.succeeded);
        Snapshot before = watched.start;
        for (const Snapshot& after : watched.iterations) {
            for (std::size_t g = 0; g < before.repeatByIndex.size(); ++g) {
                if (before.repeatByIndex[g] != 1) {
                    continue;
                }
                ++frozenSeen;
                const std::vector<std::int32_t>& had = before.strokesByIndex[g];
                const std::vector<std::int32_t>& has = after.strokesByIndex[g];
                // Nothing moves in, and nothing moves out to another group: the
                // border pass skips the group, and only the interior pass, which
                // visits frozen groups too, may split a stroke off into a new one.
                for (const std::int32_t s : has) {
                    EXPECT_TRUE(std::count(had.begin(), had.end(), s) == 1) << "stroke " << s << " moved in";
                }
                for (const std::int32_t s : had) {
                    if (std::count(has.begin(), has.end(), s) != 0) {
                        continue;
                    }
                    for (std::size_t h = 0; h < after.strokesByIndex.size(); ++h) {
                        const std::vector<std::int32_t>& to = after.strokesByIndex[h];
                        if (std::count(to.begin(), to.end(), s) != 0) {
                            EXPECT_TRUE(before.strokesByIndex[h].empty()) << "stroke " << s << " into group " << h;
                            EXPECT_EQ(to.size(), 1u) << "stroke " << s;
                        }
                    }
                }
            }
            before = after;
        }
    }
    EXPECT_GT(frozenSeen, 0);
}

TEST(ShapeGroupSearchEdges, TwoStrokeGroupBorderAndInteriorPasses)
{
    const std::vector<Stroke> ink = ThreeCloseStrokes();
    {
        LayoutParams params;
        PreparedInk prepared = search_ink::Prepare(ink, params, true);
        for (std::size_t s = 0; s < 3; ++s) {
            ASSERT_EQ(prepared.strokes[s].neighbours.size(), 2u) << s;
        }
    }
    struct Case {
        const char* name;
        Partition start;
        double freezeCount;
        std::size_t groupsAfterFirstMove;
    };
    const Case cases[] = {
        // Both members are border strokes: the border pass offers them no new
        // group, and being handled there the interior pass skips them; stroke 2
        // is alone. So the first move joins existing groups.
        {"border strokes of a live group", {{0, 1}, {2}}, 100.0, 1},
        // Every group frozen: the border pass is skipped, and the interior pass
        // offers the members of the two-stroke group a new group.
        {"members of a frozen group", {{0, 1}, {2}}, 0.0, 3},
        // Alone, the group has no border strokes; its members are interior.
        {"interior strokes", {{0, 1}}, 100.0, 2},
    };
    for (const Case& c : cases) {
        const std::vector<Stroke> used = c.start.size() == 1 ? std::vector<Stroke>{ink[0], ink[1]} : ink;
        const Watched watched = Watch(used, c.start, c.freezeCount, 5);
        ASSERT_TRUE(watched.succeeded) << c.name;
        ASSERT_FALSE(watched.iterations.empty()) << c.name;
        EXPECT_EQ(watched.iterations.front().partition.size(), c.groupsAfterFirstMove) << c.name;
    }
}

TEST(ShapeGroupSearchEdges, AStrokeMovedIntoAGroupIsNotOneOfItsBorderStrokes)
{
    int joins = 0;
    for (const std::vector<Stroke>& ink : {BoxWithArrow(), ThreeCloseStrokes()}) {
        const Watched watched = Watch(ink, {}, 100.0, 5);
        Snapshot before = watched.start;
        for (const Snapshot& after : watched.iterations) {
            for (std::size_t g = 0; g < after.strokesByIndex.size(); ++g) {
                const std::vector<std::int32_t>& had = before.strokesByIndex[g];
                const std::vector<std::int32_t>& has = after.strokesByIndex[g];
                if (had.empty()) {
                    continue;  // a new group holds its stroke as a border stroke
                }
                for (const std::int32_t s : has) {
                    if (std::count(had.begin(), had.end(), s) == 0) {
                        ++joins;
                        const std::vector<std::int32_t>& border = after.bordersByIndex[g];
                        EXPECT_EQ(std::count(border.begin(), border.end(), s), 0) << "stroke " << s;
                    }
                }
            }
            before = after;
        }
    }
    EXPECT_GT(joins, 0);
}

TEST(ShapeGroupSearchEdges, AnEmptiedGroupLeavesAGapThatRenumberingCloses)
{
    // One group per stroke: the first move into an existing group empties one.
    const Watched watched = Watch(BoxWithArrow(), {}, 100.0, 5);
    ASSERT_TRUE(watched.succeeded);
    int emptied = 0;
    Snapshot before = watched.start;
    for (const Snapshot& after : watched.iterations) {
        for (std::size_t g = 0; g < before.strokesByIndex.size(); ++g) {
            if (!before.strokesByIndex[g].empty() && after.strokesByIndex[g].empty()) {
                ++emptied;
                EXPECT_FALSE(after.tableEntry[g]) << g;
            }
        }
        before = after;
    }
    EXPECT_GT(emptied, 0);
    // Renumbered: indices 0.. in list order, no gap, the table matching.
    const std::size_t count = watched.result.partition.size();
    for (std::size_t g = 0; g < watched.result.strokesByIndex.size(); ++g) {
        EXPECT_EQ(!watched.result.strokesByIndex[g].empty(), g < count) << g;
        EXPECT_EQ(watched.result.tableEntry[g], g < count) << g;
    }
}

// The stop on a repeated run of scores, replayed from the scores after each move.
TEST(ShapeGroupSearchEdges, StopsWhenTheLastRScoresRepeatAnEarlierRun)
{
    int stoppedByRepeat = 0;
    for (const std::int32_t ringSize : {2, 3, 5}) {
        for (const std::vector<Stroke>& ink : {BoxWithArrow(), ThreeCloseStrokes(), Box()}) {
            const Watched watched = Watch(ink, {}, 100.0, ringSize);
            const auto r = static_cast<std::size_t>(ringSize);
            std::vector<double> history;
            std::int64_t expectedStop = -1;
            Snapshot before = watched.start;
            for (std::size_t i = 0; i < watched.iterations.size() && expectedStop < 0; ++i) {
                const Snapshot& after = watched.iterations[i];
                if (after.partition != before.partition) {
                    const std::size_t a = history.size();
                    history.push_back(after.score);
                    if (a >= 2 * r) {
                        const std::vector<double> window(history.end() - static_cast<std::ptrdiff_t>(r), history.end());
                        for (std::size_t start = 0; start <= a - 2 * r; ++start) {
                            bool same = true;
                            for (std::size_t k = 0; k < r; ++k) {
                                same = same && std::abs(history[start + k] - window[k]) < 0.01;
                            }
                            if (same) {
                                expectedStop = static_cast<std::int64_t>(i) + 1;
                                break;
                            }
                        }
                    }
                }
                before = after;
            }
            if (expectedStop > 0) {
                ++stoppedByRepeat;
                EXPECT_EQ(watched.stats.iterations, expectedStop) << "ring " << ringSize;
            }
        }
    }
    EXPECT_GT(stoppedByRepeat, 0);
}

}  // namespace
