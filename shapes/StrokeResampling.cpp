#include "shapes/StrokeResampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsUsableStep(double step)
{
    return std::isfinite(step) && step > 0.0;
}

}  // namespace

bool ResampleStroke(const PointArray& stroke, std::vector<Point2d>& out, double step)
{
    if (!IsUsableStep(step)) {
        return false;
    }
    if (stroke.count < 1) {
        return true;
    }
    out.push_back(Point2d(stroke[0]));
    // d is how far the ink has run past the next sample's arc length.
    double d = -step;
    for (int i = 1; i < stroke.count; ++i) {
        const Point2d previous(stroke[i - 1]);
        const Point2d current(stroke[i]);
        const double g = std::sqrt(SquaredDistance(stroke[i - 1], stroke[i]));
        d += g;
        while (d >= 0.0) {
            const double back = d / g;
            out.push_back({current.x + (previous.x - current.x) * back, current.y + (previous.y - current.y) * back});
            d -= step;
        }
    }
    return true;
}

bool ResampleStrokes(const std::vector<PointArray>& strokes, std::vector<Point2d>& out, double step)
{
    if (!IsUsableStep(step)) {
        return false;
    }
    for (const PointArray& stroke : strokes) {
        ResampleStroke(stroke, out, step);
    }
    return true;
}

double NearestSquaredDistanceSum(const std::vector<Point2d>& from, const std::vector<Point2d>& to, int n,
                                 double bound)
{
    if (n > static_cast<int>(from.size()) || n > static_cast<int>(to.size())) {
        n = static_cast<int>(std::min(from.size(), to.size()));
    }
    double sum = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        double nearest = std::numeric_limits<double>::max();
        for (int j = 0; j < n; ++j) {
            // Written out: this inner loop is most of the arc fit's time.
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
