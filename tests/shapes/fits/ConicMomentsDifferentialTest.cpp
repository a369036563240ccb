/*
 * Compares the conic moment sums with a reference form, bit for bit, on random segments. Both
 * sides get the same input, and ExpectSameMoments then compares the sums they built up. Apart from
 * the plain and weighted single-segment calls, two quicker routes are covered: integrating
 * segments in pairs and adding a whole list at once. Each of those must give the same bits as
 * handling one segment at a time. The generators have fixed seeds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/shapes/BitIdentical.h"
#include "tests/shapes/fits/ReferenceConicMoments.h"
#include "shapes/fits/ConicMoments.h"

namespace {

// Walks a table of member pointers over the fifteen sums; a new sum in ConicMoments has to be
// added there or it goes unchecked. Plain == would not do, since it treats 0.0 and -0.0 as equal
// and a NaN as different from itself. A failed assertion leaves only this helper, so the calling
// test carries on with its next run.
void ExpectSameMoments(const ConicMoments& actual, const ConicMoments& expected, int run)
{
    const double ConicMoments::*fields[] = {&ConicMoments::w,    &ConicMoments::x,    &ConicMoments::y,
                                            &ConicMoments::xx,   &ConicMoments::xy,   &ConicMoments::yy,
                                            &ConicMoments::xxx,  &ConicMoments::xxy,  &ConicMoments::xyy,
                                            &ConicMoments::yyy,  &ConicMoments::x4,   &ConicMoments::x3y,
                                            &ConicMoments::x2y2, &ConicMoments::xy3,  &ConicMoments::y4};
    for (const auto field : fields) {
        ASSERT_TRUE(SameBits(actual.*field, expected.*field))
            << "run " << run << ": " << actual.*field << " vs " << expected.*field;
    }
}

// Coordinates as the fits see them (small offsets from a mean), as wide as
// integer pen points allow, and beyond, where the fourth powers overflow.
double RandomCoordinate(std::mt19937_64& engine)
{
    const std::uint64_t bits = engine();
    // The shift keeps the upper 53 bits, the precision of a double, and the divisor is 2 to the
    // power 53. The result lies from -0.5 up to, but not including, 0.5.
    const double unit = static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5;
    // The low two bits pick the range and are not part of unit, which the shift took from higher
    // bits.
    switch (bits % 4) {
    case 0:
        return unit * 2000.0;
    case 1:
        // Takes bits 16 to 47 as a signed number, covering the whole 32-bit integer range.
        return static_cast<double>(static_cast<std::int32_t>(bits >> 16));
    case 2:
        // Values reach about 5e79 in size. The fourth power of that is about 6e318, beyond the
        // largest double of about 1.8e308.
        return unit * 1e80;
    default:
        // Gives half-integers from -29.5 to 30.5. The remainder is made signed before 30 is
        // subtracted, because an unsigned subtraction would wrap round for remainders below 30.
        return static_cast<double>(static_cast<std::int64_t>(bits % 61) - 30) + 0.5;
    }
}

TEST(ConicMomentsDifferential, SegmentSumsMatchTheFirstFormBitForBit)
{
    std::mt19937_64 engine(42);
    for (int run = 0; run < 4000; ++run) {
        ConicMoments actual;
        ConicMoments expected;
        const int segments = 1 + static_cast<int>(engine() % 12);
        for (int i = 0; i < segments; ++i) {
            // Separate statements fix the order in which the coordinates are drawn; as arguments
            // of a single call their order would be unspecified.
            const double x1 = RandomCoordinate(engine);
            const double y1 = RandomCoordinate(engine);
            const double x2 = RandomCoordinate(engine);
            const double y2 = RandomCoordinate(engine);
            // About one weight in eight is exactly 1; the others come from the coordinate ranges
            // and may be negative or huge.
            const double weight = engine() % 8 == 0 ? 1.0 : RandomCoordinate(engine);
            actual.AddWeightedSegment(x1, y1, x2, y2, weight);
            reference::AddWeightedSegment(expected, x1, y1, x2, y2, weight);
        }
        ExpectSameMoments(actual, expected, run);
    }
}

TEST(ConicMomentsDifferential, UnweightedSegmentsMatchTheFirstForm)
{
    std::mt19937_64 engine(7);
    for (int run = 0; run < 2000; ++run) {
        ConicMoments actual;
        ConicMoments expected;
        const double x1 = RandomCoordinate(engine);
        const double y1 = RandomCoordinate(engine);
        const double x2 = RandomCoordinate(engine);
        const double y2 = RandomCoordinate(engine);
        actual.AddSegment(x1, y1, x2, y2);
        // The reference gets an explicit weight of 1. Multiplying by 1 is exact, so the unweighted
        // call has no rounding difference to excuse.
        reference::AddWeightedSegment(expected, x1, y1, x2, y2, 1.0);
        ExpectSameMoments(actual, expected, run);
    }
}

// Two segments integrated side by side give each one's integrals alone, also
// for signed zeros, overflowing powers, infinities and NaNs in either lane.
TEST(ConicMomentsDifferential, SegmentsIntegratedInPairsMatchOneByOne)
{
    std::mt19937_64 engine(99);
    const double specials[] = {0.0, -0.0, 1e300, -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    const auto coordinate = [&] {
        // About one coordinate in ten is a special value, so ordinary and special lanes often meet
        // in the same pair.
        return engine() % 10 == 0 ? specials[engine() % 5] : RandomCoordinate(engine);
    };
    for (int run = 0; run < 4000; ++run) {
        ConicMoments::SegmentEnds ends[2];
        for (ConicMoments::SegmentEnds& e : ends) {
            // Braced initialisers are evaluated from left to right, so the four draws keep a fixed
            // order here too.
            e = {coordinate(), coordinate(), coordinate(), coordinate()};
        }
        ConicMoments::Segment pair[2];
        ConicMoments::IntegrateTwo(ends[0], ends[1], pair[0], pair[1]);
        for (int k = 0; k < 2; ++k) {
            // Integrating the same ends alone shows whether a NaN or an overflow in one lane has
            // spilled into the other.
            const ConicMoments::Segment alone = ConicMoments::Integrate(ends[k].x1, ends[k].y1, ends[k].x2, ends[k].y2);
            ASSERT_TRUE(SameBits(pair[k].length, alone.length)) << "run " << run;
            for (std::size_t i = 0; i < alone.integrals.size(); ++i) {
                ASSERT_TRUE(SameBits(pair[k].integrals[i], alone.integrals[i]))
                    << "run " << run << " lane " << k << " integral " << i;
            }
        }
    }
}

// Sums over a list in one call, weighted and not, from sums already started:
// the same bits as one segment at a time.
TEST(ConicMomentsDifferential, SegmentListsSumAsOneByOne)
{
    std::mt19937_64 engine(5);
    for (int run = 0; run < 2000; ++run) {
        std::vector<ConicMoments::Segment> segments;
        std::vector<double> weights;
        // From 0 to 8 segments, so empty lists and odd counts occur as well. An empty list must
        // leave the started sums as they were.
        const int count = static_cast<int>(engine() % 9);
        for (int i = 0; i < count; ++i) {
            segments.push_back(ConicMoments::Integrate(RandomCoordinate(engine), RandomCoordinate(engine),
                                                       RandomCoordinate(engine), RandomCoordinate(engine)));
            // About one weight in sixteen is negative zero, whose sign can pass into the products
            // and would be lost by code that skips zero weights.
            weights.push_back(engine() % 16 == 0 ? -0.0 : RandomCoordinate(engine));
        }
        ConicMoments start;
        // Floating-point addition depends on its order. Starting from sums that are already filled
        // would expose a list call that first adds up the list and then adds that total to the
        // sums.
        start.AddSegment(RandomCoordinate(engine), RandomCoordinate(engine), RandomCoordinate(engine),
                         RandomCoordinate(engine));
        ConicMoments plain = start;
        ConicMoments plainExpected = start;
        ConicMoments weighted = start;
        ConicMoments weightedExpected = start;
        plain.AddWeightedSegments(segments);
        weighted.AddWeightedSegments(segments, weights);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // The list call without weights has to equal a weight of 1 for each segment.
            plainExpected.AddWeightedSegment(segments[i], 1.0);
            weightedExpected.AddWeightedSegment(segments[i], weights[i]);
        }
        ExpectSameMoments(plain, plainExpected, run);
        ExpectSameMoments(weighted, weightedExpected, run);
    }
}

}  // namespace
