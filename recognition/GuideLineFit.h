#pragma once

#include <array>
#include <optional>

#include "ink/Geometry.h"
#include "recognition/GuideTurningPoints.h"
#include "recognition/LineGuidePrior.h"

// Guide lines y = slope × x + offsets[k] (k = 0 descender, 1 base, 2 mean,
// 3 ascender) fitted to a line's turning points.
struct GuideLineFit {
    double slope = 0.0;
    std::array<double, 4> offsets{};
    // Passes run; at most the prior's maxIterations.
    int iterations = 0;
};

// Which component a point joins in a pass, of the pair `first` and `first` + 1
// (0 for bottoms, 2 for tops): the more likely one, the first on a tie, or
// nothing when that likelihood is not above the threshold.
struct GuideComponents {
    std::array<double, 4> variances{};
    // weight_k / √(2π V_k): a component's peak density.
    std::array<double, 4> peaks{};
};
std::optional<int> AssignTurningPoint(double residualFirst, double residualSecond, int first,
                                      const GuideComponents& components, double threshold);

// The iterated maximum a posteriori fit. With no turning point, the prior decides
// between failing and taking firstInkPoint (when there is one) as both a bottom
// and a top point. Returns nothing when the fit fails; every result is finite.
std::optional<GuideLineFit> FitGuideLines(GuideTurningPoints points, const std::optional<Point>& firstInkPoint,
                                          const LineGuidePrior& prior);
