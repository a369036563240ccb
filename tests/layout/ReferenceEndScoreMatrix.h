#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "layout/EndConnection.h"
#include "testing/layout/SquareMatrix.h"

namespace reference {

// The end-score table as it was first built: the whole n x n table, so that
// the sparse table can be checked cell by cell against it.
inline SquareMatrix<double> EndScoreMatrix(const SquareMatrix<std::uint8_t>& adjacency,
                                           std::span<const StrokeEndCorners> endCorners,
                                           const StrokeRecordArray& strokes)
{
    const std::int32_t n = std::min(adjacency.Size(), static_cast<std::int32_t>(strokes.size()));
    SquareMatrix<double> table(static_cast<std::int32_t>(strokes.size()), 0.0);
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = i + 1; j < n; ++j) {
            if (adjacency(i, j) == 1) {
                const double score = EndConnectionScore(strokes[static_cast<std::size_t>(i)],
                                                        strokes[static_cast<std::size_t>(j)], i, j, endCorners);
                table(i, j) = score;
                table(j, i) = score;
            }
        }
    }
    return table;
}

}  // namespace reference
