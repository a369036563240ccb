/*
 * Checks that MomentColumns computes a whole row of merge gains with the same bits as
 * LineFitGroup::MergeGain gives one pair at a time. The columns are built from a vector of groups,
 * and Gains fills a row for one group over a range of partners. When a group changes or moves
 * afterwards, Set and Move must be called to keep its column in step, which the second test goes
 * through.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "shapes/fits/LineFit.h"
#include "shapes/fits/MomentColumns.h"
#include "tests/shapes/BitIdentical.h"

namespace {

// Every gain of a row, in pairs and one at a time, has MergeGain's bits:
// short runs, collinear and repeated groups, and coordinates across the
// whole integer range, where the covariances lose nearly every bit.
TEST(MomentColumns, GainsHaveTheBitsOfMergeGain)
{
    std::mt19937_64 engine(4143);
    // Kind 2 takes the upper 32 bits as a signed value; the others give -300 to 300. Kind 1
    // additionally holds y at 7, which makes all its strokes collinear.
    const auto coordinate = [&](int kind) {
        if (kind == 2) {
            return static_cast<int>(static_cast<std::int32_t>(engine() >> 32));
        }
        return static_cast<int>(engine() % 601) - 300;
    };
    for (int round = 0; round < 60; ++round) {
        const int kind = round % 3;
        std::vector<std::vector<Point>> strokes;
        const int count = 1 + static_cast<int>(engine() % 40);
        for (int s = 0; s < count; ++s) {
            if (s > 0 && engine() % 5 == 0) {
                strokes.push_back(strokes[engine() % strokes.size()]);
                continue;
            }
            std::vector<Point> points;
            Point at{coordinate(kind), kind == 1 ? 7 : coordinate(kind)};
            for (int i = 2 + static_cast<int>(engine() % 5); i > 0; --i) {
                points.push_back(at);
                at = {at.x + 1 + static_cast<int>(engine() % 9), kind == 1 ? 7 : at.y + coordinate(0) / 30};
            }
            strokes.push_back(points);
        }
        std::vector<LineFitGroup> groups;
        for (const auto& points : strokes) {
            LineFitGroup group;
            group.AddStroke({points.data(), static_cast<int>(points.size())});
            groups.push_back(group);
        }
        // Merged groups as well, as the greedy merge makes them.
        if (groups.size() >= 3) {
            // The second merge takes in a group that already contains groups[1], so single, merged
            // and overlapping groups stand side by side. The columns are built after this, from
            // the final sums.
            groups[0].Merge(groups[1]);
            groups[2].Merge(groups[0]);
        }
        const MomentColumns columns(groups);
        const int n = static_cast<int>(groups.size());
        std::vector<double> row(groups.size());
        for (int i = 0; i < n; ++i) {
            // Starting at 0 and at 1 changes the parity of the range, so a value falls once into a
            // pair and once outside. Ending at i stops just before the group itself; with i = 0
            // and a start of 1 the range would be reversed and is skipped.
            for (const int from : {0, 1}) {
                for (const int to : {n, n - 1, i}) {
                    if (from > to) {
                        continue;
                    }
                    columns.Gains(i, from, to, row.data());
                    for (int x = from; x < to; ++x) {
                        if (x != i) {
                            EXPECT_TRUE(SameBits(row[static_cast<std::size_t>(x)],
                                                 LineFitGroup::MergeGain(groups[i], groups[x])))
                                << "round " << round << ", gain " << i << " with " << x;
                        }
                    }
                }
            }
        }
    }
}

// A moved or replaced group's column follows it.
TEST(MomentColumns, FollowTheGroupsTheMergeMoves)
{
    const std::vector<Point> a{{0, 0}, {10, 0}};
    const std::vector<Point> b{{0, 5}, {3, 9}, {4, 20}};
    const std::vector<Point> c{{50, 50}, {60, 40}};
    std::vector<LineFitGroup> groups(3);
    groups[0].AddStroke({a.data(), 2});
    groups[1].AddStroke({b.data(), 3});
    groups[2].AddStroke({c.data(), 2});
    MomentColumns columns(groups);
    // This repeats one merge step: group 0 absorbs group 1, the last group fills the free slot,
    // and the vector shrinks. Each change to the groups is followed by the matching column update,
    // before any gain is read.
    groups[0].Merge(groups[1]);
    columns.Set(0, groups[0]);
    groups[1] = groups[2];
    columns.Move(2, 1);
    groups.pop_back();
    double gains[2] = {};
    // The range 0 to 2 covers the two remaining groups. gains[1] would pair group 1 with itself,
    // so only gains[0] is compared.
    columns.Gains(1, 0, 2, gains);
    EXPECT_TRUE(SameBits(gains[0], LineFitGroup::MergeGain(groups[1], groups[0])));
}

}  // namespace
