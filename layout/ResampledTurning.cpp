/*
 * Resamples a stroke path and measures how sharply it bends at its interior points. MeasureTurning
 * sums the angles and TurningAngles lists them, both over the same points.
 */
#include "layout/ResampledTurning.h"

#include <cmath>

#include "ink/StrokePath.h"

std::vector<Point2d> ResampleBounded(const StrokePath& path, double step)
{
    std::vector<Point2d> resampled;
    const double length = path.Length();
    // Widens the step for a very long path, since n points span n - 1 steps. A step of 0 or less
    // is passed on unchanged.
    if (step > 0.0 && length / step > kMaxResampledPoints - 1) {
        step = length / (kMaxResampledPoints - 1);
    }
    path.Resample(step, resampled);
    return resampled;
}

namespace {

double TurningAngleAt(const std::vector<Point2d>& resampled, std::size_t m)
{
    const Point2d a = SubtractPoint2d(resampled[m], resampled[m - 2]);
    const Point2d b = SubtractPoint2d(resampled[m + 2], resampled[m]);
    // The arguments are the cross and dot products of the two chords: a = (2,0) and b = (0,2) give
    // atan2(-4, 0), so pi/2 after fabs.
    return std::fabs(std::atan2(a.y * b.x - a.x * b.y, a.y * b.y + a.x * b.x));
}

}  // namespace

ResampledTurning MeasureTurning(const std::vector<Point2d>& resampled)
{
    ResampledTurning result;
    result.pointCount = static_cast<int>(resampled.size());
    // Each angle needs two points on either side, so fewer than five points give none and five
    // give one.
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
