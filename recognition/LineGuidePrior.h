#pragma once

#include <array>

// The fixed settings of an iterated fit of a text line's four guide lines
// (descender, base, mean, ascender; k = 0 to 3) to the turning points of its ink:
// a Gaussian component per line around a prior position, with a prior on the
// common slope. Positions and variances are given in units of the turning
// points' spread in y (σ and the variance v), so the same settings serve any
// writing size. Different fits of the system keep their own settings; this is
// what they may share.
struct LineGuidePrior {
    // What to do when the ink yields no bottom or no top turning point.
    enum class MissingTurningPoints {
        // Take the first point of the ink as both a bottom and a top point.
        UseFirstPoint,
        // Give up: the fit fails and the caller keeps its guide lines.
        Fail,
    };

    // Keep the mean line at least half the base-to-ascender distance above the base.
    bool correctXHeight = true;
    double slopeMean = 0.0;
    double slopeVariance = 0.1;
    // The slope prior's weight is 1 / slopeVariance. Set, it is formed as
    // N / (slopeVariance × N) with N the number of turning points, as the
    // converted text lines have always computed it (the two may differ in the
    // last bit).
    bool slopeWeightFromCount = false;
    // Prior position of each line: mean y + σ × offset.
    std::array<double, 4> priorOffsets{};
    // Prior variance of each line's position, in units of v.
    std::array<double, 4> priorVariances{};
    // Variance of the turning points around each line, in units of v.
    std::array<double, 4> componentVariances{};
    std::array<double, 4> componentWeights{1.0, 1.0, 1.0, 1.0};
    // A point less likely than this share of the mean peak density sits out a pass.
    double outlierLevel = 0.75;
    // The outlier threshold of the first pass is scaled by this, so the start
    // values, which may be far off, do not leave everything out.
    double firstPassThresholdScale = 0.25;
    // Added to the summed squared deviations before dividing by the count, so
    // ink on one level still gives a positive variance.
    double varianceFloor = 0.0;
    // The 2π of the normal densities' normalisers, as each fit writes it.
    double twoPi = 6.283185307179586;
    MissingTurningPoints missingTurningPoints = MissingTurningPoints::Fail;
    int maxIterations = 20;
    // Stop once the root mean square change of the four positions is at most this.
    double tolerance = 0.01;
};

// The settings of the guide lines of the text-area analysis. Some values were
// chosen in single precision; they are kept exactly as those floats.
inline LineGuidePrior TextAreaLineGuidePrior()
{
    LineGuidePrior prior;
    prior.correctXHeight = true;
    prior.slopeMean = 0.0;
    prior.slopeVariance = static_cast<double>(0.1f);
    prior.priorOffsets = {3.0, static_cast<double>(1.06f), static_cast<double>(0.1f), static_cast<double>(-1.32f)};
    prior.priorVariances = {2.0, 4.0, 1.0, 2.0};
    prior.componentVariances = {0.25, 0.25, 0.25, 0.25};
    prior.componentWeights = {1.0, 1.0, 1.0, 1.0};
    prior.outlierLevel = 0.75;
    prior.varianceFloor = 1e-6;
    prior.twoPi = 6.2831852;
    prior.missingTurningPoints = LineGuidePrior::MissingTurningPoints::UseFirstPoint;
    prior.maxIterations = 20;
    prior.tolerance = 0.01;
    return prior;
}
