#pragma once

#include <vector>

#include "tests/shapes/DrawnPolygons.h"

// Tables drawn as one straight stroke per ruled line, for the table fit.
namespace drawn {

// A horizontal stroke at y from x1 to x2 with a point every 5 units.
inline std::vector<Point> HorizontalRule(double y, double x1, double x2)
{
    return Side({x1, y}, {x2, y}, static_cast<int>((x2 - x1) / 5.0));
}

inline std::vector<Point> VerticalRule(double x, double y1, double y2)
{
    return Side({x, y1}, {x, y2}, static_cast<int>((y2 - y1) / 5.0));
}

// Every row rule across the full width, then every column rule down the full height.
inline std::vector<std::vector<Point>> Grid(const std::vector<double>& xs, const std::vector<double>& ys)
{
    std::vector<std::vector<Point>> strokes;
    for (double y : ys) {
        strokes.push_back(HorizontalRule(y, xs.front(), xs.back()));
    }
    for (double x : xs) {
        strokes.push_back(VerticalRule(x, ys.front(), ys.back()));
    }
    return strokes;
}

}  // namespace drawn
