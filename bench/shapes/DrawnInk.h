#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ink/Geometry.h"
#include "testing/ink/SyntheticHandwriting.h"

// Ink drawn the way people draw the shapes, shared by the shape benchmarks.
namespace drawn_ink {

using Strokes = std::vector<std::vector<Point>>;

inline std::vector<Point> StraightStroke(Point from, Point to, int steps)
{
    std::vector<Point> stroke;
    for (int i = 0; i <= steps; ++i) {
        stroke.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    return stroke;
}

// A slightly wobbly circle of radius 150, one stroke of 200 points.
inline Strokes DrawnCircle()
{
    std::vector<Point> stroke;
    for (int i = 0; i < 200; ++i) {
        const double t = 2.0 * std::numbers::pi * i / 199.0;
        const double r = 150.0 + 3.0 * std::sin(7.0 * t);
        stroke.push_back({static_cast<int>(std::lround(500 + r * std::cos(t))),
                          static_cast<int>(std::lround(400 + r * std::sin(t)))});
    }
    return {stroke};
}

inline Strokes DrawnRectangle()
{
    return {StraightStroke({100, 100}, {500, 102}, 40), StraightStroke({502, 98}, {498, 350}, 25),
            StraightStroke({500, 352}, {98, 348}, 40), StraightStroke({100, 350}, {101, 97}, 25)};
}

// Ten strokes of cursive handwriting: eight letter groups, with an i-dot after
// the second one and another once `secondDotAfter` strokes are drawn.
inline Strokes HandwrittenWord(std::size_t secondDotAfter)
{
    const int heights[][2] = {{40, 38}, {44, 0}, {36, 41}, {42, 0}, {39, 37}, {45, 0}, {40, 43}, {38, 0}};
    Strokes strokes;
    std::int32_t x = 100;
    for (const auto& pair : heights) {
        std::vector<std::int32_t> humps{pair[0]};
        if (pair[1] > 0) {
            humps.push_back(pair[1]);
        }
        strokes.push_back(synthetic::HumpStroke(x, 300, humps, 24).points);
        x += 24 * static_cast<std::int32_t>(humps.size()) + 4;
        if (strokes.size() == 2 || strokes.size() == secondDotAfter) {
            strokes.push_back({{x - 14, 244}, {x - 13, 245}});
        }
    }
    return strokes;
}

}  // namespace drawn_ink
