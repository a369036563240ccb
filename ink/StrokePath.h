#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "ink/Geometry.h"

class Canvas;

// The ordered points of one stroke, in the order the pen produced them.
struct StrokePath {
    std::vector<Point> points;

    void Assign(const Point* first, const Point* last);
    bool Equals(const StrokePath& other) const;
    // True when every point equals the next; fewer than two points count as one.
    bool IsSinglePoint() const;
    double Length() const;
    // The empty rectangle when there is no point.
    IntRect BoundingBox() const;
    void Translate(std::int32_t dx, std::int32_t dy);
    // Turns every point within a page of the given size (the size before the turn).
    void Rotate(std::int32_t width, std::int32_t height, int angle);
    // Squared distance from the point to the polyline; the largest double when empty.
    double DistanceSquared(const Point& point) const;
    // Smallest squared distance between any two points of the paths, saturated to
    // the int range; 2147483647 when either path is empty.
    std::int32_t MinPointDistance(const StrokePath& other) const;
    // Appends points spaced `step` apart along the polyline, from the first point.
    // A step that is not a positive finite number appends nothing.
    void Resample(double step, std::vector<Point2d>& out) const;
    // A dot when the path is a single point, else the polyline; nothing when empty.
    void Draw(Canvas& canvas) const;

    // Text form: the point count on its own line, then "x y" per line.
    // A failed read sets the stream's fail state and leaves the path unchanged.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    friend bool operator==(const StrokePath&, const StrokePath&) = default;
};
