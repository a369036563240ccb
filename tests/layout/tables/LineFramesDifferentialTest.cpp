/*
 * Checks the fast line-frame code against the slow reference on random ink, at two levels: the
 * line fit of a small group of pieces, and the whole way from pieces through horizontal and
 * vertical lines and frames to table candidates. RandomPieces makes the ink and WeightSets the
 * parameters; both forms get the same input, and fitted ends must agree to the bit. Each test
 * seeds its own generator with a fixed number, and a round depends on all draws before it, so a
 * failing round is reached again by running its test from the start.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "ReferenceLineFrames.h"
#include "layout/tables/LineFrames.h"
#include "layout/tables/TableCandidates.h"
#include "layout/tables/TableDetection.h"

namespace {

using Strokes = std::vector<std::int32_t>;

// Rules as a hand draws them: mostly horizontal or vertical runs that waver
// a little, some continuing the last one across a small gap, some lying on
// top of it or just beside it, a few slanted strokes, zigzags and dots, and
// some repeated exactly.
StrokeRecordArray RandomPieces(std::mt19937& random, int count, Point offset = {0, 0})
{
    std::uniform_int_distribution<int> position(0, 900);
    std::uniform_int_distribution<int> length(20, 400);
    std::uniform_int_distribution<int> waver(-3, 3);
    std::uniform_int_distribution<int> kind(0, 11);
    std::uniform_int_distribution<int> gap(-15, 45);
    StrokeRecordArray pieces;
    for (int k = 0; k < count; ++k) {
        StrokeRecord piece;
        // Kinds 0 to 6 are plain runs, 7 is a slant, 8 a zigzag, 9 a dot, 10 and 11 are copies.
        // Odd kinds run along y, which matters only in the last branch.
        const int choice = kind(random);
        const bool vertical = choice % 2 == 1;
        // With nothing to copy yet, 10 and 11 fall through to the last branch and start a fresh
        // run.
        if (choice >= 10 && !pieces.empty()) {
            piece.points = pieces.back().points;  // repeated
        } else if (choice == 9) {
            piece.points = {{position(random), position(random)}};  // a dot
        } else if (choice == 8) {
            const int x = position(random);
            const int y = position(random);
            piece.points = {{x, y}, {x + 40, y + 60}, {x + 80, y}, {x + 120, y + 60}};
        } else if (choice == 7) {
            const int x = position(random);
            const int y = position(random);
            piece.points = {{x, y}, {x + length(random), y + length(random) / 3}};
        } else {
            int x = position(random);
            int y = position(random);
            // Kinds 4 to 6 start near the last piece's end unless that piece is a dot. The gap of
            // -15 to 45 gives overlaps and openings on both sides of the 20-unit limit for ends
            // that meet.
            if (choice >= 4 && !pieces.empty() && pieces.back().points.size() >= 2) {
                // Continues the last piece along its axis, or lies beside it.
                const Point end = pieces.back().points.back();
                x = end.x + (vertical ? waver(random) * 5 : gap(random));
                y = end.y + (vertical ? gap(random) : waver(random) * 5);
            }
            const int run = length(random);
            // The added 1 keeps the divisor below from being zero: a run of 45 has one step and
            // two points, a run of 400 seven steps and eight points. Multiplying before dividing
            // puts the last point at exactly the full run.
            const int steps = 1 + run / 60;
            for (int s = 0; s <= steps; ++s) {
                const int along = run * s / steps;
                piece.points.push_back(vertical ? Point{x + waver(random), y + along}
                                                : Point{x + along, y + waver(random)});
            }
        }
        pieces.push_back(std::move(piece));
    }
    // The shift comes last because continued and repeated pieces are built from earlier, unshifted
    // points; each piece is thus moved exactly once.
    for (StrokeRecord& piece : pieces) {
        for (Point& point : piece.points) {
            point = {point.x + offset.x, point.y + offset.y};
        }
    }
    return pieces;
}

// The order matters: the frames test takes the set at index 1 as the one with the line weight at
// 1.
std::vector<LayoutParams> WeightSets()
{
    std::vector<LayoutParams> sets;
    sets.push_back(TableLineParams());
    LayoutParams lineAtOne = TableLineParams();
    lineAtOne.weights[1] = 1.0;
    sets.push_back(lineAtOne);
    LayoutParams noDrawing = TableLineParams();
    noDrawing.weights[0] = -1.0;
    sets.push_back(noDrawing);
    LayoutParams noLine = TableLineParams();
    noLine.weights[1] = 0.0;
    sets.push_back(noLine);
    LayoutParams withArc = TableLineParams();
    withArc.weights[3] = 1.0;  // another kind on: the general path
    sets.push_back(withArc);
    // Starts from default parameters, not the table ones, and lets all kinds compete at equal
    // weight.
    LayoutParams everyKind;
    everyKind.weights.fill(1.0);
    sets.push_back(everyKind);
    return sets;
}

void ExpectSameEnds(const std::optional<LineEnds>& fast, const std::optional<LineEnds>& slow, int round)
{
    // Past this check both are set or both are empty, so looking at fast alone is enough before
    // slow is read. A failure leaves only this helper; the calling test goes on.
    ASSERT_EQ(fast.has_value(), slow.has_value()) << "round " << round;
    if (!fast) {
        return;
    }
    // Comparing bits makes 0.0 and -0.0 differ, which a comparison of doubles would let pass, and
    // lets NaNs with the same bits agree.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast->x1), std::bit_cast<std::uint64_t>(slow->x1)) << "round " << round;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast->y1), std::bit_cast<std::uint64_t>(slow->y1)) << "round " << round;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast->x2), std::bit_cast<std::uint64_t>(slow->x2)) << "round " << round;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast->y2), std::bit_cast<std::uint64_t>(slow->y2)) << "round " << round;
}

void ExpectSameFrames(const LineFrameList& fast, const LineFrameList& slow, int round)
{
    // Must stop here on a difference, since the loop steps through slow without testing for its
    // end.
    ASSERT_EQ(fast.size(), slow.size()) << "round " << round;
    auto s = slow.begin();
    for (const LineFrame& frame : fast) {
        EXPECT_EQ(frame.pieces, s->pieces) << "round " << round;
        EXPECT_EQ(frame.box, s->box) << "round " << round;
        ++s;
    }
}

TEST(LineFramesDifferential, TheTwoKindClassificationAnswersAsTheFullClassifier)
{
    std::mt19937 random(4101);
    std::uniform_int_distribution<int> groupSize(1, 4);
    const std::vector<LayoutParams> weightSets = WeightSets();
    for (int round = 0; round < 300; ++round) {
        StrokeRecordArray pieces = RandomPieces(random, 6);
        pieces.push_back(StrokeRecord{});  // no points at all
        std::uniform_int_distribution<int> pick(0, static_cast<int>(pieces.size()) - 1);
        Strokes group;
        // Numbers are drawn with replacement, so a group may name a piece twice or include the
        // empty piece at index 6.
        for (int k = groupSize(random); k > 0; --k) {
            group.push_back(pick(random));
        }
        for (const LayoutParams& params : weightSets) {
            ExpectSameEnds(ClassifyPiecesAsLine(group, pieces, params),
                           reference_frames::ClassifyAsLine(group, pieces, params), round);
        }
    }
}

TEST(LineFramesDifferential, FramesAndCandidatesAreThoseOfTheFullClassification)
{
    std::mt19937 random(4102);
    std::uniform_int_distribution<int> pieceCount(0, 40);
    const LayoutParams lineAtOne = WeightSets()[1];
    int multiPieceGroups = 0;
    for (int round = 0; round < 80; ++round) {
        // Far from the origin the rounding of the moments grows, and beyond
        // some point the far-apart test must give way to the fits.
        const Point offsets[] = {{0, 0}, {30000, -70000}, {1 << 20, 1 << 20}, {-(1 << 30), 1 << 30}};
        // The four offsets take turns, 20 rounds each, and a count of 0 exercises empty input.
        const StrokeRecordArray pieces = RandomPieces(random, pieceCount(random), offsets[round % 4]);
        for (const LayoutParams& params : {TableLineParams(), lineAtOne}) {
            PieceList horizontal;
            PieceList vertical;
            ClassifyLineStrokes(pieces, params, horizontal, vertical);
            PieceList expectedHorizontal;
            PieceList expectedVertical;
            reference_frames::ClassifyLineStrokes(pieces, params, expectedHorizontal, expectedVertical);
            // Stops the test on a difference, as the frames built below from these lists would
            // then differ for that reason alone.
            ASSERT_EQ(horizontal, expectedHorizontal) << "round " << round;
            ASSERT_EQ(vertical, expectedVertical) << "round " << round;

            for (const bool alongX : {true, false}) {
                // Both builders empty the list they are given, so each works on its own copy and
                // the classified lists survive for the second half of the round.
                PieceList lines = alongX ? horizontal : vertical;
                PieceList expectedLines = lines;
                LineFrameList frames;
                LineFrameList expectedFrames;
                if (alongX) {
                    BuildHorizontalFrames(pieces, params, lines, frames);
                } else {
                    BuildVerticalFrames(pieces, params, lines, frames);
                }
                reference_frames::BuildFrames(alongX, pieces, params, expectedLines, expectedFrames);
                EXPECT_TRUE(lines.empty());
                ExpectSameFrames(frames, expectedFrames, round);
            }

            // The candidates through the fits one detection shares.
            PieceLineFits fits(pieces, params);
            PieceList sharedHorizontal;
            PieceList sharedVertical;
            ClassifyLineStrokes(fits, sharedHorizontal, sharedVertical);
            InkGroupSet candidates;
            BuildTableCandidates(fits, sharedHorizontal, sharedVertical, candidates);
            InkGroupSet expected;
            reference_frames::BuildTableCandidates(pieces, params, expectedHorizontal, expectedVertical, expected);
            ASSERT_EQ(candidates.groups.size(), expected.groups.size()) << "round " << round;
            auto other = expected.groups.begin();
            for (const InkGroup& group : candidates.groups) {
                EXPECT_EQ(group.strokes, other->strokes) << "round " << round;
                // Counts groups of two or more pieces over both parameter sets, for the check at
                // the end that the random ink really produced joined groups and not just single
                // pieces.
                multiPieceGroups += group.strokes.size() > 1 ? 1 : 0;
                ++other;
            }
        }
    }
    // The inks chain pieces into frames and gather rows and columns.
    EXPECT_GT(multiPieceGroups, 100);
}

}  // namespace
