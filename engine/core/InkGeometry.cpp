/*
 * Measures ink: bounding boxes of one or several strokes, and the distance the pen travels along a
 * stroke. Coordinates are widened to double before they are subtracted, so points far apart cannot
 * overflow 32-bit integers.
 */
#include "engine/core/InkGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void Include(InkBox& box, const InkPoint& point)
{
    box.left = std::min(box.left, static_cast<double>(point.x));
    box.right = std::max(box.right, static_cast<double>(point.x));
    box.top = std::min(box.top, static_cast<double>(point.y));
    box.bottom = std::max(box.bottom, static_cast<double>(point.y));
}

}  // namespace

InkBox BoundsOf(const InkStrokeData& stroke)
{
    // Starting from the first point, not from zero, keeps the origin out of the box; this read is
    // why the stroke must hold a point.
    const double x = stroke[0].x;
    const double y = stroke[0].y;
    InkBox box{x, y, x, y};
    for (const InkPoint& point : stroke) {
        Include(box, point);
    }
    return box;
}

std::optional<InkBox> BoundsOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which)
{
    std::optional<InkBox> box;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        if (stroke.empty()) {
            continue;
        }
        // The first stroke with points sets the box; later ones only widen it.
        if (!box) {
            box = BoundsOf(stroke);
            continue;
        }
        for (const InkPoint& point : stroke) {
            Include(*box, point);
        }
    }
    return box;
}

double PathLength(const InkStrokeData& stroke)
{
    double length = 0.0;
    // Starting at 1 gives zero length for an empty stroke or a single point.
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        length += std::hypot(static_cast<double>(stroke[i].x) - stroke[i - 1].x,
                             static_cast<double>(stroke[i].y) - stroke[i - 1].y);
    }
    return length;
}

}  // namespace engine
