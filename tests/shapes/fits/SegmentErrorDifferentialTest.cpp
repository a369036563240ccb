/*
 * Compares the library's segment error with the reference form, bit for bit, on random groups of
 * strokes. Each round builds the strokes, adds them to one group and passes several segments to
 * both functions. The group is given pointers into the stroke vectors, so those are finished first
 * and outlive it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "shapes/fits/LineFit.h"
#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceSegmentError.h"

namespace {

// Groups of 1 to 60 strokes (below and above the stack buffer), repeated
// strokes and single points so that projections tie, segments from the
// group's own ends, from stroke points and far off, and ends that are not
// finite, so that NaN projections keep the sort's own order.
TEST(SegmentErrorDifferential, GivesTheBitsOfTheFirstForm)
{
    std::mt19937_64 engine(4144);
    // Both bounds are included. The 64-bit arithmetic is needed because -2000000000 to 2000000000
    // holds 4000000001 values, more than 32 bits can count.
    const auto between = [&](int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(engine() % span));
    };
    constexpr double kInf = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 300; ++round) {
        const int strokeCount = round % 3 == 0 ? between(20, 60) : between(1, 8);
        const int range = round % 7 == 6 ? 2000000000 : 300;
        std::vector<std::vector<Point>> strokes;
        for (int s = 0; s < strokeCount; ++s) {
            // About a quarter of the later strokes copy an earlier one, which makes their
            // projected ends equal.
            if (s > 0 && between(0, 3) == 0) {
                strokes.push_back(strokes[static_cast<std::size_t>(between(0, s - 1))]);
                continue;
            }
            std::vector<Point> points;
            for (int i = between(2, 6); i > 0; --i) {
                points.push_back({between(-range, range), between(-range / 10, range / 10)});
            }
            strokes.push_back(points);
        }
        LineFitGroup group;
        for (const auto& points : strokes) {
            group.AddStroke({points.data(), static_cast<int>(points.size())});
        }
        // Without positive weight the group has no usable mean or axis to project on.
        if (!(group.Moments().w > 0.0)) {
            continue;
        }
        const Segment2d ends = group.EndPoints();
        const Point& a = strokes.front().front();
        const Point& b = strokes.back().back();
        struct Segment {
            double x1, y1, x2, y2;
        };
        // The fifth segment has no length and takes the early return. The infinite and NaN ends
        // get past that test, since their squared length does not equal zero.
        const Segment segments[] = {
            {ends.start.x, ends.start.y, ends.end.x, ends.end.y},
            {ends.end.x, ends.end.y, ends.start.x, ends.start.y},
            {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x), static_cast<double>(b.y)},
            {static_cast<double>(between(-range, range)), 0.0, static_cast<double>(between(-range, range)), 5.0},
            {ends.start.x, ends.start.y, ends.start.x, ends.start.y},
            {kInf, 0.0, 10.0, 0.0},
            {std::numeric_limits<double>::quiet_NaN(), 0.0, 10.0, 3.0},
        };
        for (const Segment& s : segments) {
            // Bits are compared because == would call two NaN results different and would accept
            // 0.0 for -0.0.
            EXPECT_TRUE(SameBits(group.SegmentError(s.x1, s.y1, s.x2, s.y2),
                                 reference::SegmentError(group, s.x1, s.y1, s.x2, s.y2)))
                << "round " << round << ", segment " << s.x1 << " " << s.y1 << " " << s.x2 << " " << s.y2;
        }
    }
}

}  // namespace
