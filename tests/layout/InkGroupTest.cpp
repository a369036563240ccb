/*
 * Tests the data structures behind the layout search: ink groups with their fixed-size labels, the
 * stroke ranges and stroke-to-group map derived from a group set, and the square tables of the
 * work arrays. The sparse tables get much of the attention, because each row's room is fixed at
 * construction and a cell that was not put still has to read as zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "layout/InkGroup.h"
#include "layout/LayoutWorkArrays.h"
#include "testing/layout/SquareMatrix.h"

namespace {

// Sets only the index and the members; the other fields keep their defaults.
InkGroup GroupOf(std::int32_t index, std::vector<std::int32_t> strokes)
{
    InkGroup group;
    group.index = index;
    group.strokes = std::move(strokes);
    return group;
}

TEST(InkGroup, StartsWithoutMemoNodeLabelScoresOrMembers)
{
    const InkGroup group;
    EXPECT_EQ(group.memoNode, 0xFFFFFF);
    EXPECT_TRUE(group.label.IsEmpty());
    EXPECT_EQ(group.score, 0.0);
    EXPECT_EQ(group.rawScore, 0.0);
    EXPECT_EQ(group.repeatCount, 0);
    EXPECT_EQ(group.colour, 0);
    EXPECT_EQ(group.penSize, 0.0f);
    EXPECT_TRUE(group.params.empty());
    EXPECT_TRUE(group.strokes.empty());
    EXPECT_TRUE(group.borderStrokes.empty());

    const InkGroupSet set;
    EXPECT_EQ(set.lastIndex, -1);
    EXPECT_TRUE(set.groups.empty());
}

// A longer text is cut without an error: twenty letters are stored as nineteen. Two keywords that
// differ only after the nineteenth byte would therefore compare equal.
TEST(InkGroupLabel, HoldsAtMostNineteenBytesAndAlwaysEndsInZero)
{
    struct Case {
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {"parallelogram", "parallelogram"},
        {"text_line", "text_line"},
        {"", ""},
        {std::string(19, 'a'), std::string(19, 'a')},
        {std::string(20, 'b'), std::string(19, 'b')},
        {std::string(40, 'c'), std::string(19, 'c')},
    };
    for (const Case& c : cases) {
        const InkGroupLabel label(c.text);
        EXPECT_EQ(label.View(), c.stored) << c.text;
        EXPECT_TRUE(label == c.stored) << c.text;
    }
}

// The old label is longer than the new one, so bytes left over from it would show in View or in
// the comparison.
TEST(InkGroupLabel, ComparesWholeKeywordsAndShorterAssignmentsLeaveNoTail)
{
    InkGroupLabel label("parallelogram");
    label.Assign("line");
    EXPECT_EQ(label.View(), "line");
    EXPECT_FALSE(label == "lin");
    EXPECT_FALSE(label == "line ");
    EXPECT_FALSE(label == "text");
    EXPECT_TRUE(label == InkGroupLabel("line"));
}

TEST(SetGroupStrokeRange, GivesSmallestAndLargestMember)
{
    struct Case {
        std::vector<std::int32_t> strokes;
        std::int32_t first;
        std::int32_t last;
    };
    // An empty group gets the largest int as its first stroke and 0 as its last. First is then
    // greater than last, so a loop from one to the other does nothing.
    const Case cases[] = {
        {{5, 2, 9}, 2, 9},
        {{0}, 0, 0},
        {{4}, 4, 4},
        {{}, std::numeric_limits<std::int32_t>::max(), 0},
    };
    InkGroupSet set;
    for (const Case& c : cases) {
        set.groups.push_back(GroupOf(0, c.strokes));
    }
    SetGroupStrokeRange(set);
    auto group = set.groups.begin();
    for (const Case& c : cases) {
        EXPECT_EQ(group->firstStroke, c.first);
        EXPECT_EQ(group->lastStroke, c.last);
        ++group;
    }
}

// The map holds each group's own index field, not its position in the set, which is why the third
// case uses 4 and 7. Strokes 3 and -1 lie outside its two entries and are skipped. A stroke that
// no group names gets -1.
TEST(BuildStrokeGroupMap, MapsEveryNamedStrokeToItsGroupsIndex)
{
    struct Case {
        const char* name;
        std::vector<InkGroup> groups;
        std::int32_t n;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {"two groups", {GroupOf(0, {0, 2}), GroupOf(1, {1})}, 3, {0, 1, 0}},
        {"unnamed stroke", {GroupOf(0, {0}), GroupOf(1, {2})}, 3, {0, -1, 1}},
        {"member out of range", {GroupOf(4, {1, 3, -1}), GroupOf(7, {0})}, 2, {7, 4}},
        {"no strokes", {GroupOf(0, {})}, 0, {}},
    };
    for (const Case& c : cases) {
        InkGroupSet set;
        set.groups.assign(c.groups.begin(), c.groups.end());
        // Old values and a wrong length on purpose: the function must resize the map and overwrite
        // what was there.
        std::vector<std::int32_t> map = {9, 9, 9, 9, 9};
        ASSERT_TRUE(BuildStrokeGroupMap(map, c.n, set)) << c.name;
        EXPECT_EQ(map, c.expected) << c.name;
    }
}

TEST(LayoutWorkArrays, MatricesAreIndexedByRowAndColumnAndFreeingEmptiesAll)
{
    LayoutWorkArrays arrays;
    // One length for three rows: row 0 has room for one cell, rows 1 and 2 for none.
    const std::int32_t adjacentLengths[] = {1};
    arrays.adjacency = SparseSquareTable<std::uint8_t>(3, adjacentLengths);
    const std::int32_t scoreLengths[] = {0, 0, 1};
    arrays.endScores = SparseSquareTable<double>(3, scoreLengths);
    arrays.adjacency.Put(0, 2, 1);
    arrays.endScores.Put(2, 0, 0.5);
    EXPECT_EQ(arrays.adjacency(0, 2), 1);
    EXPECT_EQ(arrays.adjacency(2, 0), 0);
    EXPECT_EQ(arrays.endScores(2, 0), 0.5);
    EXPECT_EQ(arrays.endScores(0, 2), 0.0);

    InkGroup group;
    arrays.strokeToGroup = {0, 0, 0};
    // The pointer refers to a local object, so freeing the arrays may drop it but must not delete
    // it.
    arrays.groupByIndex = {&group, nullptr};
    arrays.endCorners = {{0, 4}, {1, 1}, {0, 0}};
    FreeLayoutArrays(arrays);
    EXPECT_EQ(arrays.adjacency.Size(), 0);
    EXPECT_EQ(arrays.endScores.Size(), 0);
    EXPECT_TRUE(arrays.strokeToGroup.empty());
    EXPECT_TRUE(arrays.groupByIndex.empty());
    EXPECT_TRUE(arrays.endCorners.empty());
}

// Rows with room for more cells than were put, a row without room, rows
// beyond the lengths given: every cell not put reads as zero, each put cell
// keeps its bits.
TEST(SparseSquareTable, ReadsThePutCellsAndZeroEverywhereElse)
{
    // Row 0 has a slot to spare, row 1 has none, row 2 receives one put too many, row 3 fits
    // exactly, and rows 4 and 5 have no length at all.
    const std::int32_t rowLengths[] = {3, 0, 2, 1};
    SparseSquareTable<double> table(6, rowLengths);
    table.Put(0, 1, -0.0);
    table.Put(0, 4, 2.5);
    table.Put(1, 3, 9.0);  // no room: dropped
    table.Put(2, 0, 1.0);
    table.Put(2, 5, 3.0);
    table.Put(2, 5, 7.0);  // beyond the room: dropped
    table.Put(3, 3, 0.25);
    ASSERT_EQ(table.Size(), 6);
    const double expected[6][6] = {
        {0, -0.0, 0, 0, 2.5, 0}, {0, 0, 0, 0, 0, 0}, {1.0, 0, 0, 0, 0, 3.0},
        {0, 0, 0, 0.25, 0, 0},   {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
    };
    for (std::int32_t i = 0; i < 6; ++i) {
        for (std::int32_t j = 0; j < 6; ++j) {
            EXPECT_EQ(table(i, j), expected[i][j]) << i << " " << j;
            // -0.0 compares equal to 0.0, so only the sign bit shows that the stored cell kept its
            // bits and that the other cells read as plain zero.
            EXPECT_EQ(std::signbit(table(i, j)), i == 0 && j == 1) << i << " " << j;
        }
    }
    // RowColumns lists the cells that were put, not the room: row 0 has space for three and
    // reports two.
    EXPECT_EQ(std::vector<std::int32_t>(table.RowColumns(2).begin(), table.RowColumns(2).end()),
              (std::vector<std::int32_t>{0, 5}));
    EXPECT_TRUE(table.RowColumns(1).empty());
    EXPECT_TRUE(table.RowColumns(5).empty());
    // Slot 1 of row 0 is its second put, column 4. Writing zero there changes the value but does
    // not remove the cell, so the row still has two columns.
    table.RowValues(0)[1] = 0.0;
    EXPECT_EQ(table(0, 4), 0.0);
    EXPECT_EQ(table.RowColumns(0).size(), 2u);
    // A negative size gives an empty table, even though row lengths are passed along.
    EXPECT_EQ(SparseSquareTable<double>(-2, rowLengths).Size(), 0);
}

// The square of the largest int is about 2 to the 62nd cells, or 2 to the 65th bytes of doubles,
// more than a 64-bit size can hold. That must end in bad_alloc, not in a wrapped, much smaller
// block.
TEST(SquareMatrix, ATableTooLargeForMemoryFailsAsOutOfMemory)
{
    EXPECT_THROW(SquareMatrix<double>(std::numeric_limits<std::int32_t>::max(), 0.0), std::bad_alloc);
    EXPECT_EQ(SquareMatrix<double>(-4, 0.0).Size(), 0);
}

}  // namespace
