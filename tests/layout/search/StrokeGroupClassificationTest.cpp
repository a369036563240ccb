/*
 * Checks that ClassifyStrokeGroup classifies just the records whose indices the group lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "layout/LayoutStrokes.h"
#include "layout/search/StrokeGroupClassification.h"

namespace {

StrokeRecord Record(std::vector<Point> points)
{
    StrokeRecord record;
    record.points = std::move(points);
    return record;
}

// The group names records of the working array; other records stay out.
TEST(LayoutClassifyStrokeGroup, FeedsTheNamedRecordsInListOrder)
{
    StrokeRecordArray strokes;
    strokes.push_back(Record({{0, 0}, {0, 300}}));
    strokes.push_back(Record({{10, 20}, {60, 20}, {110, 20}}));
    strokes.push_back(Record({{500, 500}, {900, 100}}));
    ShapeKindWeights weights;
    // Gives every kind a negative weight first, so that only the two set below are positive.
    weights.fill(-1.0);
    weights[0] = 1.0;
    weights[1] = 1.5;

    ShapeGroupResult out;
    // Starts at an impossible count, so the 1 expected below must have been written by the call.
    int strokeCount = -1;
    const std::vector<std::int32_t> group = {1};
    ClassifyStrokeGroup(out, group, strokes, strokeCount, weights);
    EXPECT_EQ(out.kind, "line");
    // The ends of record 1, (10, 20) and (110, 20); points from record 0 or 2 would change them.
    EXPECT_EQ(out.params, (ShapeParams{10, 20, 110, 20}));
    EXPECT_EQ(strokeCount, 1);
}

}  // namespace
