/*
 * Discards drawing and style calls, and keeps just the font size, because the measuring methods
 * need it. SetFontSize therefore has to come before a measurement that depends on it. Both
 * measuring methods end in the same arithmetic, so text gets the same box with or without a layout
 * rectangle.
 */
#pragma once

#include <cstdint>
#include <string>

#include "ink/Canvas.h"

// A canvas that draws nothing and measures text as RecordingCanvas does: 0.6
// font sizes per UTF-16 unit wide and one font size high, starting at the point
// whatever the alignment. For
// benchmarks and fuzz targets, which must not pay for a log.
class NullCanvas : public Canvas {
public:
    using Canvas::DrawText;
    using Canvas::DrawTextInRect;
    using Canvas::MeasureText;
    using Canvas::MeasureTextInRect;

    void SetHighQuality(bool) override {}
    void SetOrigin(float, float) override {}
    void SetPenColor(std::uint32_t) override {}
    void SetPenSize(float, float) override {}
    void SetPenCap(int) override {}
    void SetDashed(bool) override {}
    void SetLongDashed(bool) override {}
    void SetDoubleLine(bool) override {}
    void SetFillColor(std::uint32_t) override {}
    // The one setter with an effect: later measurements scale with this value, which is stored
    // unchecked.
    void SetFontSize(float size) override { fontSize_ = size; }
    void SetFontStyle(int) override {}
    void SetTextAlign(int) override {}
    void SetTextLineAlign(int) override {}
    void SetTextBackground(std::uint32_t) override {}
    void DrawPoint(float, float) override {}
    void DrawLine(float, float, float, float) override {}
    void DrawRectangle(float, float, float, float) override {}
    void DrawRoundedRectangle(float, float, float, float, float) override {}
    void DrawPolyline(const Point*, int) override {}
    void DrawLastSegment(const Point*, int) override {}
    void DrawSecondLastSegment(const Point*, int) override {}
    void DrawLines(const PointF*, int) override {}
    void DrawPolygon(const PointF*, int) override {}
    void DrawCircle(float, float, float) override {}
    void DrawEllipse(float, float, float, float, float) override {}
    void DrawArc(float, float, float, float, float, float, float) override {}
    void FillRectangle(float, float, float, float) override {}
    void DrawTextInRect(const std::u16string&, float, float, float, float) override {}
    void DrawText(const std::u16string&, float, float) override {}
    // The right and bottom limits are ignored, so text is neither wrapped nor clipped and the
    // result may reach beyond the rectangle.
    void MeasureTextInRect(const std::u16string& text, float left, float top, float, float, float* outLeft,
                           float* outTop, float* outRight, float* outBottom) override
    {
        MeasureText(text, left, top, outLeft, outTop, outRight, outBottom);
    }
    // With font size 50, "abc" at (10, 20) gives left 10, top 20, right 10 + 0.6 * 50 * 3 = 100
    // and bottom 70. Empty text has no width but keeps the full height, and a line break counts as
    // one more unit on the same line. All four output pointers are written, so none may be null.
    void MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop, float* outRight,
                     float* outBottom) override
    {
        *outLeft = x;
        *outTop = y;
        *outRight = x + 0.6f * fontSize_ * static_cast<float>(text.size());
        *outBottom = y + fontSize_;
    }

private:
    // Used for measurements made before the first SetFontSize.
    float fontSize_ = 50.0f;
};
