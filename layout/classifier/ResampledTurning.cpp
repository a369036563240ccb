#include "layout/classifier/ResampledTurning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "ink/StrokePath.h"

double BoundedStep(double length, double step)
{
    const int bound = length > kWildStrokeLength ? kMaxWildResampledPoints : kMaxResampledPoints;
    if (step > 0.0 && length / step > bound - 1) {
        return length / (bound - 1);
    }
    return step;
}

std::vector<Point2d> ResampleBounded(const StrokePath& path, double step)
{
    std::vector<Point2d> resampled;
    path.Resample(BoundedStep(path.Length(), step), resampled);
    return resampled;
}

TurningBounds BoundResampledTurning(const StrokePath& path, double length, double step)
{
    step = BoundedStep(length, step);
    TurningBounds bounds;
    if (!(step >= 1.0)) {
        bounds.mostTurning = std::numeric_limits<double>::infinity();
        return bounds;
    }
    if (path.points.size() < 2) {
        return bounds;  // one point at most, so no angle
    }
    // The resampling yields floor(length / step) + 1 points; two either way
    // cover the rounding of the lengths and of the running carry.
    const double points = length / step;
    bounds.fewestAngles = std::max(points - 2.0 - 4.0, 0.0);
    const double mostAngles = std::max(points + 2.0 - 4.0, 0.0);
    // The resampled points come in runs: the first point alone, then one run
    // per raw segment. Three points of one run lie on one straight segment, in
    // order, so their angle is rounding noise (far below 1e-3 for int
    // coordinates at a step of at least 1). Only an angle whose points straddle
    // a run boundary can be large, at most pi, and four angles straddle each.
    const double straddling = 4.0 * static_cast<double>(path.points.size() - 1);
    bounds.mostTurning = std::numbers::pi * std::min(straddling, mostAngles) + 1e-3 * mostAngles;
    return bounds;
}

namespace {

double TurningAngleAt(const std::vector<Point2d>& resampled, std::size_t m)
{
    const Point2d a = SubtractPoint2d(resampled[m], resampled[m - 2]);
    const Point2d b = SubtractPoint2d(resampled[m + 2], resampled[m]);
    return std::fabs(std::atan2(a.y * b.x - a.x * b.y, a.y * b.y + a.x * b.x));
}

}  // namespace

ResampledTurning MeasureTurning(const std::vector<Point2d>& resampled)
{
    ResampledTurning result;
    result.pointCount = static_cast<int>(resampled.size());
    for (std::size_t m = 2; m + 2 < resampled.size(); ++m) {
        result.turning += TurningAngleAt(resampled, m);
        ++result.angleCount;
    }
    return result;
}

std::vector<double> TurningAngles(const std::vector<Point2d>& resampled)
{
    std::vector<double> angles;
    for (std::size_t m = 2; m + 2 < resampled.size(); ++m) {
        angles.push_back(TurningAngleAt(resampled, m));
    }
    return angles;
}

ResampledTurning MeasureResampledTurning(const StrokePath& path, double step)
{
    return MeasureTurning(ResampleBounded(path, step));
}
