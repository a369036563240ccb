/*
 * Keeps the known gains of moving a stroke (row) to a target (column) in sorted sparse rows. Store
 * and the lookups share one binary search, which relies on each row staying sorted with no column
 * twice.
 */
#include "layout/search/GainCache.h"

#include <algorithm>
#include <cfloat>

namespace {

// A template so that it serves both const and mutable rows.
template <typename Cells>
auto LowerBound(Cells& cells, std::int32_t column)
{
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const CachedGain& cell, std::int32_t wanted) { return cell.column < wanted; });
}

}  // namespace

bool SparseGainCache::IsValid(std::int32_t row, std::int32_t column) const
{
    const std::vector<CachedGain>& cells = rows_[static_cast<std::size_t>(row)];
    const auto at = LowerBound(cells, column);
    return at != cells.end() && at->column == column;
}

void SparseGainCache::Store(std::int32_t row, std::int32_t column, double gain)
{
    std::vector<CachedGain>& cells = rows_[static_cast<std::size_t>(row)];
    const auto at = LowerBound(cells, column);
    if (at != cells.end() && at->column == column) {
        at->gain = gain;
    } else {
        // Inserting at the lower bound keeps the row sorted.
        cells.insert(at, {column, gain});
    }
}

void SparseGainCache::InvalidateColumn(std::int32_t column)
{
    for (std::vector<CachedGain>& cells : rows_) {
        const auto at = LowerBound(cells, column);
        if (at != cells.end() && at->column == column) {
            cells.erase(at);
        }
    }
}

double SparseGainCache::Best(std::vector<SearchMove>& moves) const
{
    double best = -DBL_MAX;
    moves.clear();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        for (const CachedGain& cell : rows_[row]) {
            // A larger gain drops the moves gathered so far, and the test below then adds the cell
            // itself. Gains 2, 5, 5 leave the two cells with 5.
            if (cell.gain > best) {
                best = cell.gain;
                moves.clear();
            }
            if (cell.gain >= best) {
                moves.push_back({static_cast<std::int32_t>(row), cell.column});
            }
        }
    }
    return best;
}
