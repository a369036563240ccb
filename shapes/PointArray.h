#pragma once

#include <vector>

#include "ink/Geometry.h"

// A view of a stroke's integer points; the points belong to someone else.
struct PointArray {
    const Point* points = nullptr;
    int count = 0;

    const Point& operator[](int index) const { return points[index]; }

    // True when no two consecutive points differ (also for 0 or 1 point).
    bool IsDot() const;
    // Sum of the segment lengths; 0 for fewer than two points.
    double Length() const;
    bool HasVertex(int x, int y) const;
    // Squared distance to the polyline; for one point the distance to it, and the
    // largest double when the array is empty.
    double SquaredDistanceTo(int x, int y) const;
    void TrackExtremeOffsets(struct ExtremeOffsets& offsets) const;
    // Walks every segment in the raster's frame, widening each bin it crosses.
    void RasterizeAcross(struct LineRaster& raster) const;
};

// The points farthest to either side of a directed line. The caller sets the
// origin, the direction and the starting lo and hi.
struct ExtremeOffsets {
    double originX = 0.0;
    double originY = 0.0;
    double directionX = 0.0;
    double directionY = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    Point loPoint;
    Point hiPoint;
};

// Integer-point operations. Differences are taken in 64 bits and squares summed
// in double, so hostile coordinates cannot overflow; in the page range the
// results equal plain integer arithmetic.
double SquaredDistance(const Point& a, const Point& b);
double SquaredDistanceToSegment(const Point& p, const Point& a, const Point& b);
bool PointsDiffer(const Point& a, const Point& b);
double PointDistance(int x1, int y1, int x2, int y2);
// The distance between two integer points, summed the same way.
double IntPointDistance(const Point& a, const Point& b);

double TotalStrokeLength(const std::vector<PointArray>& strokes);
