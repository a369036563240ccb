#pragma once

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
    // The group at from now stands at to.
    void Move(int from, int to);
    void PopBack();

    // out[x] = LineFitGroup::MergeGain(group i, group x) for x in [from, to);
    // out[i], if in the range, is left meaningless.
    void Gains(int i, int from, int to, double* out) const;

private:
    std::vector<double> w_;
    std::vector<double> sx_;
    std::vector<double> sy_;
    std::vector<double> sxx_;
    std::vector<double> syy_;
    std::vector<double> sxy_;
    std::vector<double> residual_;
};
