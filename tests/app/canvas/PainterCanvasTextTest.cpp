/*
 * These tests measure text with the canvas, draw it at the same place and compare the reported box
 * with the ink found in the picture. Other tests look at colours, at the background box or at the
 * counters the canvas keeps about its cached font. Exact glyph shapes are never compared, because
 * they depend on the fonts installed; the checks use bounds, edges and tolerances instead. Where a
 * test compares box and ink, measuring and drawing must share one canvas setup, since size and
 * alignment move both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/CanvasPictures.h"

namespace {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The point is the one DrawText takes, so which part of the box lies on it depends on the canvas's
// current alignment.
Box Measure(PainterCanvas& canvas, const std::u16string& text, float x, float y)
{
    Box box;
    canvas.MeasureText(text, x, y, &box.left, &box.top, &box.right, &box.bottom);
    return box;
}

// The margin matters because antialiased red on white gives mixes such as (255, 128, 128), in
// which blue never exceeds red.
bool IsBlueish(QRgb pixel)
{
    return qBlue(pixel) > qRed(pixel) + 30;
}

TEST(PainterCanvasText, TextIsDrawnInTheFillColourWhateverThePen)
{
    const QImage image = PaintPicture(300, 120, false, true, [](PainterCanvas& canvas) {
        // Pen and fill get opposite colours, so a glyph painted with the pen would leave blue
        // pixels.
        canvas.SetPenColor(0xFF0000FFu);
        canvas.SetFillColor(0xFFFF0000u);
        canvas.SetFontSize(60.0f);
        canvas.DrawText(std::u16string(u"Hg 한글"), 10.0f, 10.0f);
    });
    int red = 0;
    int blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Counts nearly pure red only, which is the inside of a stroke. A half covered edge
            // pixel such as (255, 128, 128) counts neither as red nor as blue.
            red += qRed(pixel) > 200 && qGreen(pixel) < 60 ? 1 : 0;
            blue += IsBlueish(pixel) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(blue, 0);
}

TEST(PainterCanvasText, LatinHangulAndHanAllLeaveInk)
{
    for (const std::u16string text : {u"Ag", u"한글", u"漢字", u"ひら"}) {
        const QImage image = PaintPicture(200, 100, false, false, [&text](PainterCanvas& canvas) {
            canvas.SetFontSize(60.0f);
            canvas.DrawText(text, 10.0f, 10.0f);
        });
        const QRect ink = InkBox(image);
        // A script that drew nothing would give an empty box of width 0. Two characters at size 60
        // are expected to spread well past these limits.
        EXPECT_GT(ink.width(), 40) << QString::fromStdU16String(text).toStdString();
        EXPECT_GT(ink.height(), 25) << QString::fromStdU16String(text).toStdString();
    }
}

TEST(PainterCanvasText, TheMeasuredBoxHoldsTheDrawnTextAndTheFontsCell)
{
    const std::u16string text = u"Hg한";
    Box box;
    const QImage image = PaintPicture(300, 150, false, true, [&](PainterCanvas& canvas) {
        canvas.SetFontSize(50.0f);
        box = Measure(canvas, text, 40.0f, 30.0f);
        canvas.DrawText(text, 40.0f, 30.0f);
    });
    const QRect ink = InkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    // Ink is counted in whole pixels while the box has fractions, so each side gets one pixel of
    // slack.
    EXPECT_GE(ink.left(), box.left - 1);
    EXPECT_GE(ink.top(), box.top - 1);
    EXPECT_LE(ink.right(), box.right + 1);
    EXPECT_LE(ink.bottom(), box.bottom + 1);
    // The height asked for is the whole line cell.
    EXPECT_NEAR(box.bottom - box.top, 50.0f, 1.5f);
    // With the alignments a new canvas starts with, the given point is the box's top left corner.
    EXPECT_NEAR(box.left, 40.0f, 0.01f);
    EXPECT_NEAR(box.top, 30.0f, 0.01f);
}

TEST(PainterCanvasText, AlignmentsPlaceTheBoxAroundThePoint)
{
    const struct {
        int horizontal, vertical;
        float expectLeftOrRight;  // which edge lies on x: -1 left, 0 centre, 1 right
        // The same for y: -1 top, 0 middle, 1 bottom. The row {2, 0, 1, -1} thus expects the right
        // edge on x = 200 and the top edge on y = 150.
        float expectTopOrBottom;
    } cases[] = {{0, 0, -1, -1}, {1, 0, 0, -1}, {2, 0, 1, -1}, {0, 1, -1, 0}, {0, 2, -1, 1}, {2, 2, 1, 1}, {1, 1, 0, 0}};
    for (const auto& c : cases) {
        Box box;
        const QImage image = PaintPicture(400, 300, false, false, [&](PainterCanvas& canvas) {
            canvas.SetTextAlign(c.horizontal);
            canvas.SetTextLineAlign(c.vertical);
            canvas.SetTextAlign(7);  // out of range: kept
            box = Measure(canvas, u"Wide text", 200.0f, 150.0f);
            canvas.DrawText(std::u16string(u"Wide text"), 200.0f, 150.0f);
        });
        // Picks the edge or the middle that should lie on the point, so one comparison serves all
        // the alignments.
        const float x = c.expectLeftOrRight < 0 ? box.left : c.expectLeftOrRight > 0 ? box.right : (box.left + box.right) / 2;
        const float y = c.expectTopOrBottom < 0 ? box.top : c.expectTopOrBottom > 0 ? box.bottom : (box.top + box.bottom) / 2;
        EXPECT_NEAR(x, 200.0f, 1.0f) << c.horizontal << "," << c.vertical;
        EXPECT_NEAR(y, 150.0f, 1.0f) << c.horizontal << "," << c.vertical;
        const QRect ink = InkBox(image);
        // The box alone could be right while the text is drawn elsewhere, so the ink must lie
        // inside it too.
        EXPECT_GE(ink.left(), box.left - 1);
        EXPECT_LE(ink.right(), box.right + 1);
        EXPECT_GE(ink.top(), box.top - 1);
        EXPECT_LE(ink.bottom(), box.bottom + 1);
    }
}

TEST(PainterCanvasText, ABackgroundBoxUnlessTheColourIsTheNoneValue)
{
    // Source composition makes even a fully transparent box visible.
    const auto paint = [](std::uint32_t background, Box& box) {
        // Grey rather than PaintPicture's white, so that a white, a transparent and an absent box
        // can be told apart.
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(qRgb(128, 128, 128));
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        {
            PainterCanvas canvas(painter, false, false);
            canvas.SetTextBackground(background);
            box = Measure(canvas, u"ab", 20.0f, 20.0f);
            canvas.DrawText(std::u16string(u"ab"), 20.0f, 20.0f);
        }
        painter.end();
        return image;
    };
    Box box;
    // Source composition replaces pixels instead of blending them, so the box leaves alpha 0 where
    // normal blending would have kept the grey.
    const QImage transparent = paint(0x00FFFFFFu, box);
    // One pixel in from the box's top left corner. The later pictures use the same text and
    // position, so these coordinates hold for them too.
    const int insideX = static_cast<int>(box.left) + 1;
    const int insideY = static_cast<int>(box.top) + 1;
    EXPECT_EQ(qAlpha(transparent.pixel(insideX, insideY)), 0);
    EXPECT_EQ(transparent.pixel(static_cast<int>(box.right) + 3, insideY), qRgb(128, 128, 128));
    // This value would otherwise be opaque white, so the grey that remains shows that no box was
    // painted.
    const QImage none = paint(0xFFFFFFFFu, box);
    EXPECT_EQ(none.pixel(insideX, insideY), qRgb(128, 128, 128));
    const QImage green = paint(0xFF00FF00u, box);
    EXPECT_EQ(green.pixel(insideX, insideY), qRgb(0, 255, 0));
}

TEST(PainterCanvasText, TheFontIsRebuiltOnlyWhenItsRoundedHeightOrStyleChanges)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, false, false);
    // The canvas has a usable size from the start but builds its font only when one is needed, so
    // the cached height is still 0.
    EXPECT_EQ(canvas.CachedFontHeightForTest(), 0);
    const struct {
        float size;
        int style;
        int height;
        // Fonts built since the canvas was made, a running total, so the rows depend on their
        // order. 50.4 rounds to 50 and reuses the first font; 50.5 rounds to 51 and builds the
        // second. Style bits 1, 2, 4 and 8 each cause a build as they are added, while bit 16
        // changes nothing.
        int builds;
    } steps[] = {
        {50.0f, 0, 50, 1}, {50.4f, 0, 50, 1}, {50.5f, 0, 51, 2}, {50.6f, 0, 51, 2}, {50.6f, 1, 51, 3},
        {50.6f, 3, 51, 4}, {50.6f, 7, 51, 5}, {50.6f, 15, 51, 6}, {50.6f, 15 | 16, 51, 6}, {20.0f, 15, 20, 7},
    };
    for (const auto& step : steps) {
        canvas.SetFontSize(step.size);
        canvas.SetFontStyle(step.style);
        // Measuring needs the font, so any pending rebuild has happened before the counters are
        // read. The box itself does not matter here.
        Box box = Measure(canvas, u"x", 0.0f, 0.0f);
        (void)box;
        EXPECT_EQ(canvas.CachedFontHeightForTest(), step.height) << step.size << " " << step.style;
        EXPECT_EQ(canvas.FontBuildsForTest(), step.builds) << step.size << " " << step.style;
    }
}

TEST(PainterCanvasText, SizesWithoutAFontDrawAndMeasureNothing)
{
    // Zero, negative, far too large and not a number.
    for (const float size : {0.0f, -5.0f, 1e12f, std::nanf("")}) {
        Box box;
        const QImage image = PaintPicture(100, 100, false, false, [&](PainterCanvas& canvas) {
            canvas.SetFontSize(size);
            // An opaque black background, so that a box painted without any text would show up as
            // ink.
            canvas.SetTextBackground(0xFF000000u);
            box = Measure(canvas, u"abc", 10.0f, 20.0f);
            canvas.DrawText(std::u16string(u"abc"), 10.0f, 20.0f);
            canvas.DrawTextInRect(std::u16string(u"abc"), 0.0f, 0.0f, 90.0f, 90.0f);
        });
        EXPECT_TRUE(InkBox(image).isEmpty()) << size;
        // The box shrinks to the point passed in. As Box starts at zero, 10 and 20 also show that
        // the results are written even without a font.
        EXPECT_EQ(box.left, 10.0f);
        EXPECT_EQ(box.right, 10.0f);
        EXPECT_EQ(box.bottom, 20.0f);
    }
}

TEST(PainterCanvasText, TextInARectangleWrapsInsideIt)
{
    const std::u16string text = u"one two three four five six";
    Box box;
    const QImage image = PaintPicture(300, 300, false, false, [&](PainterCanvas& canvas) {
        canvas.SetFontSize(30.0f);
        // The four numbers are edges, not a size: the text has 160 - 20 = 140 units of width to
        // wrap in.
        canvas.MeasureTextInRect(text, 20.0f, 20.0f, 160.0f, 280.0f, &box.left, &box.top, &box.right, &box.bottom);
        canvas.DrawTextInRect(text, 20.0f, 20.0f, 160.0f, 280.0f);
    });
    // One line cell is 30 high and two are 60, so 55 can only be reached by wrapping.
    EXPECT_GE(box.bottom - box.top, 55.0f);  // more than one line
    EXPECT_LE(box.right, 160.5f);
    const QRect ink = InkBox(image);
    EXPECT_GE(ink.left(), 20);
    EXPECT_LE(ink.right(), 161);
    EXPECT_LE(ink.bottom(), box.bottom + 1);
}

TEST(PainterCanvasText, EightBitTextIsWindows1252)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, false, false);
    Box narrow;
    Box wide;
    // Byte 0x80 is the euro sign in Windows-1252, but a control character in Latin-1.
    canvas.MeasureText(std::string("\x80"), 0.0f, 0.0f, &narrow.left, &narrow.top, &narrow.right, &narrow.bottom);
    canvas.MeasureText(std::u16string(u"\u20AC"), 0.0f, 0.0f, &wide.left, &wide.top, &wide.right, &wide.bottom);
    // Makes sure the equality below does not compare two empty widths.
    EXPECT_GT(wide.right, 5.0f);
    EXPECT_EQ(narrow.right, wide.right);
}

} // namespace
