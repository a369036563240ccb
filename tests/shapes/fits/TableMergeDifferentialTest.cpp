/*
 * Merges the lines of random hand-drawn tables with TableFit and with a reference merge, and
 * requires the same lines from both. Each round feeds the same pieces to two fits, one as line
 * groups and one as points, and sorts both by position. The lines are compared once before
 * merging, so that a difference found afterwards comes from the merge itself. Only rounds whose
 * lines form a grid go on to the merge.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shapes/fits/LineFit.h"
#include "shapes/fits/TableFit.h"
#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceTableMerge.h"

namespace {

using Piece = std::vector<Point>;

// Ruled lines cut into pieces that overlap, touch or leave gaps, some
// doubled at a small offset, with strays; now and then across the whole
// integer range.
std::vector<Piece> RandomTablePieces(std::mt19937_64& engine, bool wide)
{
    const auto between = [&](std::int64_t lo, std::int64_t hi) {
        return static_cast<int>(lo + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(hi - lo + 1)));
    };
    // The largest coordinate is 6 * 100 + 12 + 3 + 1 = 616, and 616 * 3000000 = 1848000000 still
    // fits in an int. Larger tables or offsets need a smaller scale.
    const int scale = wide ? 3000000 : 1;
    std::vector<Piece> pieces;
    const int columns = between(2, 6);
    const int rows = between(2, 6);
    const int width = 100 * columns;
    const int height = 60 * rows;
    // Draws one ruled line as a row of pieces. The offset moves a whole piece sideways, while the
    // jitter of -1 to 1 is drawn for each point.
    const auto rule = [&](bool vertical, int at, int length) {
        int from = between(-10, 10);
        while (from < length) {
            const int to = std::min(length + between(-10, 10), from + between(5, length));
            const int offset = between(-3, 3);
            Piece piece;
            for (int t = from; t <= to; t += between(1, 9)) {
                const int across = at + offset + between(-1, 1);
                piece.push_back(vertical ? Point{across * scale, t * scale} : Point{t * scale, across * scale});
            }
            // Long steps over a short piece can leave a single point, and near the end to can fall
            // below from, which leaves none.
            if (piece.size() >= 2) {
                pieces.push_back(piece);
            }
            // A negative step makes the next piece overlap this one by up to 8, zero makes them
            // touch, and a positive one leaves a gap of up to 12.
            from = to + between(-8, 12);
        }
    };
    // A table of n columns has n + 1 rules. About one in five is drawn a second time, at most 4 +
    // 12 = 16 away from the first, which gives the merge close neighbours to join.
    for (int c = 0; c <= columns; ++c) {
        rule(true, c * 100 + between(-4, 4), height);
        if (between(0, 4) == 0) {
            rule(true, c * 100 + between(-12, 12), height);
        }
    }
    for (int r = 0; r <= rows; ++r) {
        rule(false, r * 60 + between(-4, 4), width);
        if (between(0, 4) == 0) {
            rule(false, r * 60 + between(-12, 12), width);
        }
    }
    for (int s = between(0, 3); s > 0; --s) {
        pieces.push_back({{between(0, width) * scale, between(0, height) * scale},
                          {between(0, width) * scale, between(0, height) * scale}});
    }
    // Shuffled, so that equal positions keep different orders.
    for (std::size_t k = pieces.size(); k > 1; --k) {
        std::swap(pieces[k - 1], pieces[engine() % k]);
    }
    return pieces;
}

void ExpectSameLines(const std::vector<TableLine>& got, const std::vector<TableLine>& expected,
                     const std::string& where)
{
    ASSERT_EQ(got.size(), expected.size()) << where;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].covered, expected[k].covered) << where << ", line " << k;
        EXPECT_TRUE(SameBits(got[k].w, expected[k].w)) << where << ", line " << k;
        EXPECT_TRUE(SameBits(got[k].s1, expected[k].s1)) << where << ", line " << k;
        EXPECT_TRUE(SameBits(got[k].s2, expected[k].s2)) << where << ", line " << k;
    }
}

// The pieces enter as line groups (as the table kind feeds them) in the fit
// under test and as points in the reference.
TEST(TableMergeDifferential, MergesTheSameLinesAsTheFirstForm)
{
    std::mt19937_64 engine(4142);
    int merged = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<Piece> pieces = RandomTablePieces(engine, round % 5 == 4);
        TableFit fit;
        TableFit points;
        for (const Piece& piece : pieces) {
            const PointArray view{piece.data(), static_cast<int>(piece.size())};
            LineFitGroup group;
            group.AddStroke(view);
            // A group can stay without a stroke, and is then not fed. The points are fed
            // regardless, so the comparison below also requires that such a piece adds no line
            // there.
            if (!group.Strokes().empty()) {
                fit.AddPiece(group);
            }
            points.AddPiece(view);
        }
        fit.SortByPosition();
        points.SortByPosition();
        const std::string where = "round " + std::to_string(round);
        ExpectSameLines(fit.Vertical(), points.Vertical(), where);
        ExpectSameLines(fit.Horizontal(), points.Horizontal(), where);
        if (!points.IsGrid()) {
            continue;
        }
        // The reference merges in place, so it works on copies. The lines in points stay unmerged
        // and serve as the count before merging.
        std::vector<TableLine> vertical = points.Vertical();
        std::vector<TableLine> horizontal = points.Horizontal();
        reference::MergeLines(vertical, horizontal);
        fit.MergeLines();
        // Adds the number of lines that merging removed: 14 lines before and 9 after add 5.
        merged += static_cast<int>(points.Vertical().size() + points.Horizontal().size() - vertical.size() -
                                   horizontal.size());
        ExpectSameLines(fit.Vertical(), vertical, where);
        ExpectSameLines(fit.Horizontal(), horizontal, where);
    }
    // Enough merges that the kept gains are used and updated many times over.
    EXPECT_GT(merged, 1000);
}

}  // namespace
