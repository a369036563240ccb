#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "layout/LayoutWorkArrays.h"
#include "testing/layout/SquareMatrix.h"

// The sparse table that reads as the dense one in every cell: it stores each
// cell that differs from T{}, for floating point also a negative zero (equal
// to +0 but not the same bits) and NaN.
template <typename T>
SparseSquareTable<T> SparseFromDense(const SquareMatrix<T>& dense)
{
    const auto stored = [](T value) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::signbit(value)) {
                return true;
            }
        }
        return !(value == T{});
    };
    const std::int32_t n = dense.Size();
    std::vector<std::int32_t> rowLengths(static_cast<std::size_t>(n), 0);
    for (std::int32_t row = 0; row < n; ++row) {
        for (std::int32_t column = 0; column < n; ++column) {
            rowLengths[static_cast<std::size_t>(row)] += stored(dense(row, column)) ? 1 : 0;
        }
    }
    SparseSquareTable<T> table(n, rowLengths);
    for (std::int32_t row = 0; row < n; ++row) {
        for (std::int32_t column = 0; column < n; ++column) {
            if (stored(dense(row, column))) {
                table.Put(row, column, dense(row, column));
            }
        }
    }
    return table;
}
