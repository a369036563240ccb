#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ink/InkStroke.h"

// Smooths the jittery positions of one pen-down stretch of an ultrasonic pen:
// a natural smoothing spline through the positions (knots at their indexes),
// flattened back into points within a tolerance.
class EliCurveBuilder {
public:
    // One cubic piece a + b t + c t^2 + d t^3, t from 0 to 1.
    struct Cubic {
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
        double d = 0.0;
    };

    // Appends the position unless it repeats the last one (within 1e-6 in x and y).
    void AddPoint(double x, double y);
    // Fits the spline to four or more positions and appends its flattened points,
    // truncated toward zero, to the stroke. False, with nothing appended, for
    // fewer positions or when the smoothing system cannot be solved.
    bool Flatten(InkStroke& stroke);
    // Forgets the positions.
    void Clear();

    // The smoothing weight is s^2 / 128.
    void SetSmoothing(double smoothing) { smoothing_ = smoothing; }
    void SetTolerance(double tolerance) { toleranceSquared_ = tolerance * tolerance; }

    std::size_t PositionCount() const { return xs_.size(); }
    const std::vector<double>& Xs() const { return xs_; }
    const std::vector<double>& Ys() const { return ys_; }
    // The pieces of the last successful Flatten, one per gap between positions.
    const std::vector<Cubic>& XPieces() const { return xPieces_; }
    const std::vector<Cubic>& YPieces() const { return yPieces_; }

private:
    using BandRow = std::array<double, 5>;

    bool FitPieces(const std::vector<double>& values, std::vector<Cubic>& pieces);

    double smoothing_ = 1.0;
    double toleranceSquared_ = 0.015625;
    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<BandRow> band_;  // the smoothing system, two bands either side of the diagonal
    std::vector<double> rightSide_;
    std::vector<Cubic> xPieces_;
    std::vector<Cubic> yPieces_;
};
