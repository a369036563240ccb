#include "engine/core/LineLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InkGeometry.h"

namespace engine {

namespace {

constexpr double kHalfInkBandToXHeight = 0.57;
constexpr double kSamplesPerHeight = 200.0;
constexpr int kMaxPiecesPerSegment = 64;
constexpr std::size_t kMaxSamples = 4000000;
// A jump back left of this many x-heights, landing this far below the line's
// middle, starts a new line.
constexpr double kLineJumpLeft = 2.0;
constexpr double kLineJumpDown = 1.2;

struct WeightedY {
    double y;
    double weight;
};

struct SampledInk {
    std::vector<WeightedY> samples;
    double total = 0.0;
};

int PiecesOf(double dy, double step, int limit)
{
    return std::clamp(static_cast<int>(std::ceil(std::abs(dy) / step)), 1, limit);
}

// Samples stay proportional to the input: past kMaxSamples in all, each
// segment gets one sample, so hostile zigzag ink cannot ask for gigabytes.
int PieceLimit(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which, double step)
{
    std::size_t requested = 0;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
            requested += static_cast<std::size_t>(
                PiecesOf(static_cast<double>(stroke[i + 1].y) - stroke[i].y, step, kMaxPiecesPerSegment));
        }
        requested += stroke.empty() ? 0 : 1;
    }
    return requested > kMaxSamples ? 1 : kMaxPiecesPerSegment;
}

// Ink is sampled along each segment, so long straight segments spread their
// weight over the height they cover.
SampledInk SampleInkHeights(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which, double step)
{
    const int pieceLimit = PieceLimit(strokes, which, step);
    SampledInk ink;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const InkPoint& a = stroke[i];
            const InkPoint& b = i + 1 < stroke.size() ? stroke[i + 1] : stroke[i];
            const double dx = static_cast<double>(b.x) - a.x;
            const double dy = static_cast<double>(b.y) - a.y;
            // A dot still counts a little, so a stroke of one point is ink.
            const double length = std::max(std::hypot(dx, dy), 1e-3);
            const int pieces = PiecesOf(dy, step, pieceLimit);
            for (int k = 0; k < pieces; ++k) {
                const double t = (k + 0.5) / pieces;
                ink.samples.push_back({a.y + dy * t, length / pieces});
            }
            ink.total += length;
        }
    }
    return ink;
}

// The height of the shortest band of samples holding half their weight. Two
// pointers: for each lower edge, the least upper edge holding half the ink.
double ShortestHalfInkBand(SampledInk ink)
{
    std::vector<WeightedY>& samples = ink.samples;
    std::sort(samples.begin(), samples.end(), [](const WeightedY& l, const WeightedY& r) { return l.y < r.y; });
    double best = samples.back().y - samples.front().y;
    double inside = 0.0;
    std::size_t high = 0;
    for (std::size_t low = 0; low < samples.size(); ++low) {
        while (high < samples.size() && inside < ink.total / 2.0) {
            inside += samples[high].weight;
            ++high;
        }
        if (inside < ink.total / 2.0) {
            break;
        }
        best = std::min(best, samples[high - 1].y - samples[low].y);
        inside -= samples[low].weight;
    }
    return best;
}

double EstimateXHeightOf(const std::vector<InkStrokeData>& strokes, int index);

// The x-height of several lines: the ink-weighted median of the strokes' own
// estimates, since one band over stacked lines would hold whole lines.
double StrokeWiseXHeight(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which)
{
    std::vector<std::pair<double, double>> estimates;  // (x-height, ink)
    double total = 0.0;
    for (int index : which) {
        const double ink = PathLength(strokes[static_cast<std::size_t>(index)]);
        const double estimate = EstimateXHeightOf(strokes, index);
        if (ink > 0.0 && estimate > 0.0) {
            estimates.emplace_back(estimate, ink);
            total += ink;
        }
    }
    if (estimates.empty()) {
        return EstimateXHeight(strokes, which);
    }
    std::sort(estimates.begin(), estimates.end());
    double seen = 0.0;
    for (const auto& [estimate, ink] : estimates) {
        seen += ink;
        if (seen >= total / 2.0) {
            return estimate;
        }
    }
    return estimates.back().first;
}

double EstimateXHeightOf(const std::vector<InkStrokeData>& strokes, int index)
{
    return EstimateXHeight(strokes, {index});
}

}  // namespace

double EstimateXHeight(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which)
{
    const std::optional<InkBox> box = BoundsOf(strokes, which);
    if (!box) {
        return 0.0;
    }
    const double step = std::max((box->bottom - box->top) / kSamplesPerHeight, 1e-9);
    return ShortestHalfInkBand(SampleInkHeights(strokes, which, step)) / kHalfInkBandToXHeight;
}

std::vector<std::vector<int>> SplitLinesByPenOrder(const std::vector<InkStrokeData>& strokes)
{
    std::vector<int> inked;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!strokes[i].empty()) {
            inked.push_back(static_cast<int>(i));
        }
    }
    std::vector<std::vector<int>> lines;
    if (inked.empty()) {
        return lines;
    }
    const double xHeight = std::max(StrokeWiseXHeight(strokes, inked), 1.0);
    double penX = 0.0;  // where the pen last left the paper
    double middleSum = 0.0;
    int middleCount = 0;
    for (int index : inked) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        const InkBox box = BoundsOf(stroke);
        const double middle = (box.top + box.bottom) / 2.0;
        const bool newLine = !lines.empty() && stroke.front().x < penX - kLineJumpLeft * xHeight &&
                             middle > middleSum / middleCount + kLineJumpDown * xHeight;
        if (lines.empty() || newLine) {
            lines.emplace_back();
            middleSum = 0.0;
            middleCount = 0;
        }
        lines.back().push_back(index);
        penX = stroke.back().x;
        middleSum += middle;
        ++middleCount;
    }
    return lines;
}

}  // namespace engine
