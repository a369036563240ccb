/*
 * Holds the six moment sums and the residual of every group in seven parallel columns of one
 * array, so that a run of neighbouring groups can be loaded straight into vector registers. The
 * constructor fills the table from a group list; afterwards it changes only through Set and Move,
 * so a group altered without a Set leaves its old sums here. Gains reads nothing but these
 * columns.
 */
#include "shapes/fits/MomentColumns.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The stride is fixed here: the kSxx entry of group 4 in a list of 10 sits at 3 * 10 + 4 = 34. An
// index at or past the stride would reach into the next column.
MomentColumns::MomentColumns(const std::vector<LineFitGroup>& groups)
    : stride_(groups.size()), values_(kColumns * groups.size())
{
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Set(static_cast<int>(i), groups[i]);
    }
}

void MomentColumns::Set(int i, const LineFitGroup& group)
{
    const PointMoments& m = group.Moments();
    const auto at = static_cast<std::size_t>(i);
    Column(kW)[at] = m.w;
    Column(kSx)[at] = m.sx;
    Column(kSy)[at] = m.sy;
    Column(kSxx)[at] = m.sxx;
    Column(kSyy)[at] = m.syy;
    Column(kSxy)[at] = m.sxy;
    Column(kResidual)[at] = group.Residual();
}

void MomentColumns::Move(int from, int to)
{
    for (std::size_t c = 0; c < kColumns; ++c) {
        Column(c)[static_cast<std::size_t>(to)] = Column(c)[static_cast<std::size_t>(from)];
    }
}

// Results are stored at out[x], not out[x - from], so out needs room for to entries.
void MomentColumns::Gains(int i, int from, int to, double* out) const
{
    const auto a = static_cast<std::size_t>(i);
    const double* ws = Column(kW);
    const double* sxs = Column(kSx);
    const double* sys = Column(kSy);
    const double* sxxs = Column(kSxx);
    const double* syys = Column(kSyy);
    const double* sxys = Column(kSxy);
    const double* residuals = Column(kResidual);
    int x = from;
#if defined(__SSE2__)
    const __m128d w = _mm_set1_pd(ws[a]);
    const __m128d sx = _mm_set1_pd(sxs[a]);
    const __m128d sy = _mm_set1_pd(sys[a]);
    const __m128d sxx = _mm_set1_pd(sxxs[a]);
    const __m128d syy = _mm_set1_pd(syys[a]);
    const __m128d sxy = _mm_set1_pd(sxys[a]);
    const __m128d residual = _mm_set1_pd(residuals[a]);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d four = _mm_set1_pd(4.0);
    // From 3 to 8 this takes the pairs 3-4 and 5-6 and leaves 7 to the scalar loop. A run may
    // start at an odd index, hence the unaligned loads.
    for (; x + 2 <= to; x += 2) {
        const auto b = static_cast<std::size_t>(x);
        const __m128d bw = _mm_add_pd(w, _mm_loadu_pd(&ws[b]));
        const __m128d bsx = _mm_add_pd(sx, _mm_loadu_pd(&sxs[b]));
        const __m128d bsy = _mm_add_pd(sy, _mm_loadu_pd(&sys[b]));
        const __m128d bsxx = _mm_add_pd(sxx, _mm_loadu_pd(&sxxs[b]));
        const __m128d bsyy = _mm_add_pd(syy, _mm_loadu_pd(&syys[b]));
        const __m128d bsxy = _mm_add_pd(sxy, _mm_loadu_pd(&sxys[b]));
        const __m128d cxx = _mm_sub_pd(_mm_mul_pd(bw, bsxx), _mm_mul_pd(bsx, bsx));
        const __m128d cyy = _mm_sub_pd(_mm_mul_pd(bw, bsyy), _mm_mul_pd(bsy, bsy));
        const __m128d cxy = _mm_sub_pd(_mm_mul_pd(bw, bsxy), _mm_mul_pd(bsx, bsy));
        const __m128d d = _mm_sub_pd(cxx, cyy);
        const __m128d root =
            _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(d, d), _mm_mul_pd(_mm_mul_pd(four, cxy), cxy)));
        // Grouped as (2 * w) * w, like LineResidual; another grouping could change the last bits.
        const __m128d both =
            _mm_div_pd(_mm_sub_pd(_mm_add_pd(cxx, cyy), root), _mm_mul_pd(_mm_mul_pd(two, bw), bw));
        _mm_storeu_pd(&out[x], _mm_sub_pd(_mm_add_pd(residual, _mm_loadu_pd(&residuals[b])), both));
    }
#endif
    // The rest one at a time, as MergeGain sums it.
    for (; x < to; ++x) {
        const auto b = static_cast<std::size_t>(x);
        // The initialisers must follow PointMoments' field order: w, sx, sy, sxx, syy, sxy.
        PointMoments both{ws[a], sxs[a], sys[a], sxxs[a], syys[a], sxys[a]};
        both.Add({ws[b], sxs[b], sys[b], sxxs[b], syys[b], sxys[b]});
        out[x] = residuals[a] + residuals[b] - both.LineResidual();
    }
}
