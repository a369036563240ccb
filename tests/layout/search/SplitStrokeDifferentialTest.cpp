/*
 * Draws 3000 random score tables and stroke lists and checks that FindSplitStroke on the sparse
 * table returns the same stroke and weakest link as the reference form on the dense one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "layout/search/ShapeGroupMoveChoice.h"
#include "testing/layout/SparseFromDense.h"
#include "testing/layout/SquareMatrix.h"
#include "tests/layout/search/ReferenceSplitStroke.h"

namespace {

// Scores drawn from a few values, so that ties decide the tree, with signed
// zeros, an asymmetric table, strokes listed in any order and, now and then,
// a repeated stroke or a NaN score.
TEST(SplitStrokeDifferential, FindsTheSameStrokeAndLinkAsTheFirstForm)
{
    // The fixed seed makes the run number in a failure message lead back to the same input.
    std::mt19937_64 engine(41);
    const double values[] = {4.0, 3.5, 2.0, 1.0, 0.5, 0.0, -0.0, -2.0, 1.25};
    constexpr std::int32_t kStrokes = 40;
    for (int run = 0; run < 3000; ++run) {
        SquareMatrix<double> scores(kStrokes, 0.0);
        const bool symmetric = run % 5 != 0;
        for (std::int32_t a = 0; a < kStrokes; ++a) {
            for (std::int32_t b = a + 1; b < kStrokes; ++b) {
                scores(a, b) = values[engine() % std::size(values)];
                scores(b, a) = symmetric ? scores(a, b) : values[engine() % std::size(values)];
            }
        }
        std::vector<std::int32_t> strokes;
        // An upper bound from 0 to 24. Strokes are taken with even odds, so the list may end up
        // shorter, and it may be empty.
        const int count = static_cast<int>(engine() % 25);
        for (std::int32_t s = 0; s < kStrokes && static_cast<int>(strokes.size()) < count; ++s) {
            if (engine() % 2 == 0) {
                strokes.push_back(s);
            }
        }
        std::shuffle(strokes.begin(), strokes.end(), engine);
        if (run % 17 == 0 && strokes.size() >= 2) {
            strokes.push_back(strokes[engine() % strokes.size()]);
        }
        if (run % 23 == 0 && strokes.size() >= 2) {
            // Only one direction of the pair becomes NaN, so the result can depend on which way a
            // form reads it.
            scores(strokes[0], strokes[1]) = std::numeric_limits<double>::quiet_NaN();
        }
        const SplitStroke got = FindSplitStroke(strokes, SparseFromDense(scores));
        const SplitStroke want = reference::FindSplitStroke(strokes, scores);
        ASSERT_EQ(got.stroke, want.stroke) << "run " << run;
        // Equality treats 0.0 and -0.0 as the same, so the sign is compared separately.
        ASSERT_EQ(std::signbit(got.weakestLink), std::signbit(want.weakestLink)) << "run " << run;
        // NaN equals nothing, itself included, so this also fails if either form returns one.
        ASSERT_EQ(got.weakestLink, want.weakestLink) << "run " << run;
    }
}

}  // namespace
