/*
 * Feeds damaged number vectors to the arc refits, the curl arrow functions and the grid and angle
 * snapping, all through one parameterised test. Small adapters give these functions the same
 * in-place signature, so a table row can pair any of them with an input. The test runs the adapter
 * on a copy of the input, compares the copy with the input where the row demands it, and then
 * looks for new NaN values in every row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "beautify/AngleSnapping.h"
#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"
#include "beautify/ConnectorEnds.h"
#include "beautify/GridSnapping.h"

// Damaged values must neither hang nor produce NaN; where the operation has no
// sound result the input comes back unchanged.

namespace {

using Values = std::vector<double>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The arc is parsed before the call because the same vector receives the result. The caller also
// has to supply the sine and cosine of the arc's tilt.
void RefitStart(Values& v)
{
    const ArcValues arc = ArcValues::From(v);
    RefitArcToPoint(300, 300, &v, arc, std::sin(arc.angle), std::cos(arc.angle), ArcEnd::Start);
}

void RefitEnd(Values& v)
{
    const ArcValues arc = ArcValues::From(v);
    RefitArcToPoint(300, 300, &v, arc, std::sin(arc.angle), std::cos(arc.angle), ArcEnd::End);
}

// Moves the start to (300, 300) and the end to (-300, 300) in a single refit.
void RefitBoth(Values& v)
{
    const ArcValues arc = ArcValues::From(v);
    RefitArcToPoints(300, 300, -300, 300, &v, arc, std::sin(arc.angle), std::cos(arc.angle));
}

void MoveCurlStart(Values& v)
{
    MoveCurlArrowEnd(300, 300, &v, ArcValues::From(v), ArcEnd::Start);
}

void BuildCurl(Values& v)
{
    BuildCurlArrowHead(&v);
}

void GridArc(Values& v)
{
    SnapItemToGrid("arc", &v, 10.0);
}

void SnapRectangle(Values& v)
{
    SnapShapeAngles("rectangle", &v, std::numbers::pi / 4, 0.3);
}

void SnapDiamond(Values& v)
{
    SnapShapeAngles("diamond", &v, std::numbers::pi / 4, 0.3);
}

void GridZero(Values& v)
{
    SnapItemToGrid("line", &v, 0.0);
}

// With unchanged set, the input must come back exactly. Without it the operation may rewrite the
// values, as long as no NaN appears. The operation is a plain function pointer, which is why each
// call has its own adapter.
struct DegenerateCase {
    const char* name;
    void (*operation)(Values&);
    Values input;
    bool unchanged;
};

class DegenerateValues : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateValues, TerminateWithoutNaN)
{
    const DegenerateCase& c = GetParam();
    Values v = c.input;
    // There is no time limit here: an endless loop shows up as a test that does not return.
    c.operation(v);
    if (c.unchanged) {
        // Compared bit for bit: NaN inputs must come back as they were.
        ASSERT_EQ(v.size(), c.input.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // NaN is unequal even to itself, so a pair of NaN values needs its own test to count
            // as unchanged.
            EXPECT_TRUE(v[i] == c.input[i] || (std::isnan(v[i]) && std::isnan(c.input[i]))) << "value " << i;
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A NaN may stay at the place where the input had one but must not spread to other values.
        // Should the output be longer than the input, input value 0 stands in for the missing one,
        // which keeps the index in range.
        if (!std::isnan(c.input[i < c.input.size() ? i : 0])) {
            EXPECT_FALSE(std::isnan(v[i])) << "value " << i;
        }
    }
}

// A curl arrow on a damaged arc, its head at (100, 0).
Values Curl(double start, double end, double cx = 0.0)
{
    return {cx, 0, 100, 100, 0.0, start, end, 100, 0, 110, -10, 90, -10, 1.0};
}

// The negative sweeps end below their start. Near 1e20 neighbouring doubles are 16384 apart, so
// adding a small search step leaves the parameter as it was, and a loop that waits for it to reach
// the end would not stop. CurlNaN damages only the centre's x, so values 1 to 13 must still come
// out free of NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateValues,
    testing::Values(
        DegenerateCase{"NegativeSweepStart", RefitStart, {0, 0, 100, 50, 0.2, 2.0, 0.5}, true},
        DegenerateCase{"NegativeSweepEnd", RefitEnd, {0, 0, 100, 50, 0.2, 2.0, 0.5}, true},
        DegenerateCase{"NegativeSweepBoth", RefitBoth, {0, 0, 100, 50, 0.2, 2.0, 0.5}, true},
        DegenerateCase{"TinySweep", RefitEnd, {0, 0, 100, 50, 0.2, 1.0, 1.0 + 1e-12}, false},
        DegenerateCase{"StartBeyondTheLastPlace", RefitEnd, {0, 0, 100, 50, 0.2, 1e20, 1e20 + 1e5}, false},
        DegenerateCase{"NaNCentre", RefitStart, {kNaN, 0, 100, 50, 0.2, 0.0, 2.0}, true},
        DegenerateCase{"InfiniteAxis", RefitEnd, {0, 0, kInf, 50, 0.2, 0.0, 2.0}, true},
        DegenerateCase{"MinusInfiniteEnd", RefitBoth, {0, 0, 100, 50, 0.2, 0.0, -kInf}, true},
        DegenerateCase{"NaNAngle", GridArc, {0, 0, 100, 50, kNaN, 0.0, 2.0}, true},
        DegenerateCase{"CurlNegativeSweep", MoveCurlStart, Curl(2.0, 0.5), false},
        DegenerateCase{"CurlHugeStart", BuildCurl, Curl(1e20, 1e20 + 1e5), false},
        DegenerateCase{"CurlNaN", BuildCurl, Curl(0.0, 2.0, kNaN), false},
        DegenerateCase{"GridZero", GridZero, {12, 17, 88, 94}, true},
        DegenerateCase{"FourCoincidentCorners", SnapRectangle, {7, 7, 7, 7, 7, 7, 7, 7}, true},
        DegenerateCase{"CoincidentDiamond", SnapDiamond, {7, 7, 7.5, 7, 7, 7.9, 7, 7}, true}),
    [](const testing::TestParamInfo<DegenerateCase>& info) { return std::string(info.param.name); });

}  // namespace
