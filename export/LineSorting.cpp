/*
 * Splits the text lines into free lines, ordered by base, and lines held by a container, ordered
 * by container, cell and base. Both lists are built by insertion, and the vectors beside them
 * receive their entry at the same position, so one index describes one line throughout. The source
 * vectors lead back to the line's place in the input.
 */
#include "export/LineSorting.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct ContainerKey {
    int container = -1;
    LineCell cell = kNoCell;
    double base = 0.0;
};

// Lexicographic; the cell compares as a (column, row) pair, so tables of any
// row count keep column-major order. Lines of non-table containers all carry
// (-1, -1) and so compare by base alone.
bool Less(const ContainerKey& a, const ContainerKey& b)
{
    if (a.container != b.container) {
        return a.container < b.container;
    }
    // Cell (0, 2) comes before (1, 0): a column is finished before the next one starts.
    if (a.cell != b.cell) {
        return a.cell < b.cell;
    }
    return a.base < b.base;
}

}  // namespace

SortedLines SortLinesIntoContainers(const std::vector<TextLineItem>& lines, const LineContainment& containment)
{
    SortedLines sorted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLineItem& line = lines[i];
        const int source = static_cast<int>(i);
        const int container = i < containment.lineContainer.size() ? containment.lineContainer[i] : -1;
        const InkGroup* group = i < containment.lineContainerGroup.size() ? containment.lineContainerGroup[i] : nullptr;
        // Both tests are needed, as a line that lost its container still has its group pointer.
        if (container == -1 || group == nullptr) {
            // Linear, so a base that is not a number still finds a place.
            const auto at = std::find_if(sorted.freeLines.begin(), sorted.freeLines.end(),
                                         [&](const TextLineItem& other) { return other.base >= line.base; });
            // Taken before the insert, after which the iterator may no longer be valid. Bases 30,
            // 10, 30 end up with sources 1, 2, 0: among equal bases the later line goes in front.
            const auto position = std::distance(sorted.freeLines.begin(), at);
            sorted.freeLines.insert(at, line);
            sorted.freeLineSource.insert(sorted.freeLineSource.begin() + position, source);
            continue;
        }
        const bool inTable = group->label == "table";
        const ContainerKey key{group->index, inTable && i < containment.lineCell.size() ? containment.lineCell[i] : kNoCell, line.base};
        std::size_t position = 0;
        while (position < sorted.shapeLines.size()) {
            const ContainerKey other{sorted.shapeLineContainer[position], sorted.shapeLineCell[position],
                                     sorted.shapeLines[position].base};
            // Stops at the first entry not below the key, so a line with an equal key goes in
            // front here too.
            if (!Less(other, key)) {
                break;
            }
            ++position;
        }
        const auto offset = static_cast<std::ptrdiff_t>(position);
        sorted.shapeLines.insert(sorted.shapeLines.begin() + offset, line);
        sorted.shapeLineSource.insert(sorted.shapeLineSource.begin() + offset, source);
        sorted.shapeLineContainer.insert(sorted.shapeLineContainer.begin() + offset, key.container);
        sorted.shapeLineCell.insert(sorted.shapeLineCell.begin() + offset, key.cell);
    }
    return sorted;
}
