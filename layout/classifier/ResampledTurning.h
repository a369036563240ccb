#pragma once

#include <vector>

#include "ink/Geometry.h"

struct StrokePath;

// How much a stroke turns once resampled at a fixed step: the text/drawing
// classifier and the text-line grouper judge handwriting by it.
struct ResampledTurning {
    // Points of the resampled stroke.
    int pointCount = 0;
    // Sum of the absolute turning angles, in radians.
    double turning = 0.0;
    // Number of angles summed: max(pointCount - 4, 0).
    int angleCount = 0;
};

// The most resampled steps a handwritten stroke shows for its turning:
// kHandwritingStepsPerTurning * turning + kHandwritingStepsBase. Longer,
// straighter strokes look drawn; the text-line grouper weighs strokes by the
// same line.
inline constexpr double kHandwritingStepsPerTurning = 1.66;
inline constexpr double kHandwritingStepsBase = 14.2;

// A stroke of wild coordinates from a damaged file could resample to billions of
// points; past this many the step is widened so the stroke yields about this many.
// The writing-size estimate resamples each stroke at dozens of steps, so the
// bound also caps its time per stroke; at the finest step it is still some nine
// page diagonals of ink, far beyond any real stroke.
inline constexpr int kMaxResampledPoints = 1 << 14;
// Strokes longer than that bound at the finest step of the estimate (2 units)
// come only from damaged files, and are measured many times each; they are
// resampled to at most kMaxWildResampledPoints, so that each of those costs little.
inline constexpr double kWildStrokeLength = 2.0 * (kMaxResampledPoints - 1);
inline constexpr int kMaxWildResampledPoints = 1 << 10;

// The step ResampleBounded uses on a path of the given length: the given one,
// widened if the path would yield more points than its bound.
double BoundedStep(double length, double step);
// StrokePath::Resample at BoundedStep.
std::vector<Point2d> ResampleBounded(const StrokePath& path, double step);

// What MeasureResampledTurning(path, step) can give at most and at least,
// found from the raw points alone: its turning is at most mostTurning, its
// angle count at least fewestAngles.
struct TurningBounds {
    double mostTurning = 0.0;
    double fewestAngles = 0.0;
};
// length is path.Length().
TurningBounds BoundResampledTurning(const StrokePath& path, double length, double step);

// The turning at each resampled point m from 2 to count - 3: the angle between
// the chord from p[m - 2] to p[m] and the chord from p[m] to p[m + 2].
ResampledTurning MeasureTurning(const std::vector<Point2d>& resampled);
// The same angles one by one, in order: max(count - 4, 0) of them.
std::vector<double> TurningAngles(const std::vector<Point2d>& resampled);
ResampledTurning MeasureResampledTurning(const StrokePath& path, double step);
