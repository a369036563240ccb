/*
 * Adds a straight segment's integrals of x^I * y^J, up to degree four, to a set of moments.
 * AddWeightedSegment tabulates the powers of both ends, SegmentIntegral combines them into the
 * mean of one monomial over the segment, and length times weight scales that mean.
 */
#pragma once

#include <array>
#include <cmath>

#include "shapes/fits/ConicMoments.h"

// The segment sums of ConicMoments as first written, kept to prove that the
// faster form gives the same bits.
namespace reference {

// Multiplying before dividing keeps each step a whole number: Binomial(4, 2) goes 1, 3, 6.
constexpr double Binomial(int n, int k)
{
    double result = 1.0;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// The index is the exponent. Regrouping these products could change the last bits of the result.
inline std::array<double, 5> PowersOf(double v)
{
    return {1.0, v, v * v, v * v * v, v * v * v * v};
}

struct SegmentPowers {
    std::array<double, 5> x1;
    std::array<double, 5> x2;
    std::array<double, 5> y1;
    std::array<double, 5> y2;
};

template <int I, int J>
double SegmentIntegral(const SegmentPowers& s)
{
    constexpr int n = I + J;
    double sum = 0.0;
    for (int p = 0; p <= I; ++p) {
        for (int q = 0; q <= J; ++q) {
            // Integrating t^(p+q) * (1-t)^(n-p-q) over 0 to 1 gives 1 / ((n + 1) * Binomial(n, p +
            // q)), hence this divisor and the final n + 1. For x squared from 0 to 3 the mean is 9
            // / 3 = 3.
            const double coefficient = Binomial(I, p) * Binomial(J, q) / Binomial(n, p + q);
            sum += coefficient * s.x1[I - p] * s.x2[p] * s.y1[J - q] * s.y2[q];
        }
    }
    return sum / (n + 1);
}

inline void AddWeightedSegment(ConicMoments& m, double x1, double y1, double x2, double y2, double weight)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double l = std::sqrt(dx * dx + dy * dy) * weight;
    const SegmentPowers s{PowersOf(x1), PowersOf(x2), PowersOf(y1), PowersOf(y2)};
    m.w += l;
    m.x += l * SegmentIntegral<1, 0>(s);
    m.y += l * SegmentIntegral<0, 1>(s);
    m.xx += l * SegmentIntegral<2, 0>(s);
    m.xy += l * SegmentIntegral<1, 1>(s);
    m.yy += l * SegmentIntegral<0, 2>(s);
    m.xxx += l * SegmentIntegral<3, 0>(s);
    m.xxy += l * SegmentIntegral<2, 1>(s);
    m.xyy += l * SegmentIntegral<1, 2>(s);
    m.yyy += l * SegmentIntegral<0, 3>(s);
    m.x4 += l * SegmentIntegral<4, 0>(s);
    m.x3y += l * SegmentIntegral<3, 1>(s);
    m.x2y2 += l * SegmentIntegral<2, 2>(s);
    m.xy3 += l * SegmentIntegral<1, 3>(s);
    m.y4 += l * SegmentIntegral<0, 4>(s);
}

}  // namespace reference
