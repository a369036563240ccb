#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// An n x n table in one block, indexed (row, column): the dense form of the
// layout's sparse tables, which tests build and compare them with.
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
