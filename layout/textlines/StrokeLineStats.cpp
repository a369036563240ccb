/*
 * Accumulates extents and length-weighted integrals of y along strokes, and turns them into the
 * placement and shape costs of a line. The integrals are plain sums, so Merge only adds them and a
 * line's spread needs no second look at its points.
 */
#include "layout/textlines/StrokeLineStats.h"

#include <algorithm>
#include <cmath>

#include "ink/NumericConversions.h"

void StrokeLineStats::AddSegment(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    minX = std::min(minX, x0);
    minY = std::min(minY, y0);
    maxX = std::max(maxX, x0);
    maxY = std::max(maxY, y0);
    const double segmentLength = std::sqrt(SquaredLength(std::int64_t{x1} - x0, std::int64_t{y1} - y0));
    const double a = y0;
    const double b = y1;
    length += segmentLength;
    yIntegral += segmentLength * (a + b) * 0.5;
    // The exact integral of y squared along a straight segment, length * (a*a + a*b + b*b) / 3:
    // from y 0 to 3 it gives 3 per unit of length.
    ySquaredIntegral += segmentLength * (a * (a + b) + b * b) / 3.0;
}

void StrokeLineStats::AddPoint(std::int32_t x, std::int32_t y)
{
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    const double value = y;
    length += 1.0;
    yIntegral += value;
    ySquaredIntegral += value * value;
}

void StrokeLineStats::Merge(const StrokeLineStats& other)
{
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
    length += other.length;
    yIntegral += other.yIntegral;
    ySquaredIntegral += other.ySquaredIntegral;
}

double StrokeLineStats::PlacementCost(std::int32_t lineMaxX, double writingSize) const
{
    // In double: the difference of two ints is exact there and cannot overflow.
    const double gap = static_cast<double>(minX) - static_cast<double>(lineMaxX);
    if (gap > 0.0) {
        return gap * 0.4 / writingSize;
    }
    // gap is at most 0 here, so the negative factor below gives a cost, not a reward. At writing
    // size 40 a stroke of length 8 has scale 0.35; the full rate applies from length 28.8.
    const double shortStrokeScale = std::min(1.0, length * 1.25 / writingSize + 0.1);
    return gap * shortStrokeScale * -0.45 / writingSize;
}

double StrokeLineStats::ShapeCost(double writingSize) const
{
    if (!(length > 0.0)) {
        return 0.0;  // a line of empty strokes has no shape; 0/0 would poison the costs
    }
    // Mean of the squares minus square of the mean, over one common denominator.
    const double variance =
        (ySquaredIntegral * length - yIntegral * yIntegral) / (writingSize * writingSize * length * length);
    return 28.0 * std::abs(variance - 0.04);
}
