/*
 * Turns one line's pen strokes into evenly spaced feature rows. ComputeLineFrames drops empty
 * strokes, fixes the scale, the frame cap and the step, then resamples stroke after stroke into
 * one shared list; the median height needs that list complete, so the rows are filled last. The
 * cap works twice: the step is stretched to fit it by estimate, and Resample stops hard at it.
 */
#include "engine/core/OnlineFeatures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InkGeometry.h"
#include "engine/core/LineLayout.h"

namespace engine {

namespace {

constexpr int kFeatures = 6;
constexpr double kStepPerXHeight = 0.2;
constexpr std::size_t kMaxFramesPerLine = 4096;
constexpr std::size_t kFramesPerPoint = 3;
constexpr std::size_t kFramesPerLineExtra = 4;
constexpr double kFeatureClip = 8.0;
// The last point is kept when it lies this many steps past the previous one.
constexpr double kLastPointShare = 0.25;

struct Sample {
    double x, y;
    bool start;
    FrameOrigin origin;
};

// The first point, one every step of path length, and the last point when it
// lies more than a quarter step past the previous; stops at the cap.
void Resample(const InkStrokeData& stroke, int strokeIndex, double step, std::size_t cap, std::vector<Sample>& out)
{
    // The list is shared by the line's strokes, so once it is full the later strokes add nothing.
    if (out.size() >= cap) {
        return;
    }
    out.push_back({static_cast<double>(stroke[0].x), static_cast<double>(stroke[0].y), true, {strokeIndex, 0}});
    // Path length since the last sample, carried across segments so that the spacing ignores where
    // the given points lie.
    double carried = 0.0;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        const double ax = stroke[i - 1].x, ay = stroke[i - 1].y;
        const double bx = stroke[i].x, by = stroke[i].y;
        const double segment = std::hypot(bx - ax, by - ay);
        // Repeated points have no length to divide by; the negated test catches NaN too.
        if (!(segment > 0.0)) {
            continue;
        }
        // With step 2, 1.5 carried and a segment of 5, samples fall at 0.5, 2.5 and 4.5, and 0.5
        // is carried on.
        double position = step - carried;
        while (position <= segment) {
            if (out.size() >= cap) {
                return;
            }
            const double t = position / segment;
            out.push_back({ax + (bx - ax) * t, ay + (by - ay) * t, false, {strokeIndex, static_cast<int>(i - 1)}});
            position += step;
        }
        carried = segment - (position - step);
    }
    if (stroke.size() > 1 && carried > kLastPointShare * step && out.size() < cap) {
        const InkPoint& last = stroke.back();
        out.push_back({static_cast<double>(last.x), static_cast<double>(last.y), false,
                       {strokeIndex, static_cast<int>(stroke.size() - 1)}});
    }
}

double Clip(double value)
{
    return std::clamp(value, -kFeatureClip, kFeatureClip);
}

// The line's strokes that hold points, with their point count and ink length.
struct LineInk {
    std::vector<int> strokes;
    std::size_t points = 0;
    double length = 0.0;
};

LineInk InkOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& lineStrokes)
{
    LineInk ink;
    for (int index : lineStrokes) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        // Resample reads the first point unchecked, so empty strokes must go here.
        if (!stroke.empty()) {
            ink.strokes.push_back(index);
            ink.points += stroke.size();
            ink.length += PathLength(stroke);
        }
    }
    return ink;
}

// The line's x-height, 1 where none can be told.
double XHeightOf(const std::vector<InkStrokeData>& strokes, const std::vector<int>& inked)
{
    const double xHeight = EstimateXHeight(strokes, inked);
    return !(xHeight > 0.0) || !std::isfinite(xHeight) ? 1.0 : xHeight;
}

// A fifth of the x-height, or longer where that would pass the cap.
double ResampleStep(const LineInk& ink, double xHeight, std::size_t cap)
{
    const std::size_t strokes = ink.strokes.size();
    double step = xHeight * kStepPerXHeight;
    // Each stroke takes a frame for its first point. For length 1000, x-height 10 and 5 strokes,
    // step 2 would give 505 frames; 50 points allow 154, so the step becomes 1000 / 149, about
    // 6.7. Kept last points are not in this estimate, which is why Resample checks the cap itself.
    if (ink.length / step + static_cast<double>(strokes) > static_cast<double>(cap)) {
        step = ink.length / static_cast<double>(std::max<std::size_t>(cap > strokes ? cap - strokes : 0, 1));
    }
    // Ink without length but with more strokes than the cap would give a step of 0.
    return std::max(step, 1e-9);
}

double MedianY(const std::vector<Sample>& samples)
{
    std::vector<double> ys;
    ys.reserve(samples.size());
    for (const Sample& s : samples) {
        ys.push_back(s.y);
    }
    // Partial ordering is enough to find the middle value; of an even count it takes the upper of
    // the two. The list must not be empty.
    std::nth_element(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(ys.size() / 2), ys.end());
    return ys[ys.size() / 2];
}

// The six features of each sample, see the header.
void FillFeatures(const std::vector<Sample>& samples, double xHeight, double median, LineFrames& frames)
{
    frames.features.frames = static_cast<int>(samples.size());
    frames.features.values.resize(samples.size() * kFeatures);
    frames.origins.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // At a later stroke's start this is the pen-up jump from the previous stroke's last
        // sample; row[4] marks it as such.
        const double dx = i == 0 ? 0.0 : samples[i].x - samples[i - 1].x;
        const double dy = i == 0 ? 0.0 : samples[i].y - samples[i - 1].y;
        const double length = std::hypot(dx, dy);
        float* row = frames.features.Row(static_cast<int>(i));
        row[0] = static_cast<float>(Clip(dx / xHeight));
        row[1] = static_cast<float>(Clip(dy / xHeight));
        // Taken from the unclipped offsets, so a long jump keeps its true direction; a sample on
        // the same spot gets 0 for both.
        row[2] = static_cast<float>(length > 0.0 ? dx / length : 0.0);
        row[3] = static_cast<float>(length > 0.0 ? dy / length : 0.0);
        row[4] = samples[i].start ? 1.0f : 0.0f;
        row[5] = static_cast<float>(Clip((samples[i].y - median) / xHeight));
        frames.origins.push_back(samples[i].origin);
    }
}

}  // namespace

LineFrames ComputeLineFrames(const std::vector<InkStrokeData>& strokes, const std::vector<int>& lineStrokes)
{
    LineFrames frames;
    frames.features.width = kFeatures;
    const LineInk ink = InkOf(strokes, lineStrokes);
    if (ink.strokes.empty()) {
        return frames;
    }
    const double xHeight = XHeightOf(strokes, ink.strokes);
    const std::size_t cap = std::min(kMaxFramesPerLine, kFramesPerPoint * ink.points + kFramesPerLineExtra);
    const double step = ResampleStep(ink, xHeight, cap);
    std::vector<Sample> samples;
    samples.reserve(cap);
    for (int index : ink.strokes) {
        Resample(strokes[static_cast<std::size_t>(index)], index, step, cap, samples);
    }
    FillFeatures(samples, xHeight, MedianY(samples), frames);
    return frames;
}

}  // namespace engine
