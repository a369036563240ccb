#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "ink/Geometry.h"

// Curves drawn as integer pen points, for the conic fits' tests and benchmarks.
namespace drawn {

// count + 1 points from parameter `from` to `to` on the ellipse, rounded to
// whole units; a full turn ends on its first point.
inline std::vector<Point> EllipseStroke(double cx, double cy, double a, double b, double angle, int count,
                                        double from = 0.0, double to = 2.0 * std::numbers::pi)
{
    std::vector<Point> stroke;
    for (int i = 0; i <= count; ++i) {
        const double t = from + (to - from) * i / count;
        const double x = cx + a * std::cos(t) * std::cos(angle) - b * std::sin(t) * std::sin(angle);
        const double y = cy + a * std::cos(t) * std::sin(angle) + b * std::sin(t) * std::cos(angle);
        stroke.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }
    return stroke;
}

}  // namespace drawn
