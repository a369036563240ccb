#include "recognition/GuideLineFit.h"

#include <cmath>

namespace {

// Sums over the points a component took in one pass, x centred on the mean x.
struct ComponentSums {
    double n = 0.0;
    // Not zero in general: x is centred on the mean of all points, not on that of this component.
    double sx = 0.0;
    double sxx = 0.0;
    double sy = 0.0;
    double sxy = 0.0;

    void Add(double centredX, double y)
    {
        n += 1.0;
        sx += centredX;
        sxx += centredX * centredX;
        sy += y;
        sxy += y * centredX;
    }
};

bool AllFinite(const GuideLineFit& fit)
{
    if (!std::isfinite(fit.slope)) {
        return false;
    }
    for (const double offset : fit.offsets) {
        if (!std::isfinite(offset)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Compares the weighted normal densities of lines `first` and `first + 1` at their residuals and
// returns the index of the higher one. A point unlikely under both gets no line and so does not
// pull on the fit.
std::optional<int> AssignTurningPoint(double residualFirst, double residualSecond, int first,
                                      const GuideComponents& components, double threshold)
{
    const auto likelihood = [&](int k, double residual) {
        const auto index = static_cast<std::size_t>(k);
        return components.peaks[index] * std::exp(-0.5 * residual * residual / components.variances[index]);
    };
    const double a = likelihood(first, residualFirst);
    const double b = likelihood(first + 1, residualSecond);
    // Strict: on equal likelihoods the first component takes the point.
    const int chosen = b > a ? first + 1 : first;
    const double best = b > a ? b : a;
    // Written as a negation so that a NaN likelihood in `best` is rejected too.
    if (!(best > threshold)) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<GuideLineFit> FitGuideLines(GuideTurningPoints points, const std::optional<Point>& firstInkPoint,
                                          const LineGuidePrior& prior)
{
    if (points.bottoms.empty() || points.tops.empty()) {
        // One empty list fails in every mode. Only when both are empty, and the prior allows it,
        // does the first ink point stand in as one bottom and one top. `points` is a copy, so the
        // caller's lists do not change.
        if (prior.missingTurningPoints == LineGuidePrior::MissingTurningPoints::Fail || !points.IsEmpty() ||
            !firstInkPoint) {
            return std::nullopt;
        }
        points.bottoms.emplace_back(*firstInkPoint);
        points.tops.emplace_back(*firstInkPoint);
    }

    // Statistics over all turning points.
    const double count = static_cast<double>(points.bottoms.size() + points.tops.size());
    double sumX = 0.0;
    double sumY = 0.0;
    for (const auto* list : {&points.bottoms, &points.tops}) {
        for (const Point2d& p : *list) {
            sumX += p.x;
            sumY += p.y;
        }
    }
    const double meanX = sumX / count;
    const double meanY = sumY / count;
    double squaredDeviations = 0.0;
    for (const auto* list : {&points.bottoms, &points.tops}) {
        for (const Point2d& p : *list) {
            squaredDeviations += (p.y - meanY) * (p.y - meanY);
        }
    }
    const double variance = (prior.varianceFloor + squaredDeviations) / count;
    if (!(variance > 0.0) || !std::isfinite(variance)) {
        return std::nullopt;
    }
    const double sigma = std::sqrt(variance);

    // Priors and components.
    std::array<double, 4> priorPosition{};
    std::array<double, 4> priorVariance{};
    GuideComponents components;
    for (std::size_t k = 0; k < 4; ++k) {
        // Prior offsets are in units of sigma: a mean of 200, a sigma of 10 and an offset of -1.5
        // give a position of 185.
        priorPosition[k] = meanY + sigma * prior.priorOffsets[k];
        priorVariance[k] = variance * prior.priorVariances[k];
        components.variances[k] = prior.componentVariances[k] * variance;
        components.peaks[k] = prior.componentWeights[k] / std::sqrt(prior.twoPi * components.variances[k]);
    }
    const double meanPeak = (components.peaks[0] + components.peaks[1] + components.peaks[2] + components.peaks[3]) / 4.0;

    // Both forms come to 1 / slopeVariance and differ at most in rounding.
    const double slopeWeight =
        prior.slopeWeightFromCount ? count / (prior.slopeVariance * count) : 1.0 / prior.slopeVariance;

    // Positions are relative to the mean x while iterating.
    GuideLineFit fit;
    fit.offsets = priorPosition;
    for (int pass = 0; pass < prior.maxIterations; ++pass) {
        fit.iterations = pass + 1;
        // The outlier limit follows the average peak height, so it adapts to the spread. The first
        // pass has its own scale because the lines still stand at their prior positions.
        const double threshold = prior.outlierLevel * meanPeak * (pass == 0 ? prior.firstPassThresholdScale : 1.0);

        std::array<ComponentSums, 4> sums{};
        const auto assign = [&](const std::vector<Point2d>& list, int first) {
            for (const Point2d& p : list) {
                const double centredX = p.x - meanX;
                const double expected = centredX * fit.slope;
                const auto k = AssignTurningPoint(p.y - expected - fit.offsets[static_cast<std::size_t>(first)],
                                                  p.y - expected - fit.offsets[static_cast<std::size_t>(first) + 1],
                                                  first, components, threshold);
                if (k) {
                    sums[static_cast<std::size_t>(*k)].Add(centredX, p.y);
                }
            }
        };
        // The second argument is the lower index of the pair: bottoms choose between 0 and 1, tops
        // between 2 and 3.
        assign(points.bottoms, 0);
        assign(points.tops, 2);

        // Slope: the prior's term plus each component's, with its position
        // integrated out against its own prior.
        double numerator = prior.slopeWeightFromCount ? prior.slopeMean * slopeWeight
                                                      : prior.slopeMean / prior.slopeVariance;
        double denominator = slopeWeight;
        for (std::size_t k = 0; k < 4; ++k) {
            const ComponentSums& s = sums[k];
            const double v = components.variances[k];
            const double p = priorVariance[k];
            // Common denominator from eliminating the offset. A component without points has only
            // zero sums, so d is count * v and its terms add nothing to the slope.
            const double d = count * v + s.n * p;
            numerator += s.sxy / v - s.sy * p * s.sx / (d * v) - count * priorPosition[k] * s.sx / d;
            denominator += s.sxx / v - s.sx * s.sx * p / (d * v);
        }
        fit.slope = numerator / denominator;

        double squaredChange = 0.0;
        for (std::size_t k = 0; k < 4; ++k) {
            const ComponentSums& s = sums[k];
            const double v = components.variances[k];
            const double p = priorVariance[k];
            // Average of the prior position and the slope-corrected points, weighted by count / p
            // and n / v. With count 10, p 20, prior 100, v 5 and four points at y 110 on a level
            // line, it is (50 + 88) / (0.5 + 0.8), about 106.2. Without points it is the prior
            // position.
            const double offset =
                (count * priorPosition[k] / p + (s.sy - s.sx * fit.slope) / v) / (count / p + s.n / v);
            // Must come before the assignment below, which overwrites the old offset.
            squaredChange += (offset - fit.offsets[k]) * (offset - fit.offsets[k]);
            fit.offsets[k] = offset;
        }
        // The descender and ascender are rarer: their priors loosen every pass.
        priorVariance[0] *= 2.0;
        priorVariance[3] *= 2.0;
        // Root mean square of the four changes: if each offset moved by 0.2, this is 0.2.
        if (std::sqrt(0.25 * squaredChange) <= prior.tolerance) {
            break;
        }
    }

    for (double& offset : fit.offsets) {
        // Moves the origin from the mean x back to x = 0: a mean x of 100, a slope of 0.1 and an
        // offset of 200 give 190.
        offset -= meanX * fit.slope;
    }
    if (prior.correctXHeight) {
        const double base = fit.offsets[1];
        const double halfAscent = (base - fit.offsets[3]) / 2.0;
        if (base - fit.offsets[2] < halfAscent) {
            fit.offsets[2] = base - halfAscent;
        }
    }
    // Checked last, so that an overflow or NaN from any pass or correction gives no fit instead of
    // unusable numbers.
    if (!AllFinite(fit)) {
        return std::nullopt;
    }
    return fit;
}
