/*
 * Widens 8-bit text with AnsiToWide and passes it to the overload of the same name that takes wide
 * text, which virtual dispatch sends to the implementing canvas. Coordinates and output pointers
 * go through unchanged, and nothing is kept between calls.
 */
#include "ink/Canvas.h"

#include "ink/text/Windows1252.h"

void Canvas::DrawTextInRect(const std::string& text, float left, float top, float right, float bottom)
{
    DrawTextInRect(AnsiToWide(text), left, top, right, bottom);
}

void Canvas::DrawText(const std::string& text, float x, float y)
{
    DrawText(AnsiToWide(text), x, y);
}

void Canvas::MeasureTextInRect(const std::string& text, float left, float top, float right, float bottom,
                               float* outLeft, float* outTop, float* outRight, float* outBottom)
{
    MeasureTextInRect(AnsiToWide(text), left, top, right, bottom, outLeft, outTop, outRight, outBottom);
}

void Canvas::MeasureText(const std::string& text, float x, float y, float* outLeft, float* outTop,
                         float* outRight, float* outBottom)
{
    MeasureText(AnsiToWide(text), x, y, outLeft, outTop, outRight, outBottom);
}
