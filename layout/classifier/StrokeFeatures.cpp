/*
 * Measures each input stroke by its length in 16-unit steps and by how much it turns, the two
 * numbers IsStraightStroke compares. Every stroke is resampled into one shared buffer, which is
 * cleared each time but keeps its capacity. The angles are then summed over the interior points of
 * that buffer.
 */
#include "layout/classifier/StrokeFeatures.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "ink/NumericConversions.h"

namespace {

constexpr double kStep = 16.0;

// Appends the points of the stroke every 16 units, measured from the last
// appended point (short steps accumulate), up to the buffer's bound.
void Resample(std::span<const Point> points, std::vector<Point>& resampled)
{
    resampled.clear();
    if (points.empty()) {
        return;
    }
    const std::size_t bound = static_cast<std::size_t>(kMaxResampledStrokePoints);
    Point anchor = points[0];
    resampled.push_back(anchor);
    for (std::size_t i = 1; i < points.size() && resampled.size() < bound; ++i) {
        // Widened to 64 bits before subtracting, since two int coordinates can differ by more than
        // an int holds.
        const std::int64_t dx = std::int64_t{points[i].x} - anchor.x;
        const std::int64_t dy = std::int64_t{points[i].y} - anchor.y;
        const double d = std::sqrt(SquaredLength(dx, dy));
        // The anchor stays put, so short steps add up: with points at x = 0, 10 and 20, the one at
        // 10 is passed over and the one at 20 is measured from 0.
        if (d < kStep) {
            continue;
        }
        // The factor is 1/16. A distance of 50 gives 3 points, at 16, 32 and 48, and the remaining
        // 2 units count towards the next one.
        const double wanted = std::floor(d * 0.0625);
        const double room = static_cast<double>(bound - resampled.size());
        // The smaller value is chosen while both are doubles, so the cast stays within the
        // buffer's room, which the loop condition keeps at 1 or more.
        const auto k = static_cast<std::int64_t>(wanted < room ? wanted : room);
        const double stepX = static_cast<double>(dx) * kStep / d;
        const double stepY = static_cast<double>(dy) * kStep / d;
        double x = anchor.x;
        double y = anchor.y;
        for (std::int64_t step = 0; step < k; ++step) {
            x += stepX;
            y += stepY;
            resampled.push_back({SaturatingToInt(x), SaturatingToInt(y)});
        }
        // The next distance starts from the stored integer point, not from the raw point or the
        // unconverted x and y.
        anchor = resampled.back();
    }
}

double TurningAt(const Point& before, const Point& at, const Point& after)
{
    const std::int64_t dx1 = std::int64_t{at.x} - before.x;
    const std::int64_t dy1 = std::int64_t{at.y} - before.y;
    const std::int64_t dx2 = std::int64_t{after.x} - at.x;
    const std::int64_t dy2 = std::int64_t{after.y} - at.y;
    // The result runs from 0 for straight on to pi for a full reversal. The sign of the cross
    // product only tells left from right, and fabs drops it.
    const double angle = std::atan2(CrossProduct(dx2, dy2, dx1, dy1), DotProduct(dx1, dy1, dx2, dy2));
    return std::fabs(angle);
}

}  // namespace

void ComputeStrokeFeatures(std::span<LayoutInputStroke> inputs)
{
    std::vector<Point> resampled;
    resampled.reserve(static_cast<std::size_t>(kMaxResampledStrokePoints));
    for (LayoutInputStroke& input : inputs) {
        std::span<const Point> points;
        // A null pointer or a count of 0 or less leaves the span empty, and both features become
        // 0.
        if (input.points != nullptr && input.count > 0) {
            points = std::span<const Point>(input.points, static_cast<std::size_t>(input.count));
        }
        Resample(points, resampled);
        input.resampledCount = 0.0;
        input.turning = 0.0;
        if (resampled.size() <= 2) {
            continue;
        }
        double turning = 0.0;
        for (std::size_t m = 1; m + 1 < resampled.size(); ++m) {
            // Each angle in single precision, as the features were always summed.
            turning += static_cast<float>(TurningAt(resampled[m - 1], resampled[m], resampled[m + 1]));
        }
        // A straight stroke of 160 units gives 11 points and a count of 9, which is straight as 9
        // > 4.5; one of 80 units gives 6 points and a count of 4, which is not.
        input.resampledCount = static_cast<double>(resampled.size() - 2);
        input.turning = turning;
    }
}
