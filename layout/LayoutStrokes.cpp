/*
 * Copies the caller's borrowed strokes into records that own their points, computing each squared
 * segment sum during the copy, and releases those records again.
 */
#include "layout/LayoutStrokes.h"

#include <new>
#include <utility>

#include "ink/NumericConversions.h"

double SumOfSquaredSegments(std::span<const Point> points)
{
    double sum = 0.0;
    // Starting at the second point leaves 0 for an empty or one-point stroke. The points (0,0),
    // (3,4), (3,6) give 25 + 4 = 29.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const std::int64_t dx = std::int64_t{points[i].x} - points[i - 1].x;
        const std::int64_t dy = std::int64_t{points[i].y} - points[i - 1].y;
        sum += SquaredLength(dx, dy);
    }
    return sum;
}

bool ConvertInputStrokes(std::span<const LayoutInputStroke> inputs, StrokeRecordArray& out)
{
    out.clear();
    try {
        // Filled as a local and moved to out only when complete, so a failed allocation halfway
        // leaves out empty.
        StrokeRecordArray records(inputs.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const LayoutInputStroke& input = inputs[i];
            StrokeRecord& record = records[i];
            if (input.points != nullptr && input.count > 0) {
                const std::span<const Point> points(input.points, static_cast<std::size_t>(input.count));
                record.points.assign(points.begin(), points.end());
                record.sumSqSegments = SumOfSquaredSegments(points);
            }
            record.resampledCount = input.resampledCount;
            record.turning = input.turning;
        }
        out = std::move(records);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void FreeLayoutStrokes(StrokeRecordArray& strokes)
{
    // Swapping with a temporary also gives back the array's own storage, which clear() would keep.
    StrokeRecordArray().swap(strokes);
}
