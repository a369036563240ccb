#include "engine/core/LineLayout.h"

#include <algorithm>
#include <cmath>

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

struct StrokeBox {
    double left, top, right, bottom;
};

StrokeBox BoxOf(const InkStrokeData& stroke)
{
    const double x = stroke[0].x;
    const double y = stroke[0].y;
    StrokeBox box{x, y, x, y};
    for (const InkPoint& p : stroke) {
        box.left = std::min(box.left, static_cast<double>(p.x));
        box.right = std::max(box.right, static_cast<double>(p.x));
        box.top = std::min(box.top, static_cast<double>(p.y));
        box.bottom = std::max(box.bottom, static_cast<double>(p.y));
    }
    return box;
}

double EstimateXHeightOf(const std::vector<InkStrokeData>& strokes, int index);

// The x-height of several lines: the ink-weighted median of the strokes' own
// estimates, since one band over stacked lines would hold whole lines.
double StrokeWiseXHeight(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which)
{
    std::vector<std::pair<double, double>> estimates;  // (x-height, ink)
    double total = 0.0;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        double ink = 0.0;
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            ink += std::hypot(static_cast<double>(stroke[i].x) - stroke[i - 1].x,
                              static_cast<double>(stroke[i].y) - stroke[i - 1].y);
        }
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
    // Ink is sampled along each segment, so long straight segments spread
    // their weight over the height they cover.
    double top = 0.0, bottom = 0.0;
    bool any = false;
    for (int index : which) {
        for (const InkPoint& p : strokes[static_cast<std::size_t>(index)]) {
            top = any ? std::min(top, static_cast<double>(p.y)) : p.y;
            bottom = any ? std::max(bottom, static_cast<double>(p.y)) : p.y;
            any = true;
        }
    }
    const double step = std::max((bottom - top) / kSamplesPerHeight, 1e-9);
    const auto piecesOf = [step](double dy, int limit) {
        return std::clamp(static_cast<int>(std::ceil(std::abs(dy) / step)), 1, limit);
    };
    // Samples stay proportional to the input: past kMaxSamples in all, each
    // segment gets one sample, so hostile zigzag ink cannot ask for gigabytes.
    std::size_t requested = 0;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
            requested += static_cast<std::size_t>(
                piecesOf(static_cast<double>(stroke[i + 1].y) - stroke[i].y, kMaxPiecesPerSegment));
        }
        requested += stroke.empty() ? 0 : 1;
    }
    const int pieceLimit = requested > kMaxSamples ? 1 : kMaxPiecesPerSegment;
    std::vector<WeightedY> ink;
    double total = 0.0;
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const InkPoint& a = stroke[i];
            const InkPoint& b = i + 1 < stroke.size() ? stroke[i + 1] : stroke[i];
            const double dx = static_cast<double>(b.x) - a.x;
            const double dy = static_cast<double>(b.y) - a.y;
            // A dot still counts a little, so a stroke of one point is ink.
            const double length = std::max(std::hypot(dx, dy), 1e-3);
            const int pieces = piecesOf(dy, pieceLimit);
            for (int k = 0; k < pieces; ++k) {
                const double t = (k + 0.5) / pieces;
                ink.push_back({a.y + dy * t, length / pieces});
            }
            total += length;
        }
    }
    if (ink.empty()) {
        return 0.0;
    }
    std::sort(ink.begin(), ink.end(), [](const WeightedY& l, const WeightedY& r) { return l.y < r.y; });
    // Two pointers: for each lower edge, the least upper edge holding half the ink.
    double best = ink.back().y - ink.front().y;
    double inside = 0.0;
    std::size_t high = 0;
    for (std::size_t low = 0; low < ink.size(); ++low) {
        while (high < ink.size() && inside < total / 2.0) {
            inside += ink[high].weight;
            ++high;
        }
        if (inside < total / 2.0) {
            break;
        }
        best = std::min(best, ink[high - 1].y - ink[low].y);
        inside -= ink[low].weight;
    }
    return best / kHalfInkBandToXHeight;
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
        const StrokeBox box = BoxOf(stroke);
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
