/*
 * Checks how strokes are linked into text lines by a spanning tree over stroke distances whose
 * long links are cut, and how tables, linked lines and known lines are then merged into one
 * numbered group list. The fast code is compared with a plain Prim scan and with the groups of its
 * cut tree, on random ink from fixed seeds. Other tests use small inks with results worked out by
 * hand. Features are computed on the input strokes first, then converted to the records that the
 * linking functions take, and the last tests run the whole stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "layout/StrokeDistance.h"
#include "layout/classifier/StrokeFeatures.h"
#include "layout/tables/TableDetection.h"
#include "layout/textlines/TextLineLinking.h"

namespace {

using Strokes = std::vector<std::int32_t>;

// The inputs borrow each point array through a bare pointer, so they are valid while the argument
// lives, which covers this call. Features are computed in place on the inputs, before the
// conversion reads them.
StrokeRecordArray Records(const std::vector<std::vector<Point>>& strokes)
{
    std::vector<LayoutInputStroke> inputs;
    for (const std::vector<Point>& points : strokes) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    ComputeStrokeFeatures(inputs);
    StrokeRecordArray records;
    // An ASSERT macro needs a function that returns void, so a failed conversion is recorded here
    // and the records are returned all the same.
    EXPECT_TRUE(ConvertInputStrokes(inputs, records));
    return records;
}

std::vector<Point> Segment(Point from, Point to)
{
    return {from, to};
}

// Keeps the order of the groups and of the strokes in them, so a comparison of the result checks
// both orders as well as membership.
std::vector<Strokes> GroupStrokes(const InkGroupSet& set)
{
    std::vector<Strokes> groups;
    for (const InkGroup& group : set.groups) {
        groups.push_back(group.strokes);
    }
    return groups;
}

// The tree as Prim's algorithm makes it with every distance evaluated.
void LiteralSpanningTree(std::vector<std::int32_t>& parent, std::vector<double>& weight,
                         const StrokeRecordArray& strokes)
{
    const auto count = static_cast<std::int32_t>(strokes.size());
    // The last stroke is the root. It has no entry in parent or weight, so both hold count - 1
    // values; with no strokes r is -1, the size is clamped to 0 and the loops do not run.
    const std::int32_t r = count - 1;
    parent.assign(static_cast<std::size_t>(std::max(r, 0)), r);
    weight.assign(parent.size(), 0.0);
    std::vector<double> dist(parent.size());
    for (std::int32_t i = 0; i < r; ++i) {
        dist[static_cast<std::size_t>(i)] = StrokeDistance(strokes[static_cast<std::size_t>(i)], i,
                                                           strokes[static_cast<std::size_t>(r)], r);
    }
    // Marks a stroke already in the tree. As the largest double it also loses the minimum search
    // to any unjoined stroke at a smaller distance.
    constexpr double kJoined = std::numeric_limits<double>::max();
    for (std::int32_t step = 0; step < r; ++step) {
        // Starting at 0 is fine even when stroke 0 has joined, since its mark is then replaced by
        // the first smaller distance. The strict comparison gives ties to the lower index.
        std::int32_t a = 0;
        for (std::int32_t i = 1; i < r; ++i) {
            if (dist[static_cast<std::size_t>(i)] < dist[static_cast<std::size_t>(a)]) {
                a = i;
            }
        }
        // The distance must be saved before the mark overwrites it on the next line.
        weight[static_cast<std::size_t>(a)] = dist[static_cast<std::size_t>(a)];
        dist[static_cast<std::size_t>(a)] = kJoined;
        for (std::int32_t i = 0; i < r; ++i) {
            if (dist[static_cast<std::size_t>(i)] == kJoined) {
                continue;
            }
            const double e = StrokeDistance(strokes[static_cast<std::size_t>(i)], i,
                                            strokes[static_cast<std::size_t>(a)], a);
            // Strict again: on a tie the stroke keeps the parent it found first. The fast version
            // has to break ties the same way to give the same parents.
            if (e < dist[static_cast<std::size_t>(i)]) {
                dist[static_cast<std::size_t>(i)] = e;
                parent[static_cast<std::size_t>(i)] = a;
            }
        }
    }
}

TEST(TextLineLinking, StrokesOnTopOfEachOtherLinkInWritingOrder)
{
    const StrokeRecordArray strokes = Records({Segment({0, 0}, {40, 0}), Segment({0, 0}, {40, 0}),
                                               Segment({0, 0}, {40, 0})});
    std::vector<std::int32_t> parent;
    std::vector<double> weight;
    BuildStrokeSpanningTree(parent, weight, strokes);
    // Stroke 2 is the root. The shapes are identical, so just the places in writing order tell the
    // distances apart: 1 joins 2 first, then 0 finds 1 nearer than 2.
    EXPECT_EQ(parent, (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(weight.size(), 2u);
    EXPECT_DOUBLE_EQ(weight[0], std::sqrt(0.4));
    EXPECT_DOUBLE_EQ(weight[1], std::sqrt(0.4));

    InkGroupSet lines;
    // Both links weigh sqrt(0.4), about 0.63, far below 10, so none is cut and one group remains.
    ASSERT_TRUE(LinkTextLines(strokes, lines, 10.0, {}));
    EXPECT_EQ(GroupStrokes(lines), (std::vector<Strokes>{{0, 1, 2}}));
    EXPECT_EQ(lines.lastIndex, 0);
}

TEST(TextLineLinking, ThePipelineThresholdCutsEveryLink)
{
    const StrokeRecordArray strokes = Records({Segment({0, 0}, {40, 0}), Segment({0, 0}, {40, 0}),
                                               Segment({500, 500}, {540, 500})});
    InkGroupSet lines;
    // Even identical strokes written one after the other are sqrt(0.4), about 0.63, apart, which
    // is above 0.6. So strokes 0 and 1 are separated just as the distant stroke 2 is.
    ASSERT_TRUE(LinkTextLines(strokes, lines, 0.6, {}));
    EXPECT_EQ(GroupStrokes(lines), (std::vector<Strokes>{{0}, {1}, {2}}));
    std::int32_t expected = 0;
    for (const InkGroup& group : lines.groups) {
        EXPECT_EQ(group.index, expected++);
        EXPECT_TRUE(group.label.IsEmpty());
    }
}

TEST(TextLineLinking, NoStrokeOrOneStrokeReadsNoLink)
{
    struct Case {
        std::vector<std::vector<Point>> strokes;
        std::vector<Strokes> expected;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{{{5, 5}}}, {{0}}},
    };
    for (const Case& c : cases) {
        const StrokeRecordArray strokes = Records(c.strokes);
        // Stale contents show that the function resets its outputs even when there is no link to
        // write.
        std::vector<std::int32_t> parent{7};
        std::vector<double> weight{7.0};
        BuildStrokeSpanningTree(parent, weight, strokes);
        EXPECT_TRUE(parent.empty());
        EXPECT_TRUE(weight.empty());
        InkGroupSet lines;
        ASSERT_TRUE(LinkTextLines(strokes, lines, 10.0, {}));
        EXPECT_EQ(GroupStrokes(lines), c.expected);
        // The last index is the group count less one: -1 for no group, 0 for one.
        EXPECT_EQ(lines.lastIndex, static_cast<std::int32_t>(c.expected.size()) - 1);
    }
}

TEST(TextLineLinking, ComponentsFollowUncutLinksOnly)
{
    // 0 -> 1 cut, 1 -> 4, 2 -> 2 cut, 3 -> 4; 4 is the root.
    const std::vector<std::int32_t> parent{0, 4, 2, 4};
    // One entry more than parent, because the root has no link of its own. The caller fills it
    // with -1 beforehand.
    std::vector<std::int32_t> comp(5, -1);
    EXPECT_EQ(LabelLinkComponents(comp, parent), 3);
    // Labels follow the lowest stroke of each component: 1, 3 and 4 share label 1 because stroke 1
    // comes before stroke 2.
    EXPECT_EQ(comp, (std::vector<std::int32_t>{0, 1, 2, 1, 1}));

    std::vector<std::int32_t> none;
    EXPECT_EQ(LabelLinkComponents(none, {}), 0);
}

TEST(TextLineLinking, KnownLinesTakeNoPartInLinking)
{
    const StrokeRecordArray strokes = Records({Segment({0, 0}, {40, 0}), Segment({0, 0}, {40, 0}),
                                               Segment({0, 0}, {40, 0}), Segment({0, 0}, {40, 0})});
    // Both ends belong to a range, so this takes out strokes 1 and 2.
    const std::vector<StrokeRange> known{{1, 2}};
    InkGroupSet lines;
    ASSERT_TRUE(LinkTextLines(strokes, lines, 10.0, known));
    // 0 and 3 are three places apart once the known line is left out: linked
    // in the compacted order they are neighbours.
    EXPECT_EQ(GroupStrokes(lines), (std::vector<Strokes>{{0, 3}}));
}

TEST(TextLineLinking, PrunedTreeMatchesTheFullScan)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(0, 600);
    std::uniform_int_distribution<int> pointCount(1, 6);
    for (int ink = 0; ink < 40; ++ink) {
        // Sizes run from 0 to 24 strokes, so inks 0 and 25 are empty and 1 and 26 hold a single
        // stroke.
        std::vector<std::vector<Point>> raw(static_cast<std::size_t>(ink % 25));
        for (std::vector<Point>& points : raw) {
            const int count = pointCount(random);
            for (int k = 0; k < count; ++k) {
                // Braces evaluate left to right, so x is drawn before y and the seed fixes the
                // ink. The divide by 4 keeps y within 0 to 150, giving ink wider than it is high.
                points.push_back({coordinate(random), coordinate(random) / 4});
            }
        }
        const StrokeRecordArray strokes = Records(raw);
        std::vector<std::int32_t> parent;
        std::vector<std::int32_t> expectedParent;
        std::vector<double> weight;
        std::vector<double> expectedWeight;
        BuildStrokeSpanningTree(parent, weight, strokes);
        LiteralSpanningTree(expectedParent, expectedWeight, strokes);
        EXPECT_EQ(parent, expectedParent) << "ink " << ink;
        // Compared exactly, not within a tolerance: pruning may skip distances but must not change
        // any weight that ends up in the tree.
        EXPECT_EQ(weight, expectedWeight) << "ink " << ink;
    }
}

// The line groups as the spanning tree cut at the threshold gives them: the
// form LinkTextLines replaced, kept to check the components it finds instead.
std::vector<Strokes> TreeLineGroups(const StrokeRecordArray& strokes, double threshold,
                                    const std::vector<StrokeRange>& known)
{
    // Distances depend on a stroke's place in the list, so the known strokes are removed before
    // the tree is built; numbers maps each remaining place back to its original stroke.
    StrokeRecordArray linked;
    std::vector<std::int32_t> numbers;
    for (std::int32_t s = 0; s < static_cast<std::int32_t>(strokes.size()); ++s) {
        if (!InStrokeRanges(s, known)) {
            linked.push_back(strokes[static_cast<std::size_t>(s)]);
            numbers.push_back(s);
        }
    }
    std::vector<std::int32_t> parent;
    std::vector<double> weight;
    // Uses the plain scan, so that the expected groups do not depend on the pruned tree.
    LiteralSpanningTree(parent, weight, linked);
    // Cutting must come before labelling, which follows the links that are left.
    CutLongLinks(parent, weight, threshold);
    std::vector<std::int32_t> comp(linked.size(), -1);
    std::vector<Strokes> groups(static_cast<std::size_t>(LabelLinkComponents(comp, parent)));
    for (std::size_t j = 0; j < comp.size(); ++j) {
        // j rises, so the strokes in each group come out in ascending order.
        groups[static_cast<std::size_t>(comp[j])].push_back(numbers[j]);
    }
    return groups;
}

// Random inks, some with repeated strokes (equal distances, so ties in the
// tree) and dense clusters, over thresholds from none linked to all linked,
// with and without known lines: the groups, their order and their numbers are
// those of the cut tree.
TEST(TextLineLinking, GroupsAreTheComponentsOfTheCutTree)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int> pointCount(1, 5);
    // With NaN each ordered comparison is false, so the outcome depends on whether the code asks
    // if a link is short enough or too long; both routes must treat it alike. Zero and negative
    // values test the other end.
    const double thresholds[] = {0.6,  0.64, 0.7, 0.8, 1.0, 1.3, 2.0, 3.5, 6.0, 20.0, 1e9,
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                 0.0, -1.0};
    for (int ink = 0; ink < 60; ++ink) {
        // Every third ink is packed into 40 units instead of 600, which gives the dense clusters.
        const int spread = ink % 3 == 0 ? 40 : 600;
        std::uniform_int_distribution<int> coordinate(0, spread);
        std::vector<std::vector<Point>> raw(static_cast<std::size_t>(ink % 30));
        for (std::size_t s = 0; s < raw.size(); ++s) {
            if (s > 0 && ink % 4 == 1 && s % 3 == 0) {
                // Copies the stroke before it, and so gives equal shapes next to each other in
                // writing order.
                raw[s] = raw[s - 1];
                continue;
            }
            const int count = pointCount(random);
            for (int k = 0; k < count; ++k) {
                raw[s].push_back({coordinate(random), coordinate(random) / 4});
            }
        }
        const StrokeRecordArray strokes = Records(raw);
        std::vector<StrokeRange> known;
        // The ranges reach stroke 5, so at least 7 strokes are required. Ink 7, for example,
        // leaves strokes 0, 3, 4 and 6 to be linked.
        if (ink % 5 == 2 && raw.size() > 6) {
            known = {{1, 2}, {5, 5}};
        }
        for (const double threshold : thresholds) {
            InkGroupSet lines;
            ASSERT_TRUE(LinkTextLines(strokes, lines, threshold, known));
            const std::vector<Strokes> expected = TreeLineGroups(strokes, threshold, known);
            EXPECT_EQ(GroupStrokes(lines), expected) << "ink " << ink << " threshold " << threshold;
            std::int32_t index = 0;
            for (const InkGroup& group : lines.groups) {
                EXPECT_EQ(group.index, index++);
            }
            EXPECT_EQ(lines.lastIndex, static_cast<std::int32_t>(expected.size()) - 1);
        }
    }
}

TEST(TextLineLinking, BuildOrdersTablesThenLinesThenKnownLines)
{
    InkGroupSet tables;
    tables.groups.push_back({});
    tables.groups.back().strokes = {1, 3};
    InkGroupSet lines;
    for (const Strokes& members : std::vector<Strokes>{{0}, {1, 3}, {2}}) {
        lines.groups.push_back({});
        lines.groups.back().strokes = members;
    }
    const std::vector<StrokeRange> known{{5, 6}};
    // Two slots more than the 7 strokes, all null, so that slots the call leaves alone can be told
    // from filled ones.
    std::vector<InkGroup*> groupByIndex(7 + 2, nullptr);
    InkGroupSet out;
    ASSERT_TRUE(BuildTextLines(7, groupByIndex, tables, lines, known, out));
    // The table comes first, and the line with the same strokes 1 and 3 is not added a second
    // time. Stroke 4 is in none of the inputs and so in no group.
    EXPECT_EQ(GroupStrokes(out), (std::vector<Strokes>{{1, 3}, {0}, {2}, {5, 6}}));
    EXPECT_EQ(out.lastIndex, 3);
    std::int32_t index = 0;
    for (InkGroup& group : out.groups) {
        EXPECT_EQ(group.index, index);
        // The table of pointers must refer to the elements inside out.groups, not to the input
        // groups, so those elements have to stay in place while it is used.
        EXPECT_EQ(groupByIndex[static_cast<std::size_t>(index)], &group);
        ++index;
    }
    EXPECT_EQ(out.groups.back().label, "text_line");
    // Four groups fill slots 0 to 3, so slot 4 must still be null.
    EXPECT_EQ(groupByIndex[4], nullptr);
}

TEST(TextLineLinking, StageScoresShapesAndLeavesKnownLinesUnscored)
{
    // A closed square as one stroke, then two short dashes far to the right.
    const StrokeRecordArray strokes = Records({
        {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}},
        Segment({900, 50}, {930, 52}),
        Segment({950, 50}, {980, 52}),
    });
    const std::vector<StrokeRange> known{{1, 2}};
    InkGroupSet out;
    LayoutWorkArrays arrays;
    const LayoutParams params;
    ASSERT_TRUE(RunTableAndTextLineStage(out, strokes, TableLineParams(), arrays, 0.6, params, known, true, 100));
    // One slot per stroke, plus the 100 passed as the last argument, plus two: 105 in all.
    EXPECT_EQ(arrays.groupByIndex.size(), 3u + 100u + 2u);
    EXPECT_EQ(arrays.endCorners.size(), 3u);
    // Must stop the test on failure, since front() and back() below need the groups to exist.
    ASSERT_EQ(GroupStrokes(out), (std::vector<Strokes>{{0}, {1, 2}}));
    const InkGroup& square = out.groups.front();
    const InkGroup& textLine = out.groups.back();
    EXPECT_FALSE(square.label.IsEmpty());
    EXPECT_EQ(textLine.label, "text_line");
    EXPECT_EQ(textLine.score, 0.0);
    // The first and last stroke are inclusive and match the known range 1 to 2.
    EXPECT_EQ(textLine.firstStroke, 1);
    EXPECT_EQ(textLine.lastStroke, 2);
    // The known line contributes 0, so the total is the score of the square alone.
    EXPECT_DOUBLE_EQ(out.score, square.score);
    EXPECT_EQ(out.lastIndex, 1);
}

TEST(TextLineLinking, StageOnNoStrokesGivesNoGroups)
{
    InkGroupSet out;
    LayoutWorkArrays arrays;
    ASSERT_TRUE(RunTableAndTextLineStage(out, {}, TableLineParams(), arrays, 0.6, LayoutParams{}, {}, true, 100));
    EXPECT_TRUE(out.groups.empty());
    EXPECT_EQ(out.lastIndex, -1);
    // The same sizing with no strokes: 0 + 100 + 2, so the array is allocated even when there is
    // nothing to group.
    EXPECT_EQ(arrays.groupByIndex.size(), 102u);
}

}  // namespace
