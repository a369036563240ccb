#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/fits/LineFit.h"

// The corner simplification of single strokes, and the line fits of their
// pieces, remembered across classifications of overlapping stroke groups:
// the layout's search scores many groups that share most strokes, and a
// group's corner tolerance changes only with its bounding box. Entries are
// found by the stroke's points and the exact tolerance, so a hit gives what
// computing afresh gives, bit for bit.
class StrokePieceCache {
public:
    // Past about this many bytes the cache starts afresh, to bound its
    // memory; forgetting changes no result.
    static constexpr std::size_t kMaxBytes = std::size_t{2} << 20;

    // SimplifyPolyline(kept, stroke, tolerance); valid until the next call.
    const std::vector<int>& Kept(PointArray stroke, double tolerance);
    // The pieces AddStrokePieces appends for a stroke of more than two points.
    void AddPieces(LineFitList& pieces, PointArray stroke, double tolerance);

private:
    struct Piece {
        int first = 0;
        LineFitGroup fit;
    };
    struct Entry {
        std::vector<Point> points;
        std::uint64_t hash = 0;
        std::uint64_t toleranceBits = 0;
        std::vector<int> kept;
        // Fitted on the entry's own points; the dots are left out.
        std::vector<Piece> pieces;
    };

    Entry& Find(PointArray stroke, double tolerance);

    std::vector<Entry> entries_;
    // Open addressing over the entries by hash: entry index + 1, 0 for a free
    // slot; a power of two in size.
    std::vector<std::uint32_t> slots_;
    std::size_t bytes_ = 0;
};
