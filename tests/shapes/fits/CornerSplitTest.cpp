/*
 * Checks how strokes are cut at their corners into straight pieces, and in which order the pieces
 * are listed. PieceEnds reduces the list to the first and last point of each piece, which is
 * enough to compare both the cuts and the order. The last test goes on to merge the pieces, to
 * show that a side split by the pen's starting point becomes one group again.
 */
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "tests/shapes/DrawnPolygons.h"
#include "shapes/fits/CornerSplit.h"

namespace {

// The first and last point of every piece, in list order.
std::vector<std::pair<Point, Point>> PieceEnds(const LineFitList& pieces)
{
    std::vector<std::pair<Point, Point>> ends;
    for (const LineFitGroup& group : pieces.Groups()) {
        for (const PointArray& piece : group.Strokes()) {
            // Indexing the last point requires at least one point in each piece.
            ends.emplace_back(piece[0], piece[piece.count - 1]);
        }
    }
    return ends;
}

const std::vector<Point2d> kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
// Two percent of the square's diagonal: 1000 * sqrt(2) is about 1414.2, which gives a tolerance of
// about 28.3.
constexpr double kTolerance = 0.02 * 1414.2;

TEST(CornerSplit, PiecesRunFromTheLastStrokeAndAlongEachStroke)
{
    const std::list<std::vector<Point>> strokes{
        {{0, 0}, {500, 0}, {1000, 0}, {1000, 500}, {1000, 1000}},  // one corner
        {{0, 1000}, {0, 0}},                                        // two points: one piece
        {{7, 7}},                                                   // a dot: left out
    };
    const LineFitList pieces = SplitAtCorners(strokes, kTolerance);
    // The dot gives no piece, so the two-point stroke is the last one that counts and comes first.
    // The pieces of the first stroke follow in drawing order, both sharing the corner point (1000,
    // 0).
    const std::vector<std::pair<Point, Point>> expected{
        {{0, 1000}, {0, 0}},
        {{0, 0}, {1000, 0}},
        {{1000, 0}, {1000, 1000}},
    };
    EXPECT_EQ(PieceEnds(pieces), expected);
}

TEST(CornerSplit, ClosedSquareFromACornerGivesFourPieces)
{
    const std::list<std::vector<Point>> strokes{drawn::ClosedStroke(kSquare, 20)};
    const LineFitList pieces = SplitAtCorners(strokes, kTolerance);
    const std::vector<std::pair<Point, Point>> expected{
        {{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}, {{1000, 1000}, {0, 1000}}, {{0, 1000}, {0, 0}}};
    EXPECT_EQ(PieceEnds(pieces), expected);
}

TEST(CornerSplit, ClosedSquareFromMidSideMergesItsTwoEndPieces)
{
    // The stroke starts halfway up the left side, so that side is drawn as two halves, one at each
    // end of the stroke. With the three whole sides this makes five pieces.
    const std::vector<Point2d> fromMidSide{{0, 500}, {0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const std::list<std::vector<Point>> strokes{drawn::ClosedStroke(fromMidSide, 20)};
    LineFitList pieces = SplitAtCorners(strokes, kTolerance);
    ASSERT_EQ(pieces.Size(), 5);

    // Going from five groups to four takes exactly one merge, and the two halves of the left side
    // are the pair that lies on one line.
    ASSERT_TRUE(pieces.MergeToCount(4, -1e10));
    int mergedGroups = 0;
    for (const LineFitGroup& group : pieces.Groups()) {
        if (group.Strokes().size() == 2) {
            ++mergedGroups;
            // The order inside the group matters: the half that starts at (0, 500) comes first and
            // the half that returns there second.
            EXPECT_EQ(group.Strokes()[0][0], (Point{0, 500}));  // the stroke's first piece ...
            const PointArray& last = group.Strokes()[1];
            EXPECT_EQ(last[last.count - 1], (Point{0, 500}));  // ... with its last
        }
    }
    EXPECT_EQ(mergedGroups, 1);
}

}  // namespace
