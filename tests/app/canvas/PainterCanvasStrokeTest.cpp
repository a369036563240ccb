/*
 * Each test draws a few shapes through a PainterCanvas and checks single pixels, or counts of
 * inked ones, against positions worked out by hand. PaintPicture supplies a white image and ends
 * the painter before returning it, so the probes read a finished picture. Smoothing and high
 * quality are off unless a test needs them, which keeps edges hard and lets counts be compared
 * with pen widths to within a pixel or so. The last test keeps its own painter instead, because it
 * reads render hints and the transform rather than pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "canvas/CanvasPictures.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(PainterCanvasStroke, ArcStartAndSweepAreParameterAnglesOfTheRotatedEllipse)
{
    // Centre (100, 50), radii 40 and 20, turned a quarter: from (100, 90) to (80, 50).
    const QImage image = PaintPicture(200, 120, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(3.0f, 3.0f);
        // The arguments are centre, radii, turn, start and sweep. Parameter 0 is (40, 0) before
        // the turn and (0, 40) after it, so the arc starts at (100, 90). Parameter pi/2 is (0,
        // 20), turned to (-20, 0), so it ends at (80, 50).
        canvas.DrawArc(100.0f, 50.0f, 40.0f, 20.0f, kPi / 2.0f, 0.0f, kPi / 2.0f);
    });
    EXPECT_TRUE(Inked(image, 100, 90));
    EXPECT_TRUE(Inked(image, 80, 50));
    // The parameter pi/4 between them: (100, 50) + R(pi/2) (40 cos, 20 sin).
    EXPECT_TRUE(Inked(image, 86, 78));
    // Neither the other quarters nor the unturned ellipse.
    EXPECT_FALSE(Inked(image, 100, 10));
    EXPECT_FALSE(Inked(image, 120, 50));
    // An unturned ellipse would start here at (140, 50) and end at (100, 70), the next probe.
    EXPECT_FALSE(Inked(image, 140, 50));
    EXPECT_FALSE(Inked(image, 100, 70));
}

TEST(PainterCanvasStroke, EllipseTurnsAboutItsCentre)
{
    const QImage image = PaintPicture(300, 200, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(3.0f, 3.0f);
        // The quarter turn puts the radius of 60 upright, so the outline spans y 40 to 160 and x
        // 130 to 170.
        canvas.DrawEllipse(150.0f, 100.0f, 60.0f, 20.0f, kPi / 2.0f);
    });
    EXPECT_TRUE(Inked(image, 150, 40));
    EXPECT_TRUE(Inked(image, 150, 160));
    EXPECT_TRUE(Inked(image, 130, 100));
    // Without the turn the long axis would end here, at 150 + 60. The centre is probed as well,
    // since an outline leaves it empty.
    EXPECT_FALSE(Inked(image, 210, 100));
    EXPECT_FALSE(Inked(image, 150, 100));
}

TEST(PainterCanvasStroke, SetOriginReplacesTheShiftAndKeepsTheViewsMapping)
{
    const QImage image = PaintPicture(
        120, 60, false, false,
        [](PainterCanvas& canvas) {
            // One page unit is two device pixels under the scale of 2, so the line around y = 20
            // covers rows 19 and 20.
            canvas.SetPenSize(1.0f, 1.0f);
            canvas.SetOrigin(10.0f, 0.0f);
            canvas.SetOrigin(0.0f, 10.0f);
            canvas.DrawLine(0.0f, 0.0f, 20.0f, 0.0f);
        },
        [](QPainter& painter) { painter.scale(2.0, 2.0); });
    // Page (0, 10)-(20, 10) is device (0, 20)-(40, 20).
    EXPECT_TRUE(Inked(image, 5, 20));
    // A line of 20 unscaled pixels would end before x = 35, so this also shows that lengths are
    // still scaled.
    EXPECT_TRUE(Inked(image, 35, 20));
    // Added shifts would give the origin (10, 10) and a device line from x = 20 to 60, which would
    // ink this pixel.
    EXPECT_FALSE(Inked(image, 50, 20));  // shifts added up
    EXPECT_FALSE(Inked(image, 5, 10));   // mapping lost
}

TEST(PainterCanvasStroke, AnEllipticNibIsItsHeightAcrossLevelLinesAndItsWidthAcrossPlumbOnes)
{
    const QImage level = PaintPicture(300, 200, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(20.0f, 5.0f);
        canvas.DrawLine(50.0f, 100.0f, 250.0f, 100.0f);
    });
    // The column is counted at the middle of the line, far from both caps, so only the nib's
    // thickness is measured.
    EXPECT_NEAR(InkedInColumn(level, 150, 0, 199), 5, 1);
    const QImage plumb = PaintPicture(300, 200, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(20.0f, 5.0f);
        canvas.DrawLine(150.0f, 20.0f, 150.0f, 180.0f);
    });
    EXPECT_NEAR(InkedInRow(plumb, 100, 0, 299), 20, 1);
}

TEST(PainterCanvasStroke, AWidthThatIsNoLengthDrawsTheThinnestLine)
{
    // Zero, negative, not a number and infinite: each must still leave a visible line.
    for (const float width : {0.0f, -3.0f, std::nanf(""), INFINITY}) {
        const QImage image = PaintPicture(100, 40, false, false, [width](PainterCanvas& canvas) {
            canvas.SetPenSize(width, 4.0f);
            canvas.DrawLine(10.0f, 20.0f, 90.0f, 20.0f);
        });
        // The lower bound catches a line that vanished. The upper bound catches the valid height
        // of 4 being used, which is what a level line would show with a usable width.
        EXPECT_GE(InkedInColumn(image, 50, 0, 39), 1) << width;
        EXPECT_LE(InkedInColumn(image, 50, 0, 39), 2) << width;
    }
}

TEST(PainterCanvasStroke, DashPatternsAreInPenWidths)
{
    // Width 4: dashes 20 on, 12 off; long dashes 72 on, 24 off; either off is solid.
    const struct {
        const char* name;
        std::function<void(PainterCanvas&)> dash;
        // Unpainted pixels expected along the 200 pixel line. A dashed period is 20 + 12 = 32, so
        // six periods end at 192 and the last 8 pixels start a new dash: six gaps. A long period
        // is 72 + 24 = 96, so two periods also end at 192: two gaps. Caps that lengthened every
        // dash by 2 pixels at both ends would shrink a gap of 12 to 8 and fail the test.
        int gapPixels;
    } cases[] = {
        {"solid", [](PainterCanvas&) {}, 0},
        {"dashed", [](PainterCanvas& c) { c.SetDashed(true); }, 6 * 12},
        {"long dashed", [](PainterCanvas& c) { c.SetLongDashed(true); }, 2 * 24},
        {"dashed off after long", [](PainterCanvas& c) { c.SetLongDashed(true); c.SetDashed(false); }, 0},
    };
    for (const auto& c : cases) {
        const QImage image = PaintPicture(220, 20, false, false, [&c](PainterCanvas& canvas) {
            canvas.SetPenSize(4.0f, 4.0f);
            c.dash(canvas);
            canvas.DrawLine(0.0f, 10.0f, 200.0f, 10.0f);
        });
        EXPECT_NEAR(200 - InkedInRow(image, 10, 0, 199), c.gapPixels, 4) << c.name;
    }
}

TEST(PainterCanvasStroke, CapsAreRoundOrSquareAndOtherValuesChangeNothing)
{
    // The caps are set in order on one canvas: 1 is square, 0 is round and 2 is ignored. So {1, 2}
    // stays square, while {2} keeps the round cap a new canvas starts with.
    const struct {
        std::vector<int> caps;
        bool square;
    } cases[] = {{{}, false}, {{1}, true}, {{1, 2}, true}, {{1, 0}, false}, {{2}, false}};
    for (const auto& c : cases) {
        const QImage image = PaintPicture(100, 60, false, false, [&c](PainterCanvas& canvas) {
            canvas.SetPenSize(20.0f, 20.0f);
            for (const int cap : c.caps) {
                canvas.SetPenCap(cap);
            }
            // The pen's radius is 10, so a square cap reaches x = 70 and y = 40 and covers the
            // probe at (68, 38). That probe is 8 right of and 8 below the line's end, about 11.3
            // away, and so outside a round cap.
            canvas.DrawLine(30.0f, 30.0f, 60.0f, 30.0f);
        });
        // Beyond the end, near the corner of a square cap.
        EXPECT_EQ(Inked(image, 68, 38), c.square) << c.caps.size();
        // Both kinds of cap cover this pixel; a line cut flat at x = 60 would not.
        EXPECT_TRUE(Inked(image, 65, 30));
    }
}

TEST(PainterCanvasStroke, ADoubleLineIsTwoBandsAtThePensEdges)
{
    const QImage image = PaintPicture(200, 60, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(20.0f, 20.0f);
        canvas.SetDoubleLine(true);
        canvas.DrawLine(20.0f, 30.0f, 180.0f, 30.0f);
    });
    // The pen covers y 20 to 40 around the line, so rows 21 and 38 lie in the outer bands and rows
    // 25 and 30 in the gap.
    EXPECT_TRUE(Inked(image, 100, 21));
    EXPECT_TRUE(Inked(image, 100, 38));
    EXPECT_FALSE(Inked(image, 100, 30));
    EXPECT_FALSE(Inked(image, 100, 25));
    // The two bands together take about 8 of the pen's 20 rows.
    EXPECT_NEAR(InkedInColumn(image, 100, 0, 59), 8, 2);
}

TEST(PainterCanvasStroke, OutlinesAreNeverFilledAndFillRectangleIs)
{
    const QImage image = PaintPicture(300, 100, false, false, [](PainterCanvas& canvas) {
        // An opaque fill colour, so that an outline filled by mistake would show as ink at the
        // inner probes.
        canvas.SetFillColor(0xFF00FF00u);
        canvas.SetPenSize(2.0f, 2.0f);
        canvas.DrawRectangle(10.0f, 10.0f, 90.0f, 90.0f);
        canvas.DrawCircle(150.0f, 50.0f, 40.0f);
        canvas.DrawRoundedRectangle(200.0f, 10.0f, 290.0f, 90.0f, 30.0f);
        // The triangle lies inside the rectangle, so the probe at (50, 60) is inside both and
        // checks the two outlines at once.
        const PointF triangle[] = {{20.0f, 80.0f}, {80.0f, 80.0f}, {50.0f, 20.0f}};
        canvas.DrawPolygon(triangle, 3);
        // Placed between the rectangle's right edge at 90 and the circle's left edge at 110, so no
        // pen stroke touches the pixel whose colour is compared.
        canvas.FillRectangle(95.0f, 5.0f, 99.0f, 9.0f);
    });
    EXPECT_TRUE(Inked(image, 10, 50));
    EXPECT_FALSE(Inked(image, 50, 60));
    EXPECT_FALSE(Inked(image, 150, 50));
    EXPECT_TRUE(Inked(image, 245, 10));
    EXPECT_FALSE(Inked(image, 245, 50));
    // The rounded corner leaves the box's corner empty.
    EXPECT_FALSE(Inked(image, 201, 11));
    EXPECT_EQ(image.pixel(97, 7), qRgb(0, 255, 0));
}

TEST(PainterCanvasStroke, PointIsADotOfThePensSize)
{
    const QImage image = PaintPicture(60, 60, false, false, [](PainterCanvas& canvas) {
        canvas.SetPenSize(20.0f, 20.0f);
        canvas.DrawPoint(30.0f, 30.0f);
    });
    // Row and column both pass through the dot's centre, so each count is its full diameter.
    EXPECT_NEAR(InkedInRow(image, 30, 0, 59), 20, 1);
    EXPECT_NEAR(InkedInColumn(image, 30, 0, 59), 20, 1);
}

TEST(PainterCanvasStroke, TheSegmentFormsArePiecesOfThePolyline)
{
    const Point points[] = {{20, 150}, {80, 30}, {160, 170}, {260, 40}};
    for (const bool smooth : {true, false}) {
        const QImage whole = PaintPicture(300, 200, smooth, false, [&points](PainterCanvas& canvas) {
            canvas.SetPenSize(3.0f, 3.0f);
            canvas.DrawPolyline(points, 4);
        });
        const QImage pieces = PaintPicture(300, 200, smooth, false, [&points](PainterCanvas& canvas) {
            canvas.SetPenSize(3.0f, 3.0f);
            // As a stroke grows point by point: each new point draws the piece before it.
            canvas.DrawSecondLastSegment(points, 3);
            // With four points this is the middle piece, (80, 30) to (160, 170). The call before
            // drew the first piece and DrawLastSegment adds the third, so the three calls cover
            // the polyline once.
            canvas.DrawSecondLastSegment(points, 4);
            canvas.DrawLastSegment(points, 4);
        });
        int differing = 0;
        int inked = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                // Counts pixels inked in just one of the pictures, whichever it is, so missing and
                // surplus ink both show.
                differing += Inked(whole, x, y) != Inked(pieces, x, y) ? 1 : 0;
                inked += Inked(whole, x, y) ? 1 : 0;
            }
        }
        // Without this floor two blank pictures could not be told from a match. The limit below, 2
        // percent of the ink, leaves room for small differences where separately drawn pieces
        // meet.
        EXPECT_GT(inked, 500) << smooth;
        EXPECT_LT(differing, inked / 50) << smooth;
    }
}

TEST(PainterCanvasStroke, TooFewPointsDrawNothing)
{
    const Point points[] = {{20, 20}, {80, 30}};
    const QImage image = PaintPicture(100, 50, true, false, [&points](PainterCanvas& canvas) {
        canvas.SetPenSize(3.0f, 3.0f);
        canvas.DrawPolyline(points, 1);
        canvas.DrawLastSegment(points, 1);
        // Two points have a last segment but none before it, so this form needs at least three.
        // The counts passed here decide, not the array, which holds two usable points.
        canvas.DrawSecondLastSegment(points, 2);
        const PointF one[] = {{5.0f, 5.0f}};
        canvas.DrawLines(one, 1);
    });
    EXPECT_TRUE(InkBox(image).isEmpty());
}

TEST(PainterCanvasStroke, HighQualityOnlyWhenTheCanvasWasMadeForIt)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    {
        // The canvas lives in its own block so that it is destroyed before the painter is used
        // again; the final checks read what it hands back.
        PainterCanvas canvas(painter, true, false);
        // The constructor's false is a ceiling: a later request cannot switch antialiasing on.
        canvas.SetHighQuality(true);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    }
    {
        PainterCanvas canvas(painter, true, true);
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
        // A canvas made for high quality starts with it on and can still be turned down.
        canvas.SetHighQuality(false);
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    }
    // The painter is handed back as it was given.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(painter.transform().isIdentity());
}

} // namespace
