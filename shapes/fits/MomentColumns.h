#pragma once

#include <cstddef>
#include <vector>

#include "shapes/fits/LineFit.h"

// The groups' moments and residuals by column, so that one group's merge
// gains against a run of others are computed two at a time. Each lane does
// MergeGain's operations in its order (SSE2 doubles, no fused multiply-add),
// so every gain has the bits MergeGain gives.
class MomentColumns {
public:
    explicit MomentColumns(const std::vector<LineFitGroup>& groups);

    // Group i is now this group.
    void Set(int i, const LineFitGroup& group);
    // The group at from now stands at to (from is then left unused).
    void Move(int from, int to);

    // out[x] = LineFitGroup::MergeGain(group i, group x) for x in [from, to);
    // out[i], if in the range, is left meaningless.
    void Gains(int i, int from, int to, double* out) const;

private:
    // One allocation: the columns w, sx, sy, sxx, syy, sxy and the residual,
    // each as long as the first group list.
    static constexpr std::size_t kColumns = 7;
    enum : std::size_t { kW, kSx, kSy, kSxx, kSyy, kSxy, kResidual };
    double* Column(std::size_t c) { return values_.data() + c * stride_; }
    const double* Column(std::size_t c) const { return values_.data() + c * stride_; }

    std::size_t stride_;
    std::vector<double> values_;
};
