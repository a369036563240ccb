#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "layout/search/ShapeGroupSearch.h"

// The search's gain cache and its per-iteration flags. The cache keeps only
// its valid cells, row by row with columns ascending, so the best cached moves
// come out in the same order as from a full table.

struct CachedGain {
    std::int32_t column = 0;
    double gain = 0.0;
};

// The valid cells of the gain cache: per stroke, its cached target columns in
// ascending order.
class SparseGainCache {
public:
    SparseGainCache() = default;
    explicit SparseGainCache(std::int32_t rows) : rows_(static_cast<std::size_t>(rows)) {}

    bool IsValid(std::int32_t row, std::int32_t column) const;
    void Store(std::int32_t row, std::int32_t column, double gain);
    void InvalidateRow(std::int32_t row) { rows_[static_cast<std::size_t>(row)].clear(); }
    void InvalidateColumn(std::int32_t column);

    // The largest cached gain (-DBL_MAX when none) and every cell reaching it,
    // rows ascending, columns ascending within a row.
    double Best(std::vector<SearchMove>& moves) const;

private:
    std::vector<std::vector<CachedGain>> rows_;
};

// Bytes that are cleared in one step by moving to a new generation.
class StampedFlags {
public:
    StampedFlags() = default;
    explicit StampedFlags(std::size_t size) : stamps_(size, 0) {}

    void ClearAll() { ++generation_; }
    bool IsSet(std::size_t at) const { return stamps_[at] == generation_; }
    void Set(std::size_t at) { stamps_[at] = generation_; }

private:
    std::vector<std::uint64_t> stamps_;
    std::uint64_t generation_ = 1;
};
