#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "beautify/MeetingPoint.h"

namespace {

using Values = std::vector<double>;
constexpr double kPi = std::numbers::pi;

struct MeetCase {
    const char* name;
    const char* kind1;
    char anchor1;
    Values first;
    const char* kind2;
    char anchor2;
    Values second;
    bool rejected;
    Point expected;
};

class MeetingPointTable : public testing::TestWithParam<MeetCase> {};

TEST_P(MeetingPointTable, CrossingOfTheEndsLines)
{
    const MeetCase& c = GetParam();
    Point sum{0, 0};
    bool rejected = false;
    ConnectorMeetingPoint(&sum, c.kind1, c.anchor1, c.first, c.kind2, c.anchor2, c.second, &rejected);
    EXPECT_EQ(rejected, c.rejected);
    EXPECT_EQ(sum, c.expected);
}

// A half circle of radius 100 from (0, -100) to (0, 100): at its end the
// tangent is level and the chord plumb.
const Values kHalfCircle{0, 0, 100, 100, 0.0, -kPi / 2, kPi / 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, MeetingPointTable,
    testing::Values(
        MeetCase{"LevelAndPlumb", "line", 'B', {0, 0, 100, 0}, "line", 'A', {50, -5, 50, -100}, false, {50, 0}},
        MeetCase{"Parallel", "line", 'B', {0, 0, 100, 0}, "line", 'A', {0, 10, 100, 10}, true, {0, 0}},
        MeetCase{"ZeroLength", "line", 'B', {0, 0, 100, 0}, "line", 'A', {50, 50, 50, 50}, true, {0, 0}},
        // Measured along the second line from (10, 0) toward (0, 0): s = -19 lies beyond P2.
        MeetCase{"CrossingBeyondP2IsAccepted", "line", 'A', {200, -50, 200, 50}, "line", 'B', {0, 0, 10, 0}, false,
                 {200, 0}},
        MeetCase{"ElevenLengthsBeyondP1IsRejected", "line", 'A', {-100, -50, -100, 50}, "line", 'B', {0, 0, 10, 0},
                 true, {0, 0}},
        MeetCase{"ArrowUsesTailAndTip", "arrow", 'B', {0, 0, 90, 5, 100, 0, 0, 0, 0, 0, 1}, "line", 'A',
                 {50, -5, 50, -100}, false, {50, 0}},
        // Tangent crossing (30, 100) and chord crossing (0, 70) are both 30 from the arc's end.
        MeetCase{"TieTakesTheChord", "line", 'A', {30, 100, 0, 70}, "arc", 'B', kHalfCircle, false, {0, 70}},
        MeetCase{"NearerTangentWins", "line", 'A', {20, 100, 0, 70}, "arc", 'B', kHalfCircle, false, {20, 100}},
        // The tangent at the arc's end is parallel to the line; the chord still crosses it.
        MeetCase{"ParallelTangentFallsToTheChord", "line", 'A', {-50, 90, 50, 90}, "arc", 'B', kHalfCircle, false,
                 {0, 90}},
        MeetCase{"ArcFirstMeasuresFromTheLinesEnd", "arc", 'B', kHalfCircle, "line", 'A', {20, 100, 0, 70}, false, {20, 100}},
        MeetCase{"ShortArcVectorIsRejected", "line", 'A', {0, 0, 10, 0}, "arc", 'B', {0, 0, 1}, true, {0, 0}}),
    [](const testing::TestParamInfo<MeetCase>& info) { return std::string(info.param.name); });

TEST(MeetingPoint, TwoArcsTakeTheCandidateNearestBothEnds)
{
    // Two quarter circles meeting at (0, 100): the chord-chord and tangent-tangent crossings.
    const Values first{0, 0, 100, 100, 0.0, 0.0, kPi / 2};
    const Values second{0, 200, 100, 100, 0.0, -kPi / 2, 0.0};
    Point sum{0, 0};
    bool rejected = true;
    ConnectorMeetingPoint(&sum, "arc", 'B', first, "arc", 'A', second, &rejected);
    EXPECT_FALSE(rejected);
    EXPECT_EQ(sum, (Point{0, 100}));
}

TEST(MeetingPoint, HugeCoordinatesNeitherOverflowNorWrap)
{
    const Values level{-2000000000, 2000000000, 2000000000, 2000000000};
    const Values plumb{2000000000, -2000000000, 2000000000, 2000000000};
    Point sum{2000000000, -2000000000};
    bool rejected = true;
    ConnectorMeetingPoint(&sum, "line", 'B', level, "line", 'B', plumb, &rejected);
    EXPECT_FALSE(rejected);
    EXPECT_EQ(sum, (Point{std::numeric_limits<int>::max(), 0}));
}

}  // namespace
