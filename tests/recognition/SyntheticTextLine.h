#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ink/StrokeList.h"
#include "recognition/LineGuideModel.h"

// Written lines with known guide lines, for the tests of both guide-line fits.
namespace synthetic_line {

inline StrokeList ListOf(const std::vector<std::vector<Point>>& paths)
{
    StrokeList list;
    for (const auto& points : paths) {
        InkStroke stroke;
        stroke.path.points = points;
        list.strokes.push_back(stroke);
    }
    return list;
}

// A written line with known guide lines: y = slope x + offset of each guide.
struct SyntheticLine {
    double slope = 0.0;
    double base = 500.0;
    double xHeight = 40.0;
    // Ascender and descender reach, in x-heights from the base and the mean line.
    double ascent = 1.0;
    double descent = 1.5;
    int letters = 30;
    unsigned seed = 1;

    double Guide(double x, int k) const
    {
        const double offsets[4] = {base + descent * xHeight, base, base - xHeight, base - xHeight - ascent * xHeight};
        return slope * x + offsets[k];
    }
};

// Letters of one stroke each, drawn at random: six in ten reach from the base to
// the ascender and back (as loops of "l", "h", "b" and capitals do), three are
// humps from the base to the mean line (as in "n"), one hangs from the mean line
// to the descender (as in "p"). The turning points lie on the guide lines, up to
// rounding. This mix puts the turning points' mean y just above the mean line,
// where the fit's priors expect handwriting to have it.
inline StrokeList WriteLine(const SyntheticLine& line)
{
    std::mt19937 random(line.seed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<std::vector<Point>> strokes;
    double x = 100.0;
    const double width = line.xHeight * 0.8;
    const auto at = [&](double px, int k) {
        return Point{static_cast<std::int32_t>(std::lround(px)), static_cast<std::int32_t>(std::lround(line.Guide(px, k)))};
    };
    for (int letter = 0; letter < line.letters; ++letter) {
        const int draw = kind(random);
        const int from = draw == 0 ? LineGuideModel::kMean : LineGuideModel::kBase;
        const int peak = draw == 0 ? LineGuideModel::kDescender
                         : draw <= 6 ? LineGuideModel::kAscender
                                     : LineGuideModel::kMean;
        std::vector<Point> points;
        for (int step = 0; step <= 8; ++step) {
            const double px = x + width * step / 8.0;
            const double t = std::sin(3.14159265358979 * step / 8.0);
            const double y = line.Guide(px, from) + t * (line.Guide(px, peak) - line.Guide(px, from));
            points.push_back(step == 4 ? at(px, peak) : Point{at(px, from).x, static_cast<std::int32_t>(std::lround(y))});
        }
        strokes.push_back(points);
        x += width * 1.3;
    }
    return ListOf(strokes);
}

}  // namespace synthetic_line
