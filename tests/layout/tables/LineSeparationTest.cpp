#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "ReferenceLineFrames.h"
#include "layout/tables/LineSeparation.h"
#include "layout/tables/TableDetection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

InkExtent ExtentOf(const std::vector<Point>& points)
{
    InkExtent extent;
    extent.Add(points);
    return extent;
}

// A wavering run of points from (x, y) at the angle, with the given length.
std::vector<Point> WaveringRun(std::mt19937& random, double x, double y, double angle, double length)
{
    std::uniform_int_distribution<int> waver(-2, 2);
    std::vector<Point> points;
    const int steps = 2 + static_cast<int>(length / 40.0);
    for (int s = 0; s <= steps; ++s) {
        const double t = length * s / steps;
        points.push_back({static_cast<int>(std::lround(x + t * std::cos(angle))) + waver(random),
                          static_cast<int>(std::lround(y + t * std::sin(angle))) + waver(random)});
    }
    return points;
}

// Whenever the test answers "surely not one line", the full classifier must
// answer so too, at the largest error limit the test accepts (table
// detection's line weight 1.5 against the drawing at 1). The pairs lie from one to six times their mean
// size apart, mostly along the first run's own axis, where a line fit
// through both is likeliest, at length shares on both sides of the limit.
TEST(SurelyNotOneLine, NeverRejectsInkTheLineKindWouldTake)
{
    std::mt19937 random(4103);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const LayoutParams params = TableLineParams();
    const double limit = 1.5 / (1.0 / 2.0) - 1.5;
    int answered = 0;
    for (int round = 0; round < 4000; ++round) {
        const double angle = unit(random) * 2.0 * kPi;
        const double lengthA = 20.0 + 400.0 * unit(random);
        const double lengthB = lengthA * (0.15 + 6.0 * unit(random));
        const double origin = round % 3 == 0 ? -60000.0 : 2000.0;
        const std::vector<Point> a = WaveringRun(random, origin, origin, angle, lengthA);
        const double offsetAngle = angle + (round % 2 == 0 ? 0.3 : kPi) * (unit(random) - 0.5);
        const double reach = (lengthA + lengthB) / 2.0;
        const double distance = reach * (1.0 + 5.0 * unit(random));
        const double bx = origin + distance * std::cos(offsetAngle) - lengthB / 2.0 * std::cos(angle);
        const double by = origin + distance * std::sin(offsetAngle) - lengthB / 2.0 * std::sin(angle);
        const std::vector<Point> b = WaveringRun(random, bx, by, angle + 0.05 * (unit(random) - 0.5), lengthB);
        if (!SurelyNotOneLine(ExtentOf(a), ExtentOf(b), limit)) {
            continue;
        }
        ++answered;
        StrokeRecordArray pieces(2);
        pieces[0].points = a;
        pieces[1].points = b;
        const std::int32_t both[] = {0, 1};
        EXPECT_FALSE(reference_frames::ClassifyAsLine(both, pieces, params).has_value()) << "round " << round;
    }
    EXPECT_GT(answered, 500);
}

TEST(SurelyNotOneLine, AnswersOnlyWhereItsBoundHolds)
{
    const InkExtent line = ExtentOf({{0, 0}, {100, 0}});
    struct Case {
        const char* name;
        InkExtent other;
        double limit;
        bool expected;
    };
    const InkExtent farAlong = ExtentOf({{900, 0}, {1000, 0}});
    const Case cases[] = {
        {"far along the axis", farAlong, 1.5, true},
        {"far across it", ExtentOf({{0, 900}, {100, 900}}), 1.5, true},
        {"near", ExtentOf({{150, 0}, {250, 0}}), 1.5, false},
        {"just far enough", ExtentOf({{250, 0}, {350, 0}}), 1.5, true},
        {"a limit above the bound's room", farAlong, 1.6, false},
        {"no limit", farAlong, std::numeric_limits<double>::infinity(), false},
        {"too small a share", ExtentOf({{990, 0}, {1000, 0}}), 1.5, false},
        {"no ink", InkExtent{}, 1.5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SurelyNotOneLine(line, c.other, c.limit), c.expected) << c.name;
        EXPECT_EQ(SurelyNotOneLine(c.other, line, c.limit), c.expected) << c.name;
    }
    // The same pair far out, where rounding of the moments outgrows the room.
    EXPECT_FALSE(SurelyNotOneLine(ExtentOf({{2000000000, 0}, {2000000100, 0}}),
                                  ExtentOf({{2000000900, 0}, {2000001000, 0}}), 1.5));
}

}  // namespace
