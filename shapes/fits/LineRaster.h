#pragma once

#include <array>

#include "shapes/PointArray.h"

// The line fit's thickness raster: 256 bins along a fitted segment, each with
// the lowest and highest across-offset that the ink reaches in it. One unit
// along is a 255th of the segment, one unit across |D| / 255 ink units.
struct LineRaster {
    std::array<int, 256> lo;
    std::array<int, 256> hi;
    double originX = 0.0;
    double originY = 0.0;
    double squaredLength = 0.0;
    double fx = 0.0;
    double fy = 0.0;

    // The raster of the segment from (x1, y1) to (x2, y2), with no ink recorded.
    LineRaster(double x1, double y1, double x2, double y2);

    // The bin of a point, truncated toward zero and held to 0..255 (the fitted
    // ends are the ink's extreme projections, so only rounding reaches outside).
    int Along(const Point& p) const;
    // The across offset, truncated toward zero and saturated to the int range.
    int Across(const Point& p) const;
    void Record(int along, int across);
    // The largest hi - lo over the bins that ink reached; 0 when none.
    long long Spread() const;
};
