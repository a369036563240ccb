#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "ink/Geometry.h"

// NearestSquaredDistanceSum as first written (one running minimum), kept to
// prove that the faster form gives the same bits.
namespace reference {

inline double NearestSquaredDistanceSum(const std::vector<Point2d>& from, const std::vector<Point2d>& to, int n,
                                        double bound)
{
    if (n > static_cast<int>(from.size()) || n > static_cast<int>(to.size())) {
        n = static_cast<int>(std::min(from.size(), to.size()));
    }
    double sum = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        double nearest = std::numeric_limits<double>::max();
        for (int j = 0; j < n; ++j) {
            const double dx = from[i].x - to[j].x;
            const double dy = from[i].y - to[j].y;
            const double d = dx * dx + dy * dy;
            if (d < nearest) {
                nearest = d;
            }
        }
        sum += nearest;
        if (sum > bound) {
            return 2.0 * sum;
        }
    }
    return sum;
}

}  // namespace reference
