/*
 * Checks that converting borrowed input strokes yields records holding their own point copies, the
 * features carried over and the sum of squared segment lengths. Further tests cover the view a
 * record lends out and the release of the whole array. Inputs and views only point at points held
 * elsewhere, so each test keeps the owning vector or record alive while they are in use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "layout/LayoutStrokes.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The result points into the vector passed in, so a temporary would leave it dangling after the
// statement.
LayoutInputStroke InputOver(const std::vector<Point>& points, double resampledCount = 0.0, double turning = 0.0)
{
    return {points.data(), static_cast<std::int32_t>(points.size()), resampledCount, turning};
}

TEST(ConvertInputStrokes, CopiesPointsAndFeaturesAndSumsSquaredSegments)
{
    // The largest jump of the int range: both differences are 2^32 - 1.
    const double wildJump = 2.0 * 4294967295.0 * 4294967295.0;
    // Sums are compared exactly, without tolerance. In the last case a 32-bit difference would
    // wrap to -1 and give 2, and even a 64-bit integer could not hold the sum of squares.
    struct Case {
        const char* name;
        std::vector<Point> points;
        double sumSqSegments;
    };
    // From (3, 4) to (3, -6) the step is (0, -10), adding 100 to the first segment's 9 + 16 = 25;
    // a repeated point adds 0.
    const Case cases[] = {
        {"one point", {{7, 9}}, 0.0},
        {"repeated end point", {{0, 0}, {3, 4}, {3, 4}}, 25.0},
        {"two segments", {{0, 0}, {3, 4}, {3, -6}}, 25.0 + 100.0},
        {"whole int range", {{kMin, kMin}, {kMax, kMax}}, wildJump},
    };
    for (const Case& c : cases) {
        const LayoutInputStroke input = InputOver(c.points, 4.0, 1.25);
        StrokeRecordArray records;
        ASSERT_TRUE(ConvertInputStrokes({&input, 1}, records)) << c.name;
        ASSERT_EQ(records.size(), 1u) << c.name;
        const StrokeRecord& record = records[0];
        EXPECT_EQ(record.points, c.points) << c.name;
        EXPECT_EQ(record.Count(), static_cast<std::int32_t>(c.points.size())) << c.name;
        EXPECT_EQ(record.sumSqSegments, c.sumSqSegments) << c.name;
        EXPECT_EQ(record.resampledCount, 4.0) << c.name;
        EXPECT_EQ(record.turning, 1.25) << c.name;
        EXPECT_TRUE(record.neighbours.empty()) << c.name;
    }
}

TEST(ConvertInputStrokes, KeepsInputOrderAndOwnsItsCopies)
{
    std::vector<Point> first = {{1, 1}, {2, 2}};
    const std::vector<Point> second = {{5, 5}};
    const LayoutInputStroke inputs[] = {InputOver(first), InputOver(second)};
    StrokeRecordArray records;
    ASSERT_TRUE(ConvertInputStrokes(inputs, records));
    ASSERT_EQ(records.size(), 2u);

    // Changing the source after the conversion exposes a record that still reads the caller's
    // memory.
    first[0] = {100, 100};
    EXPECT_EQ(records[0].points, (std::vector<Point>{{1, 1}, {2, 2}}));
    EXPECT_NE(records[0].View().points, first.data());
    EXPECT_EQ(records[1].points, second);
}

TEST(ConvertInputStrokes, NoInputsGiveAnEmptyArrayAndReplaceEarlierRecords)
{
    // Starts with three records, so a conversion that only appended would leave them behind.
    StrokeRecordArray records(3);
    ASSERT_TRUE(ConvertInputStrokes({}, records));
    EXPECT_TRUE(records.empty());
}

TEST(ConvertInputStrokes, AnInputWithoutPointsGivesAnEmptyRecord)
{
    const Point point{1, 2};
    // A null pointer with a positive count, a negative count and a zero count each still get a
    // record, which keeps record indices equal to input indices.
    const LayoutInputStroke inputs[] = {{nullptr, 5, 0.0, 0.0}, {&point, -3, 0.0, 0.0}, {&point, 0, 0.0, 0.0}};
    StrokeRecordArray records;
    ASSERT_TRUE(ConvertInputStrokes(inputs, records));
    ASSERT_EQ(records.size(), 3u);
    for (const StrokeRecord& record : records) {
        EXPECT_EQ(record.Count(), 0);
        EXPECT_EQ(record.sumSqSegments, 0.0);
    }
}

TEST(StrokeRecordView, BorrowsTheRecordsPoints)
{
    StrokeRecord record;
    record.points = {{0, 0}, {3, 4}};
    const StrokeRecordView view = record.View();
    // Equal addresses show that no copy is made, so the view lasts only as long as the record's
    // point storage.
    EXPECT_EQ(view.points, record.points.data());
    EXPECT_EQ(view.count, 2);
    EXPECT_EQ(view.Length(), 5.0);
}

TEST(FreeLayoutStrokes, ReleasesEveryRecordAndAcceptsAnEmptyArray)
{
    StrokeRecordArray none;
    FreeLayoutStrokes(none);
    EXPECT_TRUE(none.empty());

    const std::vector<Point> points = {{1, 1}, {2, 2}};
    const LayoutInputStroke inputs[] = {InputOver(points), InputOver(points)};
    StrokeRecordArray records;
    ASSERT_TRUE(ConvertInputStrokes(inputs, records));
    FreeLayoutStrokes(records);
    EXPECT_TRUE(records.empty());
    // Clearing a vector keeps its capacity, so zero here shows that the array's own storage is
    // given back too.
    EXPECT_EQ(records.capacity(), 0u);
}

}  // namespace
