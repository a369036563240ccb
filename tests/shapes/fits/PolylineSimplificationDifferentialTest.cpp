#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/shapes/fits/ReferencePolylineSimplification.h"
#include "shapes/fits/PolylineSimplification.h"

namespace {

// Wobbly polylines (many ties among small integer deviations), repeated
// points and strokes spread over the whole integer range.
TEST(PolylineSimplificationDifferential, KeepsTheSamePointsAsTheFirstForm)
{
    std::mt19937_64 engine(5);
    std::vector<int> actual;
    std::vector<int> expected;
    for (int run = 0; run < 4000; ++run) {
        const int count = static_cast<int>(engine() % 120);
        const bool wide = engine() % 6 == 0;
        std::vector<Point> points;
        Point at{0, 0};
        for (int i = 0; i < count; ++i) {
            if (wide) {
                at = {static_cast<std::int32_t>(engine() >> 32), static_cast<std::int32_t>(engine() >> 32)};
            } else {
                at = {at.x + static_cast<int>(engine() % 7) - 2, at.y + static_cast<int>(engine() % 5) - 2};
            }
            points.push_back(at);
        }
        const double tolerances[] = {0.0, 0.5, 1.5, 4.0, 40.0, 3e9};
        const double tolerance = tolerances[engine() % 6];
        const PointArray view{points.data(), count};
        SimplifyPolyline(actual, view, tolerance);
        reference::SimplifyPolyline(expected, view, tolerance);
        ASSERT_EQ(actual, expected) << "run " << run;
    }
}

// A stroke longer than the buffers the simplification keeps between calls,
// then short ones: the same points before and after the buffers are let go.
TEST(PolylineSimplificationDifferential, AVeryLongStrokeThenShortOnes)
{
    std::mt19937_64 engine(9);
    std::vector<int> actual;
    std::vector<int> expected;
    for (const int count : {70000, 50, 3, 70001, 12}) {
        std::vector<Point> points;
        Point at{0, 0};
        for (int i = 0; i < count; ++i) {
            at = {at.x + static_cast<int>(engine() % 9) - 3, at.y + static_cast<int>(engine() % 5) - 2};
            points.push_back(at);
        }
        const PointArray view{points.data(), count};
        SimplifyPolyline(actual, view, 6.0);
        reference::SimplifyPolyline(expected, view, 6.0);
        ASSERT_EQ(actual, expected) << count;
    }
}

}  // namespace
