/*
 * Checks three geometric helpers for polygon outlines on small hand-worked cases: the squared
 * distance from a point to a segment, an inside test by the signs of the edges, and the bounding
 * box of the corners.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shapes/fits/PolygonOutline.h"

namespace {

TEST(SquaredSegmentDistance, NearestEndOrTheLineBetween)
{
    struct Case {
        const char* name;
        Point2d p;
        Point2d a;
        Point2d b;
        double expected;
    };
    // For the zero-length segment the distance is taken to its single point: 2 * 2 + 3 * 3 = 13.
    // On the slanted line the nearest point is (1, 1).
    const Case cases[] = {
        {"before the start", {-3, 4}, {0, 0}, {10, 0}, 25.0},
        {"beside the start, t = 0", {0, 4}, {0, 0}, {10, 0}, 16.0},
        {"beside the middle", {5, -3}, {0, 0}, {10, 0}, 9.0},
        {"beside the end, t = |B - A|^2", {10, 2}, {0, 0}, {10, 0}, 4.0},
        {"beyond the end", {13, 4}, {0, 0}, {10, 0}, 25.0},
        {"zero-length segment", {3, 4}, {1, 1}, {1, 1}, 13.0},
        {"slanted line", {0, 2}, {0, 0}, {2, 2}, 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SquaredSegmentDistance(c.p, c.a, c.b), c.expected) << c.name;
    }
}

TEST(EdgeSignsAgree, InsideOnlyStrictlyWithinEitherWinding)
{
    const std::vector<Point2d> clockwise{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<Point2d> counterClockwise{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    const std::vector<Point2d> onOneLine{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    struct Case {
        const char* name;
        const std::vector<Point2d>& corners;
        Point2d p;
        bool inside;
    };
    // A point on a side gives that edge a zero sign while others are non-zero, so they disagree.
    // On a flat outline every sign is zero for a point on its line, which counts as agreement even
    // at (10, 10), beyond the corners.
    const Case cases[] = {
        {"inside", clockwise, {1, 2}, true},
        {"inside, other winding", counterClockwise, {1, 2}, true},
        {"on a side", clockwise, {2, 0}, false},
        {"on a corner", clockwise, {0, 0}, false},
        {"outside", clockwise, {5, 2}, false},
        {"flat outline, point on its line", onOneLine, {10, 10}, true},
        {"flat outline, point off its line", onOneLine, {1, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EdgeSignsAgree(c.corners, c.p), c.inside) << c.name;
    }
}

TEST(CornerBoundingBox, SmallestAndLargestOfTheCorners)
{
    const std::vector<Point2d> corners{{3, -1}, {-2, 5}, {7, 2}};
    EXPECT_EQ(CornerBoundingBox(corners), (Box2d{-2, -1, 7, 5}));
}

}  // namespace
