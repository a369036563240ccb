#pragma once

#include <cstdint>

// The small geometric value types of the ink model. Coordinates are page units
// of 0.1 mm, y growing downwards.

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Point2d {
    double x = 0.0;
    double y = 0.0;

    Point2d() = default;
    Point2d(double px, double py) : x(px), y(py) {}
    explicit Point2d(const Point& point) : x(point.x), y(point.y) {}

    friend bool operator==(const Point2d&, const Point2d&) = default;
};

// A point in drawing coordinates (floats), for the canvas' float polylines.
struct PointF {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const PointF&, const PointF&) = default;
};

Point2d AddPoint2d(const Point2d& a, const Point2d& b);
Point2d SubtractPoint2d(const Point2d& a, const Point2d& b);
double SquaredDistance2d(const Point2d& a, const Point2d& b);
// Squared distance from p to the segment from a to b; |p - a|^2 when a = b.
double SquaredSegmentDistance(Point2d p, Point2d a, Point2d b);

struct Box2d {
    // The empty box: any included point replaces all four edges.
    double left = 2147483647.0;
    double top = 2147483647.0;
    double right = -2147483648.0;
    double bottom = -2147483648.0;

    void Include(const Point2d& point);
    bool IsEmpty() const { return left > right || top > bottom; }

    friend bool operator==(const Box2d&, const Box2d&) = default;
};

// Integer rectangle; all four edges belong to it.
struct IntRect {
    std::int32_t left = 2147483647;
    std::int32_t top = 2147483647;
    std::int32_t right = -2147483648;
    std::int32_t bottom = -2147483648;

    IntRect() = default;
    IntRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) : left(l), top(t), right(r), bottom(b) {}

    void Include(std::int32_t x, std::int32_t y);
    bool ContainsPoint(const Point& point) const;
    bool ContainsRect(const IntRect& other) const;
    // Turns both corners within a page of the given size (the size before the turn).
    void Rotate(std::int32_t width, std::int32_t height, int angle);
    // Length of the diagonal from (left, top) to (right, bottom); 0 when left > right.
    double DiagonalLength() const;
    bool IsEmpty() const { return left > right || top > bottom; }

    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// Turns one point within a page of the given size: 90 is a clockwise quarter
// turn (y points down), 270 a counter-clockwise one; other angles change nothing.
Point RotatePoint(const Point& point, std::int32_t width, std::int32_t height, int angle);
