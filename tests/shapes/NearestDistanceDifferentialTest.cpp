/*
 * Runs NearestSquaredDistanceSum and its plain reference form on the same generated point lists
 * and stops at the first pair of results whose bits differ. One test feeds short lists full of
 * extreme coordinates under several bounds, the other longer curves in both directions. Each test
 * seeds its own generator with a constant, so the run number in a failure message leads back to
 * the same input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/ReferenceStrokeResampling.h"
#include "shapes/StrokeResampling.h"

namespace {

// Page coordinates, integer-wide ones, huge ones whose squares overflow, ties
// (repeated points) and the odd NaN or infinity.
double RandomCoordinate(std::mt19937_64& engine)
{
    // One draw decides everything: the low four bits choose the kind of value, while unit takes
    // the top 53 bits and so does not depend on that choice. Dividing by 2^53 is exact and puts
    // unit in [-0.5, 0.5).
    const std::uint64_t bits = engine();
    const double unit = static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5;
    switch (bits % 16) {
    case 0:
        return static_cast<double>(static_cast<std::int32_t>(bits >> 16));
    case 1:
        return unit * 1e300;
    case 2:
        return static_cast<double>(bits % 5);
    case 3:
        // The sign of unit becomes the sign of the infinity.
        return (bits >> 8) % 64 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                     : std::numeric_limits<double>::infinity() * unit;
    default:
        return unit * 2000.0;
    }
}

std::vector<Point2d> RandomPoints(std::mt19937_64& engine, int count)
{
    std::vector<Point2d> points;
    for (int i = 0; i < count; ++i) {
        points.push_back({RandomCoordinate(engine), RandomCoordinate(engine)});
    }
    return points;
}

TEST(NearestDistanceDifferential, SumsMatchTheFirstFormBitForBit)
{
    std::mt19937_64 engine(99);
    for (int run = 0; run < 5000; ++run) {
        // Up to 39 points, with the second list up to two longer and n up to 44. This covers empty
        // lists and an n beyond either list, which the reference cuts to the shorter size.
        const int count = static_cast<int>(engine() % 40);
        const std::vector<Point2d> from = RandomPoints(engine, count);
        const std::vector<Point2d> to = RandomPoints(engine, count + static_cast<int>(engine() % 3));
        const int n = static_cast<int>(engine() % 45);
        // Each bound drives the early exit differently: -1 returns twice the sum after one point,
        // 0 does so at the first non-zero distance, and NaN compares false, so the loop runs to
        // its end.
        const double bounds[] = {std::numeric_limits<double>::max(), 1e6, 0.0, -1.0,
                                 std::numeric_limits<double>::quiet_NaN()};
        for (const double bound : bounds) {
            ASSERT_TRUE(SameBits(NearestSquaredDistanceSum(from, to, n, bound),
                                 reference::NearestSquaredDistanceSum(from, to, n, bound)))
                << "run " << run << " n " << n << " bound " << bound;
        }
    }
}

// Long lists, as the arc fit has (about 140 points each way): ink along a
// curve against samples of a nearby arc, with repeated points, and a few
// random or non-finite points among them.
TEST(NearestDistanceDifferential, LongCurvesMatchTheFirstFormBitForBit)
{
    std::mt19937_64 engine(2027);
    const auto unit = [&] { return static_cast<double>(engine() >> 11) / 9007199254740992.0; };
    for (int run = 0; run < 1500; ++run) {
        const int n = 20 + static_cast<int>(engine() % 200);
        const double radius = 1.0 + unit() * 500.0;
        const double sweep = 0.2 + unit() * 6.2;
        std::vector<Point2d> ink;
        std::vector<Point2d> arc;
        for (int i = 0; i < n; ++i) {
            const double t = sweep * i / n;
            const double wobble = radius * 0.2 * (unit() - 0.5);
            // Rounding makes ties on small radii: at radius 1 the coordinates can only be -1, 0 or
            // 1, so 20 or more samples share at most nine places.
            ink.push_back({std::round((radius + wobble) * std::cos(t)), std::round((radius + wobble) * std::sin(t))});
            arc.push_back({0.9 * radius * std::cos(t + 0.1), radius * std::sin(t + 0.1)});
        }
        for (std::vector<Point2d>* points : {&ink, &arc}) {
            if (engine() % 3 == 0) {
                (*points)[engine() % points->size()] = (*points)[engine() % points->size()];
            }
            if (engine() % 4 == 0) {
                (*points)[engine() % points->size()] = {RandomCoordinate(engine), RandomCoordinate(engine)};
            }
        }
        // Half the runs get a bound on the scale of the sum itself, so the early exit can fall
        // partway through the list.
        const double bound = engine() % 2 == 0 ? std::numeric_limits<double>::max() : unit() * radius * radius * n;
        // The sum is not symmetric, since each point of the first list looks for its nearest in
        // the second, so both directions are compared.
        for (const auto& [from, to] : {std::pair{&ink, &arc}, std::pair{&arc, &ink}}) {
            ASSERT_TRUE(SameBits(NearestSquaredDistanceSum(*from, *to, n, bound),
                                 reference::NearestSquaredDistanceSum(*from, *to, n, bound)))
                << "run " << run << " n " << n;
        }
    }
}

}  // namespace
