#pragma once

#include "ink/Geometry.h"

// A segment of recognised geometry.
struct Segment2d {
    Point2d start;
    Point2d end;
};

// The interval that points cover along a directed axis through an origin.
struct AxisProjection {
    double originX = 0.0;
    double originY = 0.0;
    double cos = 1.0;
    double sin = 0.0;
    double lo = 1.7976931348623157e308;
    double hi = -1.7976931348623157e308;

    void Set(double x, double y, double angle);
    void Reset();
    // Inline: the line fits project every point of their strokes.
    void Add(double x, double y)
    {
        const double t = (y - originY) * sin + (x - originX) * cos;
        if (t < lo) {
            lo = t;
        }
        if (t > hi) {
            hi = t;
        }
    }
    // The two ends of the interval on the axis, the lower projection first.
    Segment2d Ends() const;
};
