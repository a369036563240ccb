#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "layout/InkGroup.h"

// An n x n table that stores only some cells, for tables that are zero but
// for a few cells per row: memory grows with the rows and the stored cells,
// not with n squared. Each row's cells lie sorted by column in one block for
// the whole table, so a read is a binary search in a short row. Every cell
// not stored reads as T{}.
template <typename T>
class SparseSquareTable {
public:
    SparseSquareTable() = default;
    // A table of size rows with room for rowLengths[r] cells in row r (a row
    // beyond rowLengths has none), all unset at first; a negative size gives
    // the empty table. Running out of memory throws std::bad_alloc.
    SparseSquareTable(std::int32_t size, std::span<const std::int32_t> rowLengths)
        : size_(size > 0 ? size : 0), rowStart_(static_cast<std::size_t>(size_) + 1, 0)
    {
        std::size_t cells = 0;
        for (std::size_t r = 0; r < static_cast<std::size_t>(size_); ++r) {
            rowStart_[r] = cells;
            cells += r < rowLengths.size() ? static_cast<std::size_t>(std::max(rowLengths[r], 0)) : 0;
        }
        rowStart_.back() = cells;
        rowEnd_.assign(rowStart_.begin(), rowStart_.end() - 1);
        columns_.resize(cells);
        values_.resize(cells);
    }

    std::int32_t Size() const { return size_; }

    // Stores the next cell of the row. Each row's cells come in rising column
    // order, at most as many as its room; a cell beyond the room is dropped.
    void Put(std::int32_t row, std::int32_t column, T value)
    {
        std::size_t& end = rowEnd_[static_cast<std::size_t>(row)];
        if (end < rowStart_[static_cast<std::size_t>(row) + 1]) {
            columns_[end] = column;
            values_[end] = value;
            ++end;
        }
    }

    T operator()(std::int32_t row, std::int32_t column) const
    {
        const auto r = static_cast<std::size_t>(row);
        const auto first = columns_.begin() + static_cast<std::ptrdiff_t>(rowStart_[r]);
        const auto last = columns_.begin() + static_cast<std::ptrdiff_t>(rowEnd_[r]);
        const auto at = std::lower_bound(first, last, column);
        if (at == last || *at != column) {
            return T{};
        }
        return values_[static_cast<std::size_t>(at - columns_.begin())];
    }

    // The row's stored cells: their columns, rising, and their values.
    std::span<const std::int32_t> RowColumns(std::int32_t row) const
    {
        const auto r = static_cast<std::size_t>(row);
        return std::span<const std::int32_t>(columns_).subspan(rowStart_[r], rowEnd_[r] - rowStart_[r]);
    }
    std::span<const T> RowValues(std::int32_t row) const
    {
        const auto r = static_cast<std::size_t>(row);
        return std::span<const T>(values_).subspan(rowStart_[r], rowEnd_[r] - rowStart_[r]);
    }
    std::span<T> RowValues(std::int32_t row)
    {
        const auto r = static_cast<std::size_t>(row);
        return std::span<T>(values_).subspan(rowStart_[r], rowEnd_[r] - rowStart_[r]);
    }

private:
    std::int32_t size_ = 0;
    // size + 1 entries: where each row's block begins, and the end of the last.
    std::vector<std::size_t> rowStart_;
    // size entries: the end of each row's stored cells.
    std::vector<std::size_t> rowEnd_;
    std::vector<std::int32_t> columns_;
    std::vector<T> values_;
};

// The points that give a stroke its direction at its first and at its last
// end, as point indices.
struct StrokeEndCorners {
    std::int32_t first = 0;
    std::int32_t last = 0;

    friend bool operator==(const StrokeEndCorners&, const StrokeEndCorners&) = default;
};

// The working arrays that several stages of one analysis call share, for n
// strokes. They are made by those stages and owned by the call.
struct LayoutWorkArrays {
    // n entries: the index of the group that holds each stroke.
    std::vector<std::int32_t> strokeToGroup;
    // n + extra group slots + 2 entries, null at first: slot i refers to the
    // group of the set whose index is i. Refers into the set's list, owns nothing.
    std::vector<InkGroup*> groupByIndex;
    // 1 where two strokes are adjacent, the diagonal 1.
    SparseSquareTable<std::uint8_t> adjacency;
    // End-connection score of adjacent pairs, 0 elsewhere and on the diagonal.
    SparseSquareTable<double> endScores;
    // n entries.
    std::vector<StrokeEndCorners> endCorners;
};

// Releases all five arrays.
void FreeLayoutArrays(LayoutWorkArrays& arrays);
