/*
 * Checks the smoothed cubic curve that EliCurveBuilder lays along a list of positions, and the
 * integer points it is flattened to. The comparison test gives the same coordinates to the builder
 * and to ReferencePieces, which sets up the full system for one coordinate, has DenseSolve solve
 * it and turns the result into cubics. x and y go through that path separately. The other tests
 * need no reference: they pin straight input, the limit on points per piece and the input that
 * Flatten refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "ink/formats/EliCurveBuilder.h"

namespace {

// The smoothing system solved independently: the full matrix, Gaussian
// elimination with partial pivoting.
std::vector<double> DenseSolve(std::vector<std::vector<double>> matrix, std::vector<double> rhs)
{
    const std::size_t size = rhs.size();
    for (std::size_t column = 0; column < size; ++column) {
        std::size_t best = column;
        for (std::size_t row = column + 1; row < size; ++row) {
            if (std::fabs(matrix[row][column]) > std::fabs(matrix[best][column])) {
                best = row;
            }
        }
        // The largest remaining entry of the column becomes the pivot, so no factor below exceeds
        // 1 in size. The right side has to move with its row, or the equations would no longer
        // match.
        std::swap(matrix[column], matrix[best]);
        std::swap(rhs[column], rhs[best]);
        for (std::size_t row = column + 1; row < size; ++row) {
            const double factor = matrix[row][column] / matrix[column][column];
            for (std::size_t k = column; k < size; ++k) {
                matrix[row][k] -= factor * matrix[column][k];
            }
            rhs[row] -= factor * rhs[column];
        }
    }
    std::vector<double> solution(size);
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // stops without wrapping.
    for (std::size_t row = size; row-- > 0;) {
        double sum = rhs[row];
        for (std::size_t k = row + 1; k < size; ++k) {
            sum -= matrix[row][k] * solution[k];
        }
        solution[row] = sum / matrix[row][row];
    }
    return solution;
}

// Piece k runs from position k to k + 1 as a + b t + c t^2 + d t^3 with t from 0 to 1. The
// unknowns are the c values of the inner positions; the two outer ones stay 0. v must hold at
// least two values because n - 2 is unsigned.
std::vector<EliCurveBuilder::Cubic> ReferencePieces(const std::vector<double>& v, double smoothing)
{
    const std::size_t n = v.size();
    const std::size_t m = n - 2;
    const double lambda = smoothing * smoothing / 128.0;
    std::vector<std::vector<double>> matrix(m, std::vector<double>(m, 0.0));
    std::vector<double> rhs(m);
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            const std::size_t gap = i > j ? i - j : j - i;
            // With smoothing 16, lambda is 2 and an inner row reads 12, -47, 76, -47, 12. A lambda
            // of 0 would leave 1, 4, 1, the system of a spline through the positions themselves.
            matrix[i][j] = gap == 0 ? 4.0 + 36.0 * lambda : gap == 1 ? 1.0 - 24.0 * lambda : gap == 2 ? 6.0 * lambda : 0.0;
        }
        rhs[i] = 3.0 * (v[i + 2] - 2.0 * v[i + 1] + v[i]);
    }
    const std::vector<double> interior = DenseSolve(matrix, rhs);
    std::vector<double> c(n, 0.0);
    std::copy(interior.begin(), interior.end(), c.begin() + 1);
    std::vector<double> a(n);
    // The smoothed values follow from c. The end values have one neighbour, so they use a first
    // difference where the inner ones use a second difference.
    a[0] = v[0] + 2.0 * lambda * (c[0] - c[1]);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        a[k] = v[k] - 2.0 * lambda * (c[k - 1] - 2.0 * c[k] + c[k + 1]);
    }
    a[n - 1] = v[n - 1] - 2.0 * lambda * (c[n - 2] - c[n - 1]);
    std::vector<EliCurveBuilder::Cubic> pieces;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // b is chosen so that a + b + c + d equals a[k + 1], which makes neighbouring pieces meet
        // at t = 1.
        pieces.push_back({a[k], a[k + 1] - a[k] - (2.0 * c[k] + c[k + 1]) / 3.0, c[k], (c[k + 1] - c[k]) / 3.0});
    }
    return pieces;
}

// Second differences of this input are 0, so smoothing moves nothing and a flat piece adds just
// its end point. Four positions give (100, 50), (110, 54), (120, 58) and (130, 62).
TEST(EliCurveBuilder, EvenlySpacedCollinearPositionsGiveOnePointPerPiece)
{
    for (const int count : {4, 5, 12}) {
        EliCurveBuilder builder;
        builder.SetSmoothing(16.0);
        std::vector<Point> expected;
        for (int k = 0; k < count; ++k) {
            builder.AddPoint(100.0 + 10.0 * k, 50.0 + 4.0 * k);
            expected.push_back(Point{100 + 10 * k, 50 + 4 * k});
        }
        InkStroke stroke;
        ASSERT_TRUE(builder.Flatten(stroke)) << count;
        EXPECT_EQ(stroke.Points(), expected) << count;
    }
}

TEST(EliCurveBuilder, CurvedPositionsMatchADenseSolve)
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k < 30; ++k) {
        // The small steps from k % 3 and k % 4 make the input uneven, so that smoothing has
        // something to move.
        xs.push_back(1000.0 + 400.0 * std::cos(k * 0.4) + (k % 3) * 7.0);
        ys.push_back(1500.0 + 250.0 * std::sin(k * 0.7) - (k % 4) * 5.0);
    }
    for (const double smoothing : {1.0, 16.0, 40.0}) {
        EliCurveBuilder builder;
        builder.SetSmoothing(smoothing);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            builder.AddPoint(xs[k], ys[k]);
        }
        InkStroke stroke;
        ASSERT_TRUE(builder.Flatten(stroke)) << smoothing;
        const auto expectedX = ReferencePieces(xs, smoothing);
        const auto expectedY = ReferencePieces(ys, smoothing);
        // The loop below indexes the builder's pieces, so a wrong count has to end the test here.
        ASSERT_EQ(builder.XPieces().size(), xs.size() - 1);
        for (std::size_t k = 0; k < expectedX.size(); ++k) {
            const EliCurveBuilder::Cubic pieces[2][2] = {{builder.XPieces()[k], expectedX[k]},
                                                        {builder.YPieces()[k], expectedY[k]}};
            for (const auto& [got, want] : pieces) {
                EXPECT_NEAR(got.a, want.a, 1e-9) << smoothing << " piece " << k;
                EXPECT_NEAR(got.b, want.b, 1e-9) << smoothing << " piece " << k;
                EXPECT_NEAR(got.c, want.c, 1e-9) << smoothing << " piece " << k;
                EXPECT_NEAR(got.d, want.d, 1e-9) << smoothing << " piece " << k;
            }
        }
        // The flattened curve starts at the first smoothed value.
        EXPECT_EQ(stroke.Points().front(), (Point{static_cast<int>(expectedX[0].a), static_cast<int>(expectedY[0].a)}));
    }
}

TEST(EliCurveBuilder, NoPieceGivesMoreThan256Points)
{
    EliCurveBuilder builder;
    builder.SetTolerance(1e-9);  // nothing is ever flat enough: every piece splits to the limit
    const int count = 6;
    for (int k = 0; k < count; ++k) {
        builder.AddPoint(100.0 * k, (k % 2 == 0) ? 0.0 : 2000.0);
    }
    InkStroke stroke;
    ASSERT_TRUE(builder.Flatten(stroke));
    // The start point plus five full pieces: 1 + 256 * 5 = 1281.
    EXPECT_EQ(stroke.Points().size(), 1u + 256u * (count - 1));
}

TEST(EliCurveBuilder, RepeatsTooFewPositionsAndUnsolvableSystems)
{
    EliCurveBuilder builder;
    builder.AddPoint(1.0, 2.0);
    builder.AddPoint(1.0000005, 2.0000005);  // the same position
    builder.AddPoint(3.0, 4.0);
    builder.AddPoint(1.0, 2.0);  // not the previous one: kept
    EXPECT_EQ(builder.PositionCount(), 3u);
    InkStroke stroke;
    EXPECT_FALSE(builder.Flatten(stroke));
    EXPECT_TRUE(stroke.Points().empty());

    // A fourth position makes the count sufficient, as the straight-line test shows, which leaves
    // the NaN smoothing as the reason to refuse.
    builder.AddPoint(8.0, 9.0);
    builder.SetSmoothing(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(builder.Flatten(stroke));
    EXPECT_TRUE(stroke.Points().empty());

    builder.Clear();
    EXPECT_EQ(builder.PositionCount(), 0u);
}

}  // namespace
