#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "ink/Geometry.h"

// Hand-built ink for the layout tests.
namespace polyline_ink {

using Polyline = std::vector<Point>;

// A polyline through the corners, with a point every 10 units along each leg.
inline Polyline Legs(const std::vector<Point>& corners)
{
    Polyline points{corners.front()};
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const Point from = corners[k - 1];
        const Point to = corners[k];
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        const int steps = std::max(1, static_cast<int>(length / 10.0));
        for (int step = 1; step <= steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            points.push_back({static_cast<int>(std::lround(from.x + t * (to.x - from.x))),
                              static_cast<int>(std::lround(from.y + t * (to.y - from.y)))});
        }
    }
    return points;
}

}  // namespace polyline_ink
