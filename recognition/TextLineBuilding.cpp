#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "layout/textlines/StrokeLineSegmenter.h"
#include "recognition/TextAreaAnalyzer.h"

namespace {

// A line then holds at most 202 strokes.
constexpr int kSegmenterMaxStrokes = 200;
constexpr double kSegmenterMaxHeight = 10.0;
constexpr double kSegmenterCostPerLine = 1.0;

constexpr double kOneLineVarianceFactor = 0.044;
constexpr double kVarianceWeight = 10.0;
constexpr double kSpacingWeight = 1.2;

double VarianceYOf(const PointMoments& moments)
{
    return moments.w > 0.0 ? moments.VarianceY() : 0.0;
}

}  // namespace

void TextAreaAnalyzer::BuildTextLines()
{
    lines_.clear();
    std::vector<int> fed;
    StrokeLineSegmenter segmenter(kSegmenterMaxStrokes, kSegmenterMaxHeight, kSegmenterCostPerLine);
    for (std::size_t i = 0; i < strokes_.Count(); ++i) {
        if (StrokeClass(static_cast<int>(i)) < 0) {
            continue;
        }
        fed.push_back(static_cast<int>(i));
        segmenter.BeginStroke();
        FeedToLineSegmenter(strokes_.strokes[i].path, segmenter);
        segmenter.EndStroke();
    }
    if (fed.empty()) {
        return;
    }
    segmenter.Segment();
    const int lastLine = segmenter.BreakCount();
    int line = 0;
    for (std::size_t f = 0; f < fed.size(); ++f) {
        while (line < lastLine && static_cast<int>(f) >= segmenter.LineEnd(line)) {
            ++line;
        }
        while (static_cast<int>(lines_.size()) <= line) {
            lines_.emplace_back(*this);
        }
        lines_[static_cast<std::size_t>(line)].AddStroke(fed[f]);
    }
    // Lines of the segmenter that got no stroke (none are expected) are left out.
    std::erase_if(lines_, [](const TextLine& textLine) { return textLine.strokeIndices.empty(); });
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const TextLine& a, const TextLine& b) { return a.MeanY() < b.MeanY(); });
    MergeLinePieces();
    for (TextLine& textLine : lines_) {
        textLine.RepairStrokeOrder();
    }
}

double TextAreaAnalyzer::LineMergeCost(int l, int k) const
{
    const double h = lineHeight_;
    PointMoments sum;
    double spacing = 0.0;
    for (int i = l; i <= k; ++i) {
        const TextLine& line = lines_[static_cast<std::size_t>(i)];
        sum.Add(line.moments);
        if (i > l) {
            const double step = line.MeanY() - lines_[static_cast<std::size_t>(i - 1)].MeanY();
            spacing += step * step;
        }
    }
    return h * h + kVarianceWeight * std::abs(VarianceYOf(sum) - kOneLineVarianceFactor * h * h) +
           kSpacingWeight * spacing;
}

// best[k] = min over l of best[l - 1] + LineMergeCost (l, k). The loop runs l
// outermost so the sums over l..k grow one line at a time, in the same order
// LineMergeCost adds them: the costs are bit-identical to it. Each best[k] still
// sees l in increasing order and takes only a strictly smaller total, so ties
// keep the longest group.
void TextAreaAnalyzer::MergeLinePieces()
{
    const std::size_t n = lines_.size();
    if (n < 2) {
        return;
    }
    const double h = lineHeight_;
    std::vector<double> best(n, 0.0);
    std::vector<std::size_t> groupStart(n, 0);
    std::vector<bool> reached(n, false);
    for (std::size_t l = 0; l < n; ++l) {
        const double before = l == 0 ? 0.0 : best[l - 1];
        PointMoments sum;
        double spacing = 0.0;
        for (std::size_t k = l; k < n; ++k) {
            sum.Add(lines_[k].moments);
            if (k > l) {
                const double step = lines_[k].MeanY() - lines_[k - 1].MeanY();
                spacing += step * step;
            }
            const double cost = h * h + kVarianceWeight * std::abs(VarianceYOf(sum) - kOneLineVarianceFactor * h * h) +
                                kSpacingWeight * spacing;
            const double total = before + cost;
            if (!reached[k] || total < best[k]) {
                best[k] = total;
                groupStart[k] = l;
                reached[k] = true;
            }
        }
    }
    std::vector<TextLine> merged;
    for (std::size_t end = n; end > 0;) {
        const std::size_t start = groupStart[end - 1];
        TextLine line = lines_[start];
        for (std::size_t i = start + 1; i < end; ++i) {
            line.Merge(lines_[i]);
        }
        merged.push_back(std::move(line));
        end = start;
    }
    std::reverse(merged.begin(), merged.end());
    lines_ = std::move(merged);
}
