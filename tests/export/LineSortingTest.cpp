/*
 * Checks how SortLinesIntoContainers splits text lines into free lines and lines inside a
 * container, and in which order it returns each set. Sorting collects lines with their parallel
 * containment entries, and the sorter takes both together. The expectations are mostly on the
 * source vectors, which give each sorted line's position in the input, so one list of indices
 * shows the whole order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PageFixtures.h"
#include "export/LineSorting.h"

namespace {

struct Placement {
    const InkGroup* container;  // null for a free line
    LineCell cell;
    double base;
};

// The four vectors run in parallel: entry k of each describes line k. Add pushes to all of them,
// so lines go in through it and their lengths stay equal.
struct Sorting {
    std::vector<TextLineItem> lines;
    LineContainment containment;

    void Add(const Placement& placement)
    {
        lines.push_back(MakeLine(0, 100, placement.base, 20));
        containment.lineContainer.push_back(placement.container != nullptr ? placement.container->index : -1);
        containment.lineContainerGroup.push_back(placement.container);
        containment.lineCell.push_back(placement.cell);
    }
};

TEST(LineSorting, FreeLinesByBaseWithTheLaterOfEqualBasesFirst)
{
    Sorting sorting;
    for (const double base : {300.0, 100.0, 300.0, 200.0}) {
        sorting.Add({nullptr, kNoCell, base});
    }
    const SortedLines sorted = SortLinesIntoContainers(sorting.lines, sorting.containment);
    EXPECT_EQ(sorted.freeLineSource, (std::vector<int>{1, 3, 2, 0}));
    ASSERT_EQ(sorted.freeLines.size(), 4u);
    EXPECT_EQ(sorted.freeLines[2].base, 300.0);
    EXPECT_TRUE(sorted.shapeLines.empty());
}

TEST(LineSorting, ContainerLinesByGroupIndexThenCellColumnByColumnThenBase)
{
    PageItems items;
    const InkGroup& table = items.Add("table", Table({0, 100, 200}, {0, 50, 100}));
    // Groups are numbered in the order added, table 0 and circle 1. The circle lies far above the
    // table and its line has a small base, yet that line comes last, so the index decides and not
    // the position.
    const InkGroup& circle = items.Add("circle", {0, -5000, 10});
    Sorting sorting;
    sorting.Add({&circle, LineCell{4, 4}, 10});      // 0: not a table, its cell is dropped
    sorting.Add({&table, LineCell{1, 0}, 20});       // 1
    sorting.Add({&table, LineCell{0, 1}, 90});       // 2
    sorting.Add({&table, LineCell{0, 1}, 60});       // 3
    sorting.Add({&table, kNoCell, 900});             // 4: no cell, first in its table
    sorting.Add({nullptr, kNoCell, 0});              // 5: free
    sorting.Add({&table, LineCell{0, 100}, 10});     // 6: row 100 still before column 1
    const SortedLines sorted = SortLinesIntoContainers(sorting.lines, sorting.containment);
    EXPECT_EQ(sorted.shapeLineSource, (std::vector<int>{4, 3, 2, 6, 1, 0}));
    EXPECT_EQ(sorted.shapeLineContainer, (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(sorted.shapeLineCell,
              (std::vector<LineCell>{kNoCell, {0, 1}, {0, 1}, {0, 100}, {1, 0}, kNoCell}));
    EXPECT_EQ(sorted.freeLineSource, (std::vector<int>{5}));
}

TEST(LineSorting, NoLinesGiveEmptyVectors)
{
    const SortedLines sorted = SortLinesIntoContainers({}, LineContainment{});
    EXPECT_TRUE(sorted.freeLines.empty());
    EXPECT_TRUE(sorted.shapeLines.empty());
}

}  // namespace
