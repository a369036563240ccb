#pragma once

#include <array>
#include <optional>

#include "ink/Geometry.h"
#include "recognition/LineGuidePrior.h"

struct StrokeList;

// The four guide lines of a written text line, with one common slope: guide k is
// y = slope × x + offsets[k], k = 0 descender, 1 base, 2 mean (top of the
// lower-case letters), 3 ascender. Page units, y growing downwards, so the
// descender offset is the largest.
struct LineGuideModel {
    static constexpr int kDescender = 0;
    static constexpr int kBase = 1;
    static constexpr int kMean = 2;
    static constexpr int kAscender = 3;

    double slope = 0.0;
    std::array<double, 4> offsets{};

    void Clear() { *this = LineGuideModel{}; }

    // Fits the guide lines to the turning points of the strokes. False, with the
    // model unchanged, when there is no point to fit (no stroke, or only strokes
    // without points) or a working buffer cannot be allocated.
    bool Fit(const StrokeList& strokes);

    // slope × x + offsets[k]; 0 for k outside 0 to 3.
    double GuideY(double x, int k) const;
};

// Fits the slope and the four guide offsets to the turning points of the strokes
// under the prior. False, with slope and offsets unchanged, when there is no fit
// or a working buffer cannot be allocated.
bool FitGuidesToStrokes(const StrokeList& strokes, const std::optional<Point>& firstInkPoint,
                        const LineGuidePrior& prior, double& slope, std::array<double, 4>& offsets);
