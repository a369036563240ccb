/*
 * Checks the line shape and the two computations beneath it: the fit of a segment to the ink and
 * the raster that measures the ink's thickness. Ink is built as strokes and fed point by point
 * into a recogniser core, from which LineShape::Fit takes its data. Fixed cases pin down ends,
 * errors and scores, while random inks compare the early-stopping fit with the full one and the
 * raster walk with a simple reference. The remaining tests cover geometry, text form, export and
 * drawing without any ink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "ink/text/NumberText.h"
#include "shapes/fits/LineRaster.h"
#include "shapes/kinds/LineShape.h"
#include "shapes/ShapeRecognizerCore.h"
#include "support/RecordingCanvas.h"
#include "testing/ink/RecordingWriter.h"

namespace {

using Stroke = std::vector<Point>;

// A straight stroke with a point at every unit step of its longer side.
Stroke StraightStroke(Point from, Point to)
{
    // Points are interpolated from the two ends with integer division, so they do not drift. (0,
    // 0) to (100, 0) gives 101 points, both ends included. The ends must differ, as steps is the
    // divisor.
    Stroke stroke;
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    for (int i = 0; i <= steps; ++i) {
        stroke.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    return stroke;
}

void Feed(ShapeRecognizerCore& core, const std::vector<Stroke>& strokes)
{
    for (const Stroke& stroke : strokes) {
        for (const Point& p : stroke) {
            core.AddPoint(p.x, p.y);
        }
        // Closing the stroke keeps the next one from being joined to it, which matters for the
        // inks made of separate pieces.
        core.EndStroke();
    }
}

// Gives a core that has no shapes of its own and serves as a store for the ink. The tests using it
// call Fit on their own LineShape.
std::vector<std::unique_ptr<RecognizedShape>> NoModels()
{
    return {};
}

TEST(LineFit, EndsErrorAndScoreOfTheInk)
{
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        double x1, y1, x2, y2;
        double error;
    };
    // Parallel strokes are fitted by the line midway between them, y = 6 or y = 4.5. At length 200
    // the thickness limit falls between 9 and 12: beyond it the error jumps to 1e6, but the ends
    // are still set. The dot repeats one point and has no length, so it moves neither the ends nor
    // the error.
    const Case cases[] = {
        {"one straight stroke", {StraightStroke({0, 0}, {100, 0})}, 0, 0, 100, 0, 0.0},
        {"two collinear pieces", {StraightStroke({0, 0}, {40, 0}), StraightStroke({60, 0}, {100, 0})}, 0, 0, 100, 0,
         4.512},
        {"parallel strokes 12 apart are too thick",
         {StraightStroke({0, 0}, {200, 0}), StraightStroke({0, 12}, {200, 12})}, 0, 6, 200, 6, 1e6},
        {"parallel strokes 9 apart are kept", {StraightStroke({0, 0}, {200, 0}), StraightStroke({0, 9}, {200, 9})}, 0,
         4.5, 200, 4.5, 8 * 20.25 * 725 / 40000},
        {"a far dot is not part of the line fit",
         {StraightStroke({0, 0}, {100, 0}), Stroke{{50, 500}, {50, 500}}}, 0, 0, 100, 0, 0.0},
    };
    for (const Case& c : cases) {
        ShapeRecognizerCore core(NoModels());
        Feed(core, c.strokes);
        LineShape line;
        // The limit of 1e10 is above even the 1e6 of the thick case, so these errors are full ones
        // and not early exits.
        const double error = line.Fit(core, 1e10);
        // The tolerance is absolute up to an error of 1 and relative above it: 0.0005 for a
        // perfect line, 500 for the 1e6 case.
        EXPECT_NEAR(error, c.error, 0.0005 * std::max(1.0, c.error)) << c.name;
        EXPECT_NEAR(line.x1, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(line.y1, c.y1, 1e-9) << c.name;
        EXPECT_NEAR(line.x2, c.x2, 1e-9) << c.name;
        EXPECT_NEAR(line.y2, c.y2, 1e-9) << c.name;
    }
}

// Neither a single point nor a repeated one gives a direction. Fit must then return the rejection
// value without writing to the ends it was given.
TEST(LineFit, OnlyDotsAreRejectedAndLeaveTheEnds)
{
    ShapeRecognizerCore core(NoModels());
    Feed(core, {Stroke{{5, 5}}, Stroke{{7, 8}, {7, 8}}});
    LineShape line;
    line.SetParams({1, 2, 3, 4});
    EXPECT_EQ(line.Fit(core, 1e10), RecognizedShape::kRejected);
    EXPECT_EQ(line.x1, 1);
    EXPECT_EQ(line.y2, 4);
}

TEST(LineFit, ScoresInTheRecogniser)
{
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        double score;
    };
    // The scores agree with 1 / (1 + error) for the errors of the same inks above: 4.512 gives 1 /
    // 5.512 = 0.181, and 2.936 gives 1 / 3.936 = 0.254.
    const Case cases[] = {
        {"straight stroke", {StraightStroke({0, 0}, {100, 0})}, 1.0},
        {"collinear pieces", {StraightStroke({0, 0}, {40, 0}), StraightStroke({60, 0}, {100, 0})}, 0.181},
        {"9 apart", {StraightStroke({0, 0}, {200, 0}), StraightStroke({0, 9}, {200, 9})}, 0.254},
    };
    for (const Case& c : cases) {
        // Unlike the cores above, this one is built with its default models, because the score is
        // read from its own line model after recognition.
        ShapeRecognizerCore core;
        Feed(core, c.strokes);
        core.Recognize(12);
        EXPECT_NEAR(core.Model(core.FindKind("line")).Score(), c.score, 0.0005) << c.name;
    }
}

// Random inks: near-straight runs (some in pieces, some doubled side by side)
// that fit well or miss by a little, scribbles that do not fit, and
// coordinates across the whole integer range.
std::vector<Stroke> RandomLineInk(std::mt19937_64& engine)
{
    const auto between = [&](int lo, int hi) {
        // The span is taken in 64 bits: between -2000000000 and 2000000000 lie more values than an
        // int can count.
        const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(engine() % span));
    };
    std::vector<Stroke> ink;
    // Kind 0 is a scribble, 1 spreads over nearly the whole int range, and 2 and 3 follow a common
    // line with a wobble of 1 or 6.
    const int kind = between(0, 3);
    const int strokes = between(1, 5);
    const Point from{between(-500, 500), between(-500, 500)};
    const Point step{between(-9, 9), between(-9, 9)};
    for (int s = 0; s < strokes; ++s) {
        Stroke stroke;
        const int count = between(1, 40);
        for (int i = 0; i < count; ++i) {
            if (kind == 0) {
                stroke.push_back({between(-1000, 1000), between(-1000, 1000)});
            } else if (kind == 1) {
                stroke.push_back({between(-2000000000, 2000000000), between(-2000000000, 2000000000)});
            } else {
                // The count is drawn anew for each stroke, so strokes may follow on, overlap or
                // leave gaps along the line. Stroke 1 with 10 points covers steps 10 to 19, and
                // stroke 2 with 5 points covers 10 to 14 again.
                const int along = s * count + i;
                const int wobble = kind == 2 ? 1 : 6;
                stroke.push_back({from.x + step.x * along + between(-wobble, wobble),
                                  from.y + step.y * along + between(-wobble, wobble) + (s % 2) * between(0, 12)});
            }
        }
        ink.push_back(stroke);
    }
    return ink;
}

// The fit may stop early only where the full fit's error keeps the line out
// of the ranking; the ends are the same either way.
TEST(LineFit, StopsEarlyOnlyWhereTheFullErrorIsOutOfTheRanking)
{
    std::mt19937_64 engine(4141);
    int stopped = 0;
    for (int n = 0; n < 600; ++n) {
        ShapeRecognizerCore core(NoModels());
        Feed(core, RandomLineInk(engine));
        LineShape full;
        // A limit of 1e300 stands for no limit, which makes this the full result that the early
        // fits are held against.
        const double error = full.Fit(core, 1e300);
        // Ink made of dots alone has no weight and so no fitted ends to measure. Elsewhere the
        // lower bound must not exceed the true error, or a fit relying on it could drop a line
        // that belongs in the ranking.
        if (core.LineFit().Moments().w > 0.0) {
            const Segment2d ends = core.LineFit().EndPoints();
            EXPECT_LE(core.LineFit().SegmentErrorLowerBound(ends.start.x, ends.start.y, ends.end.x, ends.end.y),
                      core.LineFit().SegmentError(ends.start.x, ends.start.y, ends.end.x, ends.end.y))
                << "ink " << n;
        }
        // The error itself and the next double below it test the exact edge. A limit equal to the
        // error must still give the full error, while one step lower the fit may stop.
        for (const double maxError : {0.0, 0.01, 0.5, 1.0, 3.0, 20.0, error, std::nextafter(error, 0.0), 2e6}) {
            LineShape early;
            const double got = early.Fit(core, maxError);
            // Written as a negated equality so that a NaN also counts as a difference and then
            // fails the comparisons below.
            if (!(got == error)) {
                ++stopped;
                EXPECT_GT(got, maxError) << "ink " << n;
                EXPECT_GT(error, maxError) << "ink " << n;
            }
            // Checked after early exits as well, so the ends have to be stored before the fit may
            // stop.
            EXPECT_EQ(early.x1, full.x1) << "ink " << n;
            EXPECT_EQ(early.y1, full.y1) << "ink " << n;
            EXPECT_EQ(early.x2, full.x2) << "ink " << n;
            EXPECT_EQ(early.y2, full.y2) << "ink " << n;
        }
    }
    // Most scribbles stop early, so the checks above do see the early exit.
    EXPECT_GT(stopped, 100);
}

// The thickness walk as plain unit-step Bresenham, to check the run-wise walk against.
void ReferenceWalk(LineRaster& raster, int a0, int c0, int a1, int c1)
{
    const int sa = a0 < a1 ? 1 : -1;
    const int sc = c0 < c1 ? 1 : -1;
    const int da = std::abs(a1 - a0);
    const int dc = std::abs(c1 - c0);
    // The walk steps along the longer axis, and e collects the shorter one, starting at half for
    // rounding. From (0, 0) to (4, 2) it records (0, 0), (1, 1), (2, 1), (3, 2) and finally (4,
    // 2).
    if (da < dc) {
        int e = dc / 2;
        while (c0 != c1) {
            raster.Record(a0, c0);
            e += da;
            if (e >= dc) {
                a0 += sa;
                e -= dc;
            }
            c0 += sc;
        }
    } else {
        int e = da / 2;
        while (a0 != a1) {
            raster.Record(a0, c0);
            e += dc;
            a0 += sa;
            if (e >= da) {
                c0 += sc;
                e -= da;
            }
        }
    }
    // Both loops stop before the end point, so it is recorded here. When the two points coincide
    // no loop runs and this is the single record.
    raster.Record(a1, c1);
}

TEST(RasterizeAcross, MatchesUnitStepBresenham)
{
    std::mt19937 random(7);
    // The raster's line runs from x = 0 to x = 100, so these positions stay between its ends while
    // the offsets reach 60 to either side.
    std::uniform_int_distribution<int> coordinate(0, 100);
    std::uniform_int_distribution<int> offset(-60, 60);
    for (int trial = 0; trial < 500; ++trial) {
        Stroke stroke;
        for (int i = 0; i < 6; ++i) {
            stroke.push_back({coordinate(random), offset(random)});
        }
        LineRaster walked(0, 0, 100, 0);
        PointArray{stroke.data(), static_cast<int>(stroke.size())}.RasterizeAcross(walked);
        LineRaster reference(0, 0, 100, 0);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            // The reference gets its positions from the raster's own Along and Across, so a
            // mismatch points to the walk and not to the projection.
            ReferenceWalk(reference, reference.Along(stroke[i - 1]), reference.Across(stroke[i - 1]),
                          reference.Along(stroke[i]), reference.Across(stroke[i]));
        }
        ASSERT_EQ(walked.lo, reference.lo) << trial;
        ASSERT_EQ(walked.hi, reference.hi) << trial;
    }
}

TEST(RasterizeAcross, FarInkStaysInTheBinsAndEndsQuickly)
{
    // Points past the ends and billions of units across, as a damaged file may give.
    const Stroke stroke{{-50, 0}, {50, 2000000000}, {150, -2000000000}, {60, 0}};
    // The middle segment drops four billion units across, more than a 32-bit int holds. Walking it
    // by unit steps would take as many rounds, so the walk has to handle long runs at once.
    LineRaster raster(0, 0, 100, 0);
    PointArray{stroke.data(), static_cast<int>(stroke.size())}.RasterizeAcross(raster);
    EXPECT_EQ(raster.hi[0], 0);
    EXPECT_GT(raster.Spread(), 1000000000LL);
}

TEST(LineGeometry, ValidityBoxAndDistance)
{
    EXPECT_TRUE(LineShape{}.IsValid());
    LineShape point;
    // A line whose ends coincide has no direction and is invalid.
    point.SetParams({3, 4, 3, 4});
    EXPECT_FALSE(point.IsValid());

    LineShape slanted;
    // x falls from start to end here, so the box has to sort the ends instead of taking the first
    // as left.
    slanted.SetParams({10, 20, 5, 30});
    const Box2d box = slanted.BoundingBox();
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 20);
    EXPECT_EQ(box.right, 10);
    EXPECT_EQ(box.bottom, 30);
    EXPECT_EQ(slanted.Center(), Point2d(7.5, 25));

    LineShape flat;
    flat.SetParams({0, 0, 100, 0});
    struct Case {
        Point2d point;
        double squaredDistance;
    };
    // Distance is to the segment, not to the endless line: (-10, 0) lies on the line's extension
    // but is 10 from the nearer end, hence 100.
    for (const Case& c : {Case{{50, 10}, 100}, Case{{-10, 0}, 100}, Case{{110, 0}, 100}, Case{{0, 0}, 0}}) {
        EXPECT_DOUBLE_EQ(flat.SquaredDistance(c.point), c.squaredDistance) << c.point.x << "," << c.point.y;
    }
}

TEST(LineOutput, TextFormExportAndDrawing)
{
    LineShape line;
    line.SetParams({10, 20, 110.5, 20});
    line.Translate({1, 2});
    // The 7 placed in the list beforehand must survive, as GetParams appends its four values and
    // does not clear the list.
    ShapeParams params{7};
    line.GetParams(params);
    EXPECT_EQ(params, (ShapeParams{7, 11, 22, 111.5, 22}));

    std::ostringstream out;
    line.Write(out);
    // The 0 after the keyword is the score of a line that was never fitted. The four coordinates
    // follow it.
    EXPECT_EQ(out.str(), "line 0 11 22 111.5 22");

    std::istringstream in("line 0.72 1 2 3 4");
    ImbueClassic(in);
    // The keyword is taken off the stream first, because Read begins at the score.
    std::string keyword;
    in >> keyword;
    LineShape read;
    read.Read(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(read.Score(), 0.72);
    EXPECT_EQ(read.x2, 3);

    std::istringstream bad("0.5 1 2 x 4");
    ImbueClassic(bad);
    read.Read(bad);
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(read.x1, 1);  // unchanged

    RecordingWriter writer;
    line.Export(writer);
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"WriteLine(11, 22, 111.5, 22)"}));
    RecordingCanvas canvas;
    line.Draw(canvas);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"DrawLine(11, 22, 111.5, 22)"}));
    EXPECT_EQ(line.StrokeCount(), 1);
    EXPECT_EQ(line.Clone()->KindName(), "line");
}

}  // namespace
