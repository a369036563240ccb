#pragma once

#include <cstdint>
#include <string>

#include "ink/Geometry.h"

// The one drawing interface of the system. Coordinates and lengths are floats in
// page units (0.1 mm) as mapped by the calling view; angles are radians; colours
// are 32-bit ARGB with alpha in the top byte. The application implements it over
// QPainter (PainterCanvas); the ink model, the shapes and the converted content
// draw only through it.
//
// The 8-bit text forms are implemented here: each widens its Windows-1252 string
// and calls the wide form, so an implementation supplies only the wide forms
// (and writes `using Canvas::DrawText;` and friends to keep the 8-bit overloads
// visible).
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetHighQuality(bool on) = 0;
    // Following drawing is shifted by (dx, dy); a new origin replaces the old one.
    virtual void SetOrigin(float dx, float dy) = 0;
    virtual void SetPenColor(std::uint32_t argb) = 0;
    virtual void SetPenSize(float width, float height) = 0;
    // 0 round caps, 1 square caps; any other value changes nothing.
    virtual void SetPenCap(int cap) = 0;
    // Dash pattern 5 on, 3 off; off = solid.
    virtual void SetDashed(bool on) = 0;
    // Dash pattern 18 on, 6 off; off = solid.
    virtual void SetLongDashed(bool on) = 0;
    virtual void SetDoubleLine(bool on) = 0;
    // Colour of filled rectangles and of all text.
    virtual void SetFillColor(std::uint32_t argb) = 0;
    virtual void SetFontSize(float size) = 0;
    // Bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
    virtual void SetFontStyle(int bits) = 0;
    // Horizontal alignment of text at a point: 0 near, 1 centre, 2 far.
    virtual void SetTextAlign(int alignment) = 0;
    // Vertical alignment of text at a point: 0 near, 1 centre, 2 far.
    virtual void SetTextLineAlign(int alignment) = 0;
    // Box colour behind text drawn at a point; 0xFFFFFFFF means none.
    virtual void SetTextBackground(std::uint32_t argb) = 0;

    virtual void DrawPoint(float x, float y) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    virtual void DrawRectangle(float left, float top, float right, float bottom) = 0;
    virtual void DrawRoundedRectangle(float left, float top, float right, float bottom, float corner) = 0;
    // Open polyline, or a smooth curve through the points when the canvas draws curves.
    virtual void DrawPolyline(const Point* points, int count) = 0;
    // Only the piece between the last two points (callers pass at least 2).
    virtual void DrawLastSegment(const Point* points, int count) = 0;
    // Only the piece between the third-last and second-last points (at least 3).
    virtual void DrawSecondLastSegment(const Point* points, int count) = 0;
    virtual void DrawLines(const PointF* points, int count) = 0;
    virtual void DrawPolygon(const PointF* points, int count) = 0;
    virtual void DrawCircle(float cx, float cy, float radius) = 0;
    virtual void DrawEllipse(float cx, float cy, float rx, float ry, float angle) = 0;
    // The points (cx, cy) + R(angle)(rx cos t, ry sin t) for t from start to start + sweep.
    virtual void DrawArc(float cx, float cy, float rx, float ry, float angle, float start, float sweep) = 0;
    virtual void FillRectangle(float left, float top, float right, float bottom) = 0;

    virtual void DrawTextInRect(const std::string& text, float left, float top, float right, float bottom);
    virtual void DrawTextInRect(const std::u16string& text, float left, float top, float right, float bottom) = 0;
    virtual void DrawText(const std::string& text, float x, float y);
    virtual void DrawText(const std::u16string& text, float x, float y) = 0;
    virtual void MeasureTextInRect(const std::string& text, float left, float top, float right, float bottom,
                                   float* outLeft, float* outTop, float* outRight, float* outBottom);
    virtual void MeasureTextInRect(const std::u16string& text, float left, float top, float right, float bottom,
                                   float* outLeft, float* outTop, float* outRight, float* outBottom) = 0;
    virtual void MeasureText(const std::string& text, float x, float y, float* outLeft, float* outTop,
                             float* outRight, float* outBottom);
    virtual void MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop,
                             float* outRight, float* outBottom) = 0;
};
