#include "shapes/fits/MomentColumns.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

MomentColumns::MomentColumns(const std::vector<LineFitGroup>& groups)
{
    for (const LineFitGroup& group : groups) {
        const PointMoments& m = group.Moments();
        w_.push_back(m.w);
        sx_.push_back(m.sx);
        sy_.push_back(m.sy);
        sxx_.push_back(m.sxx);
        syy_.push_back(m.syy);
        sxy_.push_back(m.sxy);
        residual_.push_back(group.Residual());
    }
}

void MomentColumns::Set(int i, const LineFitGroup& group)
{
    const PointMoments& m = group.Moments();
    const auto at = static_cast<std::size_t>(i);
    w_[at] = m.w;
    sx_[at] = m.sx;
    sy_[at] = m.sy;
    sxx_[at] = m.sxx;
    syy_[at] = m.syy;
    sxy_[at] = m.sxy;
    residual_[at] = group.Residual();
}

void MomentColumns::Move(int from, int to)
{
    for (std::vector<double>* column : {&w_, &sx_, &sy_, &sxx_, &syy_, &sxy_, &residual_}) {
        (*column)[static_cast<std::size_t>(to)] = (*column)[static_cast<std::size_t>(from)];
    }
}

void MomentColumns::PopBack()
{
    for (std::vector<double>* column : {&w_, &sx_, &sy_, &sxx_, &syy_, &sxy_, &residual_}) {
        column->pop_back();
    }
}

void MomentColumns::Gains(int i, int from, int to, double* out) const
{
    const auto a = static_cast<std::size_t>(i);
    int x = from;
#if defined(__SSE2__)
    const __m128d w = _mm_set1_pd(w_[a]);
    const __m128d sx = _mm_set1_pd(sx_[a]);
    const __m128d sy = _mm_set1_pd(sy_[a]);
    const __m128d sxx = _mm_set1_pd(sxx_[a]);
    const __m128d syy = _mm_set1_pd(syy_[a]);
    const __m128d sxy = _mm_set1_pd(sxy_[a]);
    const __m128d residual = _mm_set1_pd(residual_[a]);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d four = _mm_set1_pd(4.0);
    for (; x + 2 <= to; x += 2) {
        const auto b = static_cast<std::size_t>(x);
        const __m128d bw = _mm_add_pd(w, _mm_loadu_pd(&w_[b]));
        const __m128d bsx = _mm_add_pd(sx, _mm_loadu_pd(&sx_[b]));
        const __m128d bsy = _mm_add_pd(sy, _mm_loadu_pd(&sy_[b]));
        const __m128d bsxx = _mm_add_pd(sxx, _mm_loadu_pd(&sxx_[b]));
        const __m128d bsyy = _mm_add_pd(syy, _mm_loadu_pd(&syy_[b]));
        const __m128d bsxy = _mm_add_pd(sxy, _mm_loadu_pd(&sxy_[b]));
        const __m128d cxx = _mm_sub_pd(_mm_mul_pd(bw, bsxx), _mm_mul_pd(bsx, bsx));
        const __m128d cyy = _mm_sub_pd(_mm_mul_pd(bw, bsyy), _mm_mul_pd(bsy, bsy));
        const __m128d cxy = _mm_sub_pd(_mm_mul_pd(bw, bsxy), _mm_mul_pd(bsx, bsy));
        const __m128d d = _mm_sub_pd(cxx, cyy);
        const __m128d root =
            _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(d, d), _mm_mul_pd(_mm_mul_pd(four, cxy), cxy)));
        const __m128d both =
            _mm_div_pd(_mm_sub_pd(_mm_add_pd(cxx, cyy), root), _mm_mul_pd(_mm_mul_pd(two, bw), bw));
        _mm_storeu_pd(&out[x], _mm_sub_pd(_mm_add_pd(residual, _mm_loadu_pd(&residual_[b])), both));
    }
#endif
    // The rest one at a time, as MergeGain sums it.
    for (; x < to; ++x) {
        const auto b = static_cast<std::size_t>(x);
        PointMoments both{w_[a], sx_[a], sy_[a], sxx_[a], syy_[a], sxy_[a]};
        both.Add({w_[b], sx_[b], sy_[b], sxx_[b], syy_[b], sxy_[b]});
        out[x] = residual_[a] + residual_[b] - both.LineResidual();
    }
}
