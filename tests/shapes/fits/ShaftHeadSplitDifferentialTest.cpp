/*
 * Compares the library's shaft and head split with the reference form on generated arrows and on
 * hand-made ties. InkMaker turns one seed into a repeatable series of inks, which are loaded into
 * a recognizer core stroke by stroke. Both splits read the same core, so their results can be
 * compared down to the stroke addresses. Groups are checked only when the split succeeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "shapes/ShapeRecognizerCore.h"
#include "shapes/fits/ShaftHeadSplit.h"
#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceShaftHeadSplit.h"

namespace {

using Stroke = std::vector<Point>;

// All randomness comes from one engine, so adding, removing or reordering a draw changes each ink
// that follows.
class InkMaker {
public:
    explicit InkMaker(std::uint64_t seed) : engine_(seed) {}

    // Both bounds are included. The drawn offset is cast to int, so hi - lo must itself fit in an
    // int; the widest use here, 1000000000 either side of zero, spans 2000000000 and does.
    int Between(int lo, int hi)
    {
        return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1));
    }

    // Gives steps + 1 points, and steps must be at least 1 because it is a divisor. Jitter moves
    // the two ends as well, so strokes meant to meet at a tip may miss each other slightly.
    Stroke Straight(Point2d from, Point2d to, int steps, int jitter)
    {
        Stroke stroke;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            stroke.push_back({static_cast<int>(std::lround(from.x + (to.x - from.x) * t)) + Between(-jitter, jitter),
                              static_cast<int>(std::lround(from.y + (to.y - from.y) * t)) + Between(-jitter, jitter)});
        }
        return stroke;
    }

    // An arrow in any direction and size, its head open or closed, drawn as
    // separate strokes or in one, with extra strokes, dots and scribbles.
    std::vector<Stroke> Next()
    {
        std::vector<Stroke> ink;
        const double angle = Between(0, 359) * 3.141592653589793 / 180.0;
        const double length = Between(30, 1500);
        const Point2d tail{static_cast<double>(Between(-3000, 3000)), static_cast<double>(Between(-3000, 3000))};
        const Point2d dir{std::cos(angle), std::sin(angle)};
        const Point2d tip{tail.x + dir.x * length, tail.y + dir.y * length};
        // The head is 5 to 35 percent of the arrow's length, and its sides open by 0.2 to 1.2
        // radians from the shaft.
        const double headLength = length * (0.05 + 0.3 * Between(0, 100) / 100.0);
        const double spread = 0.2 + Between(0, 100) / 100.0;
        // Adding pi turns back towards the tail, and side chooses which way to open. With angle 0,
        // tip {1000, 0}, head length 100 and spread 0.5, side 1 gives about {912, -48} and side -1
        // gives {912, 48}.
        const auto barb = [&](double side) {
            const double a = angle + 3.141592653589793 + side * spread;
            return Point2d{tip.x + std::cos(a) * headLength, tip.y + std::sin(a) * headLength};
        };
        const int jitter = Between(0, 6);
        const Point2d b1 = barb(1.0);
        const Point2d b2 = barb(-1.0);
        switch (Between(0, 3)) {
        case 0:
            // Entries of a braced list are evaluated from left to right, so the draws inside it
            // happen in a fixed order.
            ink = {Straight(tail, tip, Between(2, 60), jitter), Straight(tip, b1, Between(1, 12), jitter),
                   Straight(tip, b2, Between(1, 12), jitter)};
            break;
        case 1:
            ink = {Straight(tail, tip, Between(2, 60), jitter), Straight(tip, b1, Between(1, 12), jitter),
                   Straight(b1, b2, Between(1, 12), jitter), Straight(b2, tip, Between(1, 12), jitter)};
            break;
        case 2: {
            Stroke one = Straight(tail, tip, Between(2, 60), jitter);
            // One pen path runs from tail to tip, out to the first barb, back to the tip and out
            // to the second.
            for (const Point2d& to : {b1, tip, b2}) {
                const Stroke side = Straight({static_cast<double>(one.back().x), static_cast<double>(one.back().y)},
                                             to, Between(1, 12), jitter);
                // Each side starts from the last point actually drawn, jitter included. Its first
                // point is dropped because it would only repeat that spot; at least one step
                // guarantees a second point.
                one.insert(one.end(), side.begin() + 1, side.end());
            }
            ink = {one};
            break;
        }
        default:
            // Strokes along and across one line, as in a stack of rules.
            for (int s = Between(1, 8); s > 0; --s) {
                const double offset = Between(-200, 200);
                ink.push_back(Straight({tail.x - dir.y * offset, tail.y + dir.x * offset},
                                       {tip.x - dir.y * offset, tip.y + dir.x * offset}, Between(1, 40), jitter));
            }
            break;
        }
        // About one ink in four gets one to four scribbles. One scribble in six spreads over huge
        // coordinates, and since the tip lies within a few thousand units of zero, the sums still
        // fit in an int.
        for (int extra = Between(0, 3) == 0 ? Between(1, 4) : 0; extra > 0; --extra) {
            Stroke scribble;
            const int range = Between(0, 5) == 0 ? 2000000000 : 600;
            for (int i = Between(1, 30); i > 0; --i) {
                scribble.push_back({static_cast<int>(tip.x) + Between(-range / 2, range / 2),
                                    static_cast<int>(tip.y) + Between(-range / 2, range / 2)});
            }
            // The position may equal the size, so a scribble can land before, between or after the
            // arrow's strokes.
            ink.insert(ink.begin() + Between(0, static_cast<int>(ink.size())), scribble);
        }
        if (Between(0, 5) == 0) {
            const Point dot{static_cast<int>(tail.x) + Between(-20, 20), static_cast<int>(tail.y) + Between(-20, 20)};
            // The same point repeated one to three times makes a stroke without length, placed
            // anywhere in the order.
            ink.insert(ink.begin() + Between(0, static_cast<int>(ink.size())), Stroke(Between(1, 3), dot));
        }
        if (Between(0, 7) == 0) {
            ink.push_back(Stroke{{static_cast<int>(tip.x), static_cast<int>(tip.y)}, {static_cast<int>(tip.x) + 3, static_cast<int>(tip.y)}});
        }
        return ink;
    }

private:
    std::mt19937_64 engine_;
};

void ExpectSameMoments(const PointMoments& a, const PointMoments& b, const std::string& where)
{
    for (const auto& [x, y] : {std::pair{a.w, b.w}, {a.sx, b.sx}, {a.sy, b.sy}, {a.sxx, b.sxx}, {a.syy, b.syy},
                                {a.sxy, b.sxy}}) {
        EXPECT_TRUE(SameBits(x, y)) << where;
    }
}

// Strokes must match by address and count, not merely by coordinates, so both groups have to come
// from the same core. A size mismatch leaves this helper before the indexing below, but ASSERT
// does not end the calling test.
void ExpectSameGroup(const LineFitGroup& a, const LineFitGroup& b, const std::string& where)
{
    ASSERT_EQ(a.Strokes().size(), b.Strokes().size()) << where;
    for (std::size_t i = 0; i < a.Strokes().size(); ++i) {
        EXPECT_EQ(a.Strokes()[i].points, b.Strokes()[i].points) << where << " stroke " << i;
        EXPECT_EQ(a.Strokes()[i].count, b.Strokes()[i].count) << where << " stroke " << i;
    }
    ExpectSameMoments(a.Moments(), b.Moments(), where);
    EXPECT_TRUE(SameBits(a.Residual(), b.Residual())) << where;
}

// The split that stops at the first failing piece against the one that cuts
// every stroke first: the same answer and, on success, the same shaft and
// head, views and sums bit for bit.
TEST(ShaftHeadSplitDifferential, GivesTheSplitOfTheFirstForm)
{
    InkMaker maker(41);
    ShapeRecognizerCore core;
    int splits = 0;
    int failures = 0;
    for (int run = 0; run < 3000; ++run) {
        // The core is reused, so the previous ink has to be cleared before new points arrive.
        core.Clear();
        for (const Stroke& stroke : maker.Next()) {
            for (const Point& p : stroke) {
                core.AddPoint(p.x, p.y);
            }
            core.EndStroke();
        }
        LineFitGroup shaft;
        LineFitList head;
        LineFitGroup wantShaft;
        LineFitList wantHead;
        const bool split = SplitShaftAndHead(core, shaft, head);
        ASSERT_EQ(split, reference::SplitShaftAndHead(core, wantShaft, wantHead)) << "run " << run;
        // On failure only the answer is compared: how much has been put in shaft and head by then
        // depends on how far each form got.
        if (!split) {
            ++failures;
            continue;
        }
        ++splits;
        const std::string where = "run " + std::to_string(run);
        ExpectSameGroup(shaft, wantShaft, where + " shaft");
        ASSERT_EQ(head.Size(), wantHead.Size()) << where;
        for (int i = 0; i < head.Size(); ++i) {
            ExpectSameGroup(head.Groups()[i], wantHead.Groups()[i], where + " head piece " + std::to_string(i));
        }
    }
    // Both answers are common, so both paths are compared.
    EXPECT_GT(splits, 300);
    EXPECT_GT(failures, 300);
}

// Points that reach the ink's extreme across the axis at exactly the same
// offset, in different pieces: the first one keeps the extreme, and the piece
// holding it joins the head instead of failing the split. Ticks above and
// below the shaft keep the axis level, so the offsets tie exactly; each
// stroke order puts a different point first.
TEST(ShaftHeadSplitDifferential, TiesAtTheExtremeAcrossTheAxis)
{
    const Stroke shaft{{0, 0}, {250, 0}, {500, 0}, {750, 0}, {1000, 0}};
    const Stroke upperBarb{{1000, 0}, {950, 30}, {900, 60}};
    const Stroke lowerBarb{{1000, 0}, {950, -30}, {900, -60}};
    const Stroke upperTick{{100, 0}, {100, 30}, {100, 60}};
    const Stroke lowerTick{{100, 0}, {100, -30}, {100, -60}};
    // Upper points {100, 60} and {900, 60} tie for one extreme, and their mirror images tie for
    // the other. Ink 0 draws both ticks before the barbs, ink 1 draws both after, and inks 2 and 3
    // put one tick on each side. A tick drawn after its barb holds no extreme, and as it stands
    // square to the axis near the tail, the angle limit applies to it.
    const std::vector<std::vector<Stroke>> inks = {
        {upperTick, lowerTick, shaft, upperBarb, lowerBarb},
        {shaft, upperBarb, lowerBarb, upperTick, lowerTick},
        {upperTick, shaft, upperBarb, lowerBarb, lowerTick},
        {lowerTick, shaft, lowerBarb, upperBarb, upperTick},
    };
    ShapeRecognizerCore core;
    for (std::size_t n = 0; n < inks.size(); ++n) {
        core.Clear();
        for (const Stroke& stroke : inks[n]) {
            for (const Point& p : stroke) {
                core.AddPoint(p.x, p.y);
            }
            core.EndStroke();
        }
        LineFitGroup shaftGroup;
        LineFitList head;
        LineFitGroup wantShaft;
        LineFitList wantHead;
        const bool split = SplitShaftAndHead(core, shaftGroup, head);
        ASSERT_EQ(split, reference::SplitShaftAndHead(core, wantShaft, wantHead)) << "ink " << n;
        if (split) {
            ExpectSameGroup(shaftGroup, wantShaft, "ink " + std::to_string(n));
            ASSERT_EQ(head.Size(), wantHead.Size()) << "ink " << n;
        }
    }
}

}  // namespace
