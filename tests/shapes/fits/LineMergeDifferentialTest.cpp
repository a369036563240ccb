/*
 * Runs the greedy merging of line groups against a reference implementation on generated strokes
 * and demands the same groups, sums and stroke order. Each stroke is fed both to a LineFitList and
 * to a separate LineFitGroup in a vector. Both sides then merge with the same target and bound,
 * and their groups are compared position by position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "shapes/fits/LineFit.h"
#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceLineMerge.h"

namespace {

// Short wobbly runs, some along shared lines so that merges tie or gain
// nothing, some spread over the whole integer range; more pieces than the
// gain table takes run the path without it.
TEST(LineMergeDifferential, MergesTheSameGroupsAsTheFirstForm)
{
    // The strokes use raw engine output with a modulo, not a library distribution, whose results
    // may differ between standard libraries.
    std::mt19937_64 engine(41);
    struct Case {
        int pieces;
        int target;
        double bound;
    };
    const Case cases[] = {{2, 0, -1e10}, {3, 3, -1e10}, {5, 3, -1e10}, {9, 4, -1e10}, {40, 3, -1e10},
                          {40, 2, -50.0}, {40, 1, 0.0},  {200, 3, -1e10}, {1100, 3, -1e10}};
    for (const Case& c : cases) {
        const int rounds = c.pieces > 500 ? 1 : 12;
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::vector<Point>> strokes;
            // Rounds 3, 7 and 11 are wide. The largest case runs round 0 alone and so stays in the
            // narrow range.
            const bool wide = round % 4 == 3;
            for (int s = 0; s < c.pieces; ++s) {
                std::vector<Point> points;
                // Gives values from -range to range: for 3, a remainder of 0 to 6 minus 3. The
                // cast to int comes before the subtraction, which would otherwise wrap in unsigned
                // arithmetic.
                const auto coordinate = [&](int range) {
                    return static_cast<int>(engine() % static_cast<std::uint64_t>(2 * range + 1)) - range;
                };
                Point at = wide ? Point{static_cast<std::int32_t>(engine() >> 32), static_cast<std::int32_t>(engine() >> 32)}
                                : Point{coordinate(300), s % 3 == 0 ? 0 : coordinate(300)};
                const int count = 2 + static_cast<int>(engine() % 6);
                for (int i = 0; i < count; ++i) {
                    points.push_back(at);
                    // The x step is 2 to 8. Every third stroke keeps its y, so in narrow rounds
                    // those strokes all lie on y = 0.
                    at = {at.x + 5 + coordinate(3), at.y + (s % 3 == 0 ? 0 : coordinate(6))};
                }
                strokes.push_back(points);
            }
            LineFitList list;
            std::vector<LineFitGroup> expected;
            for (const auto& stroke : strokes) {
                const PointArray view{stroke.data(), static_cast<int>(stroke.size())};
                list.AddStroke(view);
                LineFitGroup group;
                group.AddStroke(view);
                expected.push_back(group);
            }
            list.MergeGroups(c.target, c.bound);
            reference::MergeGroups(expected, c.target, c.bound);

            ASSERT_EQ(list.Size(), static_cast<int>(expected.size())) << c.pieces << " pieces, round " << round;
            for (std::size_t g = 0; g < expected.size(); ++g) {
                const LineFitGroup& got = list.Groups()[g];
                const PointMoments& a = got.Moments();
                const PointMoments& b = expected[g].Moments();
                for (const auto& [x, y] : {std::pair{a.w, b.w}, std::pair{a.sx, b.sx}, std::pair{a.sy, b.sy},
                                           std::pair{a.sxx, b.sxx}, std::pair{a.syy, b.syy},
                                           std::pair{a.sxy, b.sxy}}) {
                    EXPECT_TRUE(SameBits(x, y)) << c.pieces << " pieces, round " << round << ", group " << g;
                }
                ASSERT_EQ(got.Strokes().size(), expected[g].Strokes().size());
                for (std::size_t s = 0; s < got.Strokes().size(); ++s) {
                    // Both sides hold views of the same strokes, so this also checks that merging
                    // joins the stroke lists in the same order.
                    EXPECT_EQ(got.Strokes()[s].points, expected[g].Strokes()[s].points);
                }
            }
        }
    }
}

}  // namespace
