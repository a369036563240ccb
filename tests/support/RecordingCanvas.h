#pragma once

#include <string>
#include <vector>

#include "ink/Canvas.h"

// A canvas that logs every drawing and state call with its arguments, in order,
// as "Name(arg, ...)" (see CallFormat.h). Measuring calls are answered but not
// logged, since they draw nothing; `measureCalls` counts them.
//
// Text metrics are fixed so layout tests are exact: a text of n UTF-16 units is
// 0.6 x fontSize x n wide and fontSize high. At a point it is placed by the text
// alignments (0 near: starts at x / top at y; 1 centred; 2 far: ends at x /
// bottom at y); in a rectangle it is placed the same way within the rectangle.
// The font size starts at 50, both alignments at 0.
class RecordingCanvas : public Canvas {
public:
    using Canvas::DrawText;
    using Canvas::DrawTextInRect;
    using Canvas::MeasureText;
    using Canvas::MeasureTextInRect;

    std::vector<std::string> calls;
    int measureCalls = 0;

    void Clear() { calls.clear(); }

    void SetHighQuality(bool on) override;
    void SetOrigin(float dx, float dy) override;
    void SetPenColor(std::uint32_t argb) override;
    void SetPenSize(float width, float height) override;
    void SetPenCap(int cap) override;
    void SetDashed(bool on) override;
    void SetLongDashed(bool on) override;
    void SetDoubleLine(bool on) override;
    void SetFillColor(std::uint32_t argb) override;
    void SetFontSize(float size) override;
    void SetFontStyle(int bits) override;
    void SetTextAlign(int alignment) override;
    void SetTextLineAlign(int alignment) override;
    void SetTextBackground(std::uint32_t argb) override;
    void DrawPoint(float x, float y) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawRectangle(float left, float top, float right, float bottom) override;
    void DrawRoundedRectangle(float left, float top, float right, float bottom, float corner) override;
    void DrawPolyline(const Point* points, int count) override;
    void DrawLastSegment(const Point* points, int count) override;
    void DrawSecondLastSegment(const Point* points, int count) override;
    void DrawLines(const PointF* points, int count) override;
    void DrawPolygon(const PointF* points, int count) override;
    void DrawCircle(float cx, float cy, float radius) override;
    void DrawEllipse(float cx, float cy, float rx, float ry, float angle) override;
    void DrawArc(float cx, float cy, float rx, float ry, float angle, float start, float sweep) override;
    void FillRectangle(float left, float top, float right, float bottom) override;
    void DrawTextInRect(const std::u16string& text, float left, float top, float right, float bottom) override;
    void DrawText(const std::u16string& text, float x, float y) override;
    void MeasureTextInRect(const std::u16string& text, float left, float top, float right, float bottom,
                           float* outLeft, float* outTop, float* outRight, float* outBottom) override;
    void MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop, float* outRight,
                     float* outBottom) override;

    static constexpr float kCharacterWidthPerFontSize = 0.6f;

private:
    float fontSize_ = 50.0f;
    int textAlign_ = 0;
    int textLineAlign_ = 0;
};
