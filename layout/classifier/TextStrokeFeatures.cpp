/*
 * Describes each stroke by numbers scaled to the writing size and turns them into text flags. A
 * stroke is resampled at half the writing size to get its steps and turning, while backtrack and
 * advance come from the raw points. ApplyTextStrokeRules first judges each stroke alone, then lets
 * doubtful text strokes take the flag of the neighbour that NearestSequenceNeighbour chose.
 * Features, neighbours and flags all share the stroke's index.
 */
#include "layout/classifier/TextStrokeFeatures.h"

#include <algorithm>
#include <limits>

#include "ink/StrokeList.h"
#include "ink/StrokePath.h"

namespace {

constexpr std::size_t kWindowAngles = 38;
// Well above the 5.05 that LooksLikeText asks for, so a stroke too short for a window passes that
// test.
constexpr double kNoWindowTurning = 100.0;

// The least sum of kWindowAngles consecutive angles among the windows that end
// before the last angle.
double LeastWindowTurning(const std::vector<double>& angles)
{
    double least = kNoWindowTurning;
    // One angle more than a window is needed because the last angle is left out: 39 angles give
    // one window, 40 give two.
    if (angles.size() < kWindowAngles + 1) {
        return least;
    }
    const std::size_t usable = angles.size() - 1;
    double window = 0.0;
    for (std::size_t i = 0; i < kWindowAngles; ++i) {
        window += angles[i];
    }
    least = std::min(least, window);
    for (std::size_t end = kWindowAngles; end < usable; ++end) {
        // Slides the window by one angle, adding the new one and dropping the oldest, so the cost
        // does not grow with the window's width.
        window += angles[end] - angles[end - kWindowAngles];
        least = std::min(least, window);
    }
    return least;
}

// In page units; doubles, since wild coordinates can differ by more than an int holds.
double LargestBacktrack(const StrokePath& path)
{
    double largest = 0.0;
    if (path.points.empty()) {
        return largest;
    }
    double rightmost = path.points.front().x;
    for (const Point& point : path.points) {
        // The distance back from the rightmost x so far: x = 0, 50, 20, 60, 10 gives 30 and then
        // 50, so the result is 50.
        largest = std::max(largest, rightmost - point.x);
        rightmost = std::max(rightmost, static_cast<double>(point.x));
    }
    return largest;
}

}  // namespace

ResampledTurning TurningAtStep(const StrokePath& path, int n)
{
    // n counts half units; dividing by 2.0 keeps the half, so 5 means a step of 2.5.
    return MeasureResampledTurning(path, n / 2.0);
}

// writingSize must be above 0, as it sets the step and divides the distances.
TextStrokeFeatures ComputeStrokeTextFeatures(const StrokePath& path, int writingSize)
{
    const double s = writingSize;
    const std::vector<Point2d> resampled = ResampleBounded(path, s / 2.0);
    const std::vector<double> angles = TurningAngles(resampled);
    TextStrokeFeatures features;
    // Equals the number of angles from four points up, but is not held at 0: two points give -2.
    features.steps = static_cast<double>(resampled.size()) - 4.0;
    for (const double angle : angles) {
        features.turning += angle;
    }
    features.windowTurning = LeastWindowTurning(angles);
    features.backtrack = LargestBacktrack(path) / s;
    if (!path.points.empty()) {
        // Signed, so a stroke that ends left of its start has a negative advance.
        features.advance = (static_cast<double>(path.points.back().x) - path.points.front().x) / s;
    }
    return features;
}

std::vector<TextStrokeFeatures> ComputeTextFeatures(const StrokeList& strokes, int writingSize)
{
    std::vector<TextStrokeFeatures> features;
    features.reserve(strokes.Count());
    for (const InkStroke& stroke : strokes.strokes) {
        features.push_back(ComputeStrokeTextFeatures(stroke.path, writingSize));
    }
    return features;
}

// Returns k itself when no candidate is nearer than the largest int32, as for a lone stroke. That
// is harmless to the rules, where the stroke then takes its own flag.
int NearestSequenceNeighbour(const StrokeList& strokes, int k)
{
    const int count = static_cast<int>(strokes.Count());
    const StrokePath& path = strokes.strokes[static_cast<std::size_t>(k)].path;
    int nearest = k;
    std::int32_t nearestDistance = std::numeric_limits<std::int32_t>::max();
    for (const int candidate : {k - 1, k + 1, k - 2, k + 2}) {
        if (candidate < 0 || candidate >= count) {
            continue;
        }
        const std::int32_t distance = path.MinPointDistance(strokes.strokes[static_cast<std::size_t>(candidate)].path);
        // Strict: an earlier candidate keeps a tie.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

namespace {

bool LooksLikeText(const TextStrokeFeatures& f)
{
    // The two turning limits cross near 4.26 radians: below that the last one is stricter, above
    // it the one before. From 52 steps on a stroke must also move right as it grows, by more than
    // 3.8 writing sizes at 100 steps.
    return f.windowTurning > 5.05 && f.backtrack < 9.0 && f.advance < 0.2 * f.steps + 6.6 &&
           (f.steps < 52.0 || f.advance > 0.095 * f.steps - 5.7) && f.steps < 2.2 * f.turning + 28.2 &&
           f.steps < 5.25 * f.turning + 15.2;
}

}  // namespace

void ApplyTextStrokeRules(std::span<const TextStrokeFeatures> features, std::span<const int> neighbours,
                          std::vector<std::uint8_t>& flags)
{
    const std::size_t count = features.size();
    flags.assign(count, 0);
    for (std::size_t k = count; k-- > 0;) {
        flags[k] = LooksLikeText(features[k]) ? 1 : 0;
    }
    // A text stroke that turns little for its length is judged by its neighbour,
    // as that neighbour's flag stands when it is reached.
    const auto takeNeighbourFlag = [&](std::size_t k, double slope, double offset) {
        const TextStrokeFeatures& f = features[k];
        // Only set flags are replaced, so these passes can clear a flag but never set one.
        if (flags[k] != 0 && f.steps > slope * f.turning + offset) {
            flags[k] = flags[static_cast<std::size_t>(neighbours[k])];
        }
    };
    // Going backwards, later neighbours have already been revised and earlier ones have not. With
    // turning 5 the limit is 17.4 steps, so a stroke of 20 takes its neighbour's flag.
    for (std::size_t k = count; k-- > 0;) {
        takeNeighbourFlag(k, 3.32, 0.8);
    }
    // The forward pass sees earlier neighbours revised twice. Its line is looser at low turning,
    // 22.5 steps at 5 radians, and stricter above about 8 radians.
    for (std::size_t k = 0; k < count; ++k) {
        takeNeighbourFlag(k, kHandwritingStepsPerTurning, kHandwritingStepsBase);
    }
}
