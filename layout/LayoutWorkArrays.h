#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "layout/InkGroup.h"

// An n x n table in one block, indexed (row, column).
template <typename T>
class SquareMatrix {
public:
    SquareMatrix() = default;
    // A negative size gives the empty table. Running out of memory, or a size
    // whose table no vector can hold, throws std::bad_alloc, so that creators
    // have one failure to catch.
    SquareMatrix(std::int32_t size, T fill) : size_(size > 0 ? size : 0), cells_(CellCount(size_), fill) {}

    std::int32_t Size() const { return size_; }
    T& operator()(std::int32_t row, std::int32_t column) { return cells_[Offset(row, column)]; }
    const T& operator()(std::int32_t row, std::int32_t column) const { return cells_[Offset(row, column)]; }

private:
    static std::size_t CellCount(std::int32_t size)
    {
        const std::size_t side = static_cast<std::size_t>(size);
        if (side != 0 && side > std::vector<T>().max_size() / side) {
            throw std::bad_alloc();
        }
        return side * side;
    }

    std::size_t Offset(std::int32_t row, std::int32_t column) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(column);
    }

    std::int32_t size_ = 0;
    std::vector<T> cells_;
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
    SquareMatrix<std::uint8_t> adjacency;
    // End-connection score of adjacent pairs, 0 elsewhere and on the diagonal.
    SquareMatrix<double> endScores;
    // n entries.
    std::vector<StrokeEndCorners> endCorners;
};

// Releases all five arrays.
void FreeLayoutArrays(LayoutWorkArrays& arrays);
