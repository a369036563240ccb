/*
 * Runs the same strokes through code that is given a StrokePieceCache and code that is not, and
 * requires equal results, doubles included. The first test covers whole recognition and group
 * classification, the second the views and fits of single strokes, and the third strokes that are
 * nearly alike. The uncached run is the expected value throughout, so no result is written down by
 * hand. In each test one cache lives through all the rounds, because only repeated questions can
 * bring back a stored answer. The random strokes come from fixed seeds, so a failing round can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shapes/ShapeRecognizerCore.h"
#include "shapes/StrokeGroupClassifier.h"
#include "shapes/fits/CornerSplit.h"
#include "shapes/fits/StrokePieceCache.h"
#include "tests/shapes/BitIdentical.h"

namespace {

using Stroke = std::vector<Point>;

// Straight runs with corners, arcs and scribbles, so that every fit that cuts
// strokes at corners has something to cut.
std::vector<Stroke> StrokePool(std::mt19937_64& engine, int count)
{
    // Both ends are included: between(-1, 1) has a span of 3, engine() % 3 gives 0 to 2, and
    // adding lo gives -1 to 1.
    const auto between = [&engine](int lo, int hi) { return lo + static_cast<int>(engine() % static_cast<std::uint64_t>(hi - lo + 1)); };
    std::vector<Stroke> pool;
    for (int s = 0; s < count; ++s) {
        Stroke stroke;
        Point at{between(0, 800), between(0, 800)};
        const int kind = s % 3;
        const int points = between(1, 60);
        for (int i = 0; i < points; ++i) {
            stroke.push_back(at);
            if (kind == 0) {
                // The first half runs right by 7 a step, the rest down by 6, so the corner is the
                // point with index points / 2. With 10 points that is index 5.
                at = {at.x + (i < points / 2 ? 7 : 0), at.y + (i < points / 2 ? between(-1, 1) : 6)};
            } else if (kind == 1) {
                // The first point is the centre of the ellipse, not a point on it. The second
                // point lies 90 to its right, so these strokes begin with a straight leg and a
                // sharp turn. With 60 points t reaches 8.7, more than a full turn.
                const double t = 0.15 * i;
                at = {stroke.front().x + static_cast<int>(std::lround(90.0 * std::cos(t))),
                      stroke.front().y + static_cast<int>(std::lround(60.0 * std::sin(t)))};
            } else {
                at = {at.x + between(-30, 30), at.y + between(-30, 30)};
            }
        }
        pool.push_back(stroke);
    }
    return pool;
}

void ExpectSameModels(const ShapeRecognizerCore& got, const ShapeRecognizerCore& want, const std::string& where)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next round.
    ASSERT_EQ(got.Ranking(), want.Ranking()) << where;
    for (int i = 0; i < want.ModelCount(); ++i) {
        ShapeParams a;
        ShapeParams b;
        got.Model(i).GetParams(a);
        want.Model(i).GetParams(b);
        EXPECT_TRUE(SameBits(got.Model(i).Score(), want.Model(i).Score())) << where << ", " << want.Model(i).KindName();
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t p = 0; p < a.size(); ++p) {
            EXPECT_TRUE(SameBits(a[p], b[p])) << where << ", " << want.Model(i).KindName() << " parameter " << p;
        }
    }
}

// Groups that overlap as the layout's search makes them (a window of the
// pool, with one stroke left out or added at the end), recognised with one
// shared cache and without: every model's score and parameters agree, also
// once the cache has started afresh.
TEST(StrokePieceCache, RecognitionWithTheCacheGivesTheSameResults)
{
    std::mt19937_64 engine(41);
    const std::vector<Stroke> pool = StrokePool(engine, 60);
    // Declared before the recogniser that is given its address, so that it is destroyed after it.
    StrokePieceCache cache;
    ShapeRecognizerCore cached;
    cached.SetPieceCache(&cache);
    ShapeRecognizerCore plain;
    ShapeKindWeights weights;
    weights.fill(1.0);
    for (int round = 0; round < 400; ++round) {
        // The largest index is 39 + 12 - 1 = 50, inside the pool of 60. Windows drawn from so few
        // starts share many strokes, which is what gives the cache repeated questions.
        const std::size_t first = engine() % 40;
        const std::size_t size = 1 + engine() % 12;
        std::vector<std::size_t> members;
        for (std::size_t m = first; m < first + size; ++m) {
            members.push_back(m);
        }
        // The size check keeps at least one stroke in the group. The stroke added in the other
        // branch comes from the whole pool, so it may repeat one that is already a member.
        if (round % 3 == 1 && members.size() > 1) {
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(engine() % members.size()));
        } else if (round % 3 == 2) {
            members.push_back(engine() % pool.size());
        }
        // Both recognisers are kept from round to round, so each must be cleared before it is fed.
        for (ShapeRecognizerCore* core : {&cached, &plain}) {
            core->Clear();
            for (const std::size_t m : members) {
                for (const Point& p : pool[m]) {
                    core->AddPoint(p.x, p.y);
                }
                core->EndStroke();
            }
            // The count alternates every 2 rounds and the way of forming the group every 3, so
            // each way meets both counts within 6 rounds.
            core->Recognize(round % 2 == 0 ? 12 : 1);
        }
        ExpectSameModels(cached, plain, "round " + std::to_string(round));

        std::vector<PointArray> views;
        for (const std::size_t m : members) {
            views.push_back({pool[m].data(), static_cast<int>(pool[m].size())});
        }
        ShapeGroupResult withCache;
        ShapeGroupResult without;
        int countWith = 0;
        int countWithout = 0;
        // This is the cache the recogniser has just used on the same strokes, so the two callers
        // must be able to share its entries.
        ClassifyStrokeGroup(withCache, views, countWith, weights, &cache);
        ClassifyStrokeGroup(without, views, countWithout, weights);
        EXPECT_TRUE(SameBits(withCache.score, without.score)) << round;
        EXPECT_EQ(withCache.kind, without.kind) << round;
        EXPECT_EQ(countWith, countWithout) << round;
        ASSERT_EQ(withCache.params.size(), without.params.size()) << round;
        for (std::size_t p = 0; p < without.params.size(); ++p) {
            EXPECT_TRUE(SameBits(withCache.params[p], without.params[p])) << round;
        }
    }
}

// The cached pieces are views into the stroke asked about, not into the
// stroke first cut, with the same fits; a cache that has started afresh
// still answers.
TEST(StrokePieceCache, PiecesViewTheStrokeAskedAbout)
{
    std::mt19937_64 engine(7);
    const std::vector<Stroke> pool = StrokePool(engine, 30);
    StrokePieceCache cache;
    std::vector<int> kept;
    std::size_t fed = 0;
    // The limit counts points, not bytes. At 8 bytes for two int coordinates, kMaxBytes / 4 points
    // come to twice kMaxBytes. The loop ends because each stroke has at least one point.
    while (fed < StrokePieceCache::kMaxBytes / 4) {
        for (const Stroke& original : pool) {
            // The copy has equal points in a buffer of its own and is gone after this iteration.
            // An entry that still pointed into an earlier copy would be left dangling.
            const Stroke copy = original;
            const PointArray view{copy.data(), static_cast<int>(copy.size())};
            // Tolerances run from 1.0 to 7.0. A stroke can come back with another tolerance, and
            // must then not get the pieces cut for the earlier one.
            const double tolerance = 1.0 + static_cast<double>(fed % 7);
            LineFitList got;
            LineFitList want;
            AddStrokePieces(got, view, tolerance, kept, &cache);
            AddStrokePieces(want, view, tolerance, kept);
            ASSERT_EQ(got.Size(), want.Size());
            for (int g = 0; g < want.Size(); ++g) {
                const LineFitGroup& a = got.Groups()[static_cast<std::size_t>(g)];
                const LineFitGroup& b = want.Groups()[static_cast<std::size_t>(g)];
                ASSERT_EQ(a.Strokes().size(), 1u);
                // This compares addresses. The uncached pieces point into the copy, so the cached
                // ones must point to the same places in it.
                EXPECT_EQ(a.Strokes().front().points, b.Strokes().front().points);
                EXPECT_EQ(a.Strokes().front().count, b.Strokes().front().count);
                EXPECT_TRUE(SameBits(a.Residual(), b.Residual()));
                EXPECT_TRUE(SameBits(a.Moments().sxy, b.Moments().sxy));
                EXPECT_TRUE(SameBits(a.Moments().w, b.Moments().w));
            }
            fed += copy.size();
        }
    }
}

// Strokes of one length that differ in a single point, wherever it lies: the
// cache tells them apart however many points its key looks at, and each one
// gets its own cut and fits, also when asked again after the others.
TEST(StrokePieceCache, StrokesDifferingInOnePointGetTheirOwnPieces)
{
    constexpr int kCount = 41;
    Stroke straight;
    for (int i = 0; i < kCount; ++i) {
        straight.push_back({10 * i, 0});
    }
    std::vector<Stroke> strokes{straight};
    // Bends the points 1 to 39 one at a time and leaves both ends alone, which with the straight
    // stroke makes 40 strokes. A bend of 60 is far above the tolerance of 5.0 used below.
    for (int bent = 1; bent + 1 < kCount; ++bent) {
        Stroke stroke = straight;
        stroke[static_cast<std::size_t>(bent)].y = 60;
        strokes.push_back(stroke);
    }
    StrokePieceCache cache;
    std::vector<int> kept;
    // The second pass asks for each stroke after all the others have been through the cache.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Stroke& stroke : strokes) {
            const PointArray view{stroke.data(), kCount};
            LineFitList got;
            LineFitList want;
            AddStrokePieces(got, view, 5.0, kept, &cache);
            AddStrokePieces(want, view, 5.0, kept);
            ASSERT_EQ(got.Size(), want.Size());
            for (int g = 0; g < want.Size(); ++g) {
                const LineFitGroup& a = got.Groups()[static_cast<std::size_t>(g)];
                const LineFitGroup& b = want.Groups()[static_cast<std::size_t>(g)];
                EXPECT_EQ(a.Strokes().front().points, b.Strokes().front().points);
                EXPECT_EQ(a.Strokes().front().count, b.Strokes().front().count);
                EXPECT_TRUE(SameBits(a.Moments().sxy, b.Moments().sxy));
            }
            // The uncached call was the last to be handed kept, so this checks the cache's kept
            // points against a fresh cut. Swapping the two calls above would lose that.
            EXPECT_EQ(cache.Kept(view, 5.0), kept);
        }
    }
}

}  // namespace
