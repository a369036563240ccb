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

namespace {

// The smallest squared distance from p to the first n points of to, the
// largest double when none is a number. Four running minima, each over every
// fourth point, keep the compare chains short: the smallest of a set does not
// depend on the order it is searched in, as the distances are never -0 and a
// NaN never wins a comparison.
double NearestSquaredDistance(Point2d p, const Point2d* to, int n)
{
    constexpr double kNone = std::numeric_limits<double>::max();
    double nearest[4] = {kNone, kNone, kNone, kNone};
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        for (int k = 0; k < 4; ++k) {
            const double dx = p.x - to[j + k].x;
            const double dy = p.y - to[j + k].y;
            const double d = dx * dx + dy * dy;
            nearest[k] = d < nearest[k] ? d : nearest[k];
        }
    }
    for (; j < n; ++j) {
        const double dx = p.x - to[j].x;
        const double dy = p.y - to[j].y;
        const double d = dx * dx + dy * dy;
        nearest[0] = d < nearest[0] ? d : nearest[0];
    }
    const double low = nearest[1] < nearest[0] ? nearest[1] : nearest[0];
    const double high = nearest[3] < nearest[2] ? nearest[3] : nearest[2];
    return high < low ? high : low;
}

// Below this many points a plain scan is as quick as sorting first.
constexpr int kMinPointsToSort = 24;

// The points sorted by x (those whose x is NaN kept apart, unsorted), so that
// a search from p can stop on each side where (p.x - x)^2 alone exceeds the
// nearest distance found: dx^2 + dy^2 never rounds below dx^2, and dx^2 only
// grows away from p. So it finds the smallest distance of the same set, the
// same value as the scan of every point.
class PointsByX {
public:
    PointsByX(const Point2d* points, int n)
    {
        sorted_.reserve(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            (std::isnan(points[j].x) ? unordered_ : sorted_).push_back(points[j]);
        }
        std::sort(sorted_.begin(), sorted_.end(), [](const Point2d& a, const Point2d& b) { return a.x < b.x; });
    }

    double Nearest(Point2d p) const
    {
        double nearest = std::numeric_limits<double>::max();
        const auto visit = [&](const Point2d& q) {
            const double dx = p.x - q.x;
            const double dy = p.y - q.y;
            const double dx2 = dx * dx;
            if (dx2 > nearest) {
                return false;
            }
            const double d = dx2 + dy * dy;
            nearest = d < nearest ? d : nearest;
            return true;
        };
        const auto middle = std::lower_bound(sorted_.begin(), sorted_.end(), p.x,
                                             [](const Point2d& q, double x) { return q.x < x; });
        for (auto q = middle; q != sorted_.end() && visit(*q); ++q) {
        }
        // A NaN p.x starts at the first point and, pruning nothing, visits all.
        for (auto q = middle; q != sorted_.begin() && visit(*(q - 1)); --q) {
        }
        for (const Point2d& q : unordered_) {
            visit(q);
        }
        return nearest;
    }

private:
    std::vector<Point2d> sorted_;
    std::vector<Point2d> unordered_;
};

}  // namespace

double NearestSquaredDistanceSum(const std::vector<Point2d>& from, const std::vector<Point2d>& to, int n,
                                 double bound)
{
    if (n > static_cast<int>(from.size()) || n > static_cast<int>(to.size())) {
        n = static_cast<int>(std::min(from.size(), to.size()));
    }
    double sum = 0.0;
    if (n < kMinPointsToSort) {
        for (int i = n - 1; i >= 0; --i) {
            sum += NearestSquaredDistance(from[i], to.data(), n);
            if (sum > bound) {
                return 2.0 * sum;
            }
        }
        return sum;
    }
    const PointsByX byX(to.data(), n);
    for (int i = n - 1; i >= 0; --i) {
        sum += byX.Nearest(from[i]);
        if (sum > bound) {
            return 2.0 * sum;
        }
    }
    return sum;
}
