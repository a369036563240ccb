#pragma once

#include <random>
#include <utility>
#include <vector>

#include "ink/InkStroke.h"

// Strokes for the ink benchmarks: random walks of steps up to 12 units from
// random starts on a page, all drawn with one pen.
inline std::vector<InkStroke> RandomWalkStrokes(int strokeCount, int pointsPerStroke, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-12, 12);
    std::vector<InkStroke> strokes;
    for (int s = 0; s < strokeCount; ++s) {
        InkStroke stroke(PenStyle(0xff0000b0u, 2.5f, 2.5f, 0));
        Point point{static_cast<int>(random() % 2000), static_cast<int>(random() % 2900)};
        for (int i = 0; i < pointsPerStroke; ++i) {
            point.x += step(random);
            point.y += step(random);
            stroke.path.points.push_back(point);
        }
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}
