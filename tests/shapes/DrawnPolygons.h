#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ink/Geometry.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/ShapeRecognizerCore.h"

// Pen strokes along straight sides, rounded to the integer page grid, for the
// fits of the cornered kinds.
namespace drawn {

// Points from a to b (both included), `steps` segments.
inline std::vector<Point> Side(Point2d a, Point2d b, int steps)
{
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        points.push_back({static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
                          static_cast<int>(std::lround(a.y + t * (b.y - a.y)))});
    }
    return points;
}

// One stroke through the corners in order, back to the first.
inline std::vector<Point> ClosedStroke(const std::vector<Point2d>& corners, int stepsPerSide)
{
    std::vector<Point> stroke;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const std::vector<Point> side = Side(corners[i], corners[(i + 1) % corners.size()], stepsPerSide);
        // Each side starts where the previous one ended.
        stroke.insert(stroke.end(), side.begin() + (i == 0 ? 0 : 1), side.end());
    }
    return stroke;
}

// One stroke per side.
inline std::vector<std::vector<Point>> SideStrokes(const std::vector<Point2d>& corners, int stepsPerSide)
{
    std::vector<std::vector<Point>> strokes;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        strokes.push_back(Side(corners[i], corners[(i + 1) % corners.size()], stepsPerSide));
    }
    return strokes;
}

// A square of the given side around a centre, turned by `degrees`.
inline std::vector<Point2d> TurnedSquare(Point2d centre, double side, double degrees)
{
    const double angle = degrees * std::numbers::pi / 180.0;
    const double h = side / 2.0;
    std::vector<Point2d> corners;
    for (const Point2d offset : {Point2d{-h, -h}, Point2d{h, -h}, Point2d{h, h}, Point2d{-h, h}}) {
        corners.push_back({centre.x + offset.x * std::cos(angle) - offset.y * std::sin(angle),
                           centre.y + offset.x * std::sin(angle) + offset.y * std::cos(angle)});
    }
    return corners;
}

inline void Feed(ShapeRecognizerCore& core, const std::vector<std::vector<Point>>& strokes)
{
    for (const std::vector<Point>& stroke : strokes) {
        for (const Point& p : stroke) {
            core.AddPoint(p.x, p.y);
        }
        core.EndStroke();
    }
}

// A core over the drawing and the given kinds, in the order given.
template <class... Kinds>
std::vector<std::unique_ptr<RecognizedShape>> Models()
{
    std::vector<std::unique_ptr<RecognizedShape>> models;
    models.push_back(std::make_unique<DrawingShape>());
    (models.push_back(std::make_unique<Kinds>()), ...);
    return models;
}

}  // namespace drawn
