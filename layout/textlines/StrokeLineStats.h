#pragma once

#include <cstdint>
#include <limits>

// Extents and y moments of one stroke, or of a candidate text line built by
// merging stroke statistics. Lengths weight the moments, so a long stroke says
// more about where a line lies than a dot does.
struct StrokeLineStats {
    std::int32_t minX = std::numeric_limits<std::int32_t>::max();
    std::int32_t minY = std::numeric_limits<std::int32_t>::max();
    std::int32_t maxX = std::numeric_limits<std::int32_t>::min();
    std::int32_t maxY = std::numeric_limits<std::int32_t>::min();
    // Summed segment lengths plus 1 for the stroke's last point.
    double length = 0.0;
    // Integrals of y and y squared along the stroke, the last point counted once.
    double yIntegral = 0.0;
    double ySquaredIntegral = 0.0;

    void Reset() { *this = StrokeLineStats{}; }
    // True while no point was added: a stroke fed without points.
    bool IsEmpty() const { return minX > maxX; }

    // Adds the segment from (x0, y0) to (x1, y1). Only the start point enters the
    // extents; the end point enters with the next segment or with AddPoint.
    void AddSegment(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // Adds a stroke's last point with weight 1.
    void AddPoint(std::int32_t x, std::int32_t y);
    void Merge(const StrokeLineStats& other);

    // Cost of placing this stroke after a line whose right end is lineMaxX, in
    // writing sizes s: a gap to the right costs 0.4 per s; an overlap 0.45 per s,
    // scaled down for short strokes (dots, accents), which often go back.
    double PlacementCost(std::int32_t lineMaxX, double writingSize) const;
    // 28 x |variance of y (length-weighted, in s squared) - 0.04|: how far the
    // vertical spread is from that of one line of handwriting.
    double ShapeCost(double writingSize) const;
};
