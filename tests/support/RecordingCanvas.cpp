/*
 * Stands in for a drawing surface and writes down what it is asked to do. Each setter and draw
 * method appends one line of text to calls, with its arguments in parameter order, so a test can
 * compare the whole sequence. Font size and the two alignments are also remembered, because the
 * measuring methods work out a text box from them. Measuring adds nothing to calls and only raises
 * a counter.
 */
#include "support/RecordingCanvas.h"

#include "testing/ink/CallFormat.h"

using namespace call_format;

namespace {

// Start of a run of `size` placed against `anchor` (or within [low, high]) by alignment.
float AlignedStart(int alignment, float low, float high, float size)
{
    // For the range 0 to 100 and a size of 20, alignment 1 starts at 40, alignment 2 at 80 and any
    // other value at 0. If low and high are both 50, the starts are 40, 30 and 50. A size larger
    // than the range is not clipped, so a centred run can start before low.
    switch (alignment) {
    case 1:
        return (low + high) / 2.0f - size / 2.0f;
    case 2:
        return high - size;
    default:
        return low;
    }
}

}  // namespace

void RecordingCanvas::SetHighQuality(bool on) { calls.push_back(Call("SetHighQuality", {Bool(on)})); }
void RecordingCanvas::SetOrigin(float dx, float dy) { calls.push_back(Call("SetOrigin", {Number(dx), Number(dy)})); }
// Colours are logged in hexadecimal, unlike the other numbers.
void RecordingCanvas::SetPenColor(std::uint32_t argb) { calls.push_back(Call("SetPenColor", {Hex(argb)})); }
void RecordingCanvas::SetPenSize(float width, float height)
{
    calls.push_back(Call("SetPenSize", {Number(width), Number(height)}));
}
void RecordingCanvas::SetPenCap(int cap) { calls.push_back(Call("SetPenCap", {Integer(cap)})); }
void RecordingCanvas::SetDashed(bool on) { calls.push_back(Call("SetDashed", {Bool(on)})); }
void RecordingCanvas::SetLongDashed(bool on) { calls.push_back(Call("SetLongDashed", {Bool(on)})); }
void RecordingCanvas::SetDoubleLine(bool on) { calls.push_back(Call("SetDoubleLine", {Bool(on)})); }
void RecordingCanvas::SetFillColor(std::uint32_t argb) { calls.push_back(Call("SetFillColor", {Hex(argb)})); }
void RecordingCanvas::SetFontSize(float size)
{
    // Used by later measurements, so the size must be set before text is measured, as on a real
    // canvas.
    fontSize_ = size;
    calls.push_back(Call("SetFontSize", {Number(size)}));
}
void RecordingCanvas::SetFontStyle(int bits) { calls.push_back(Call("SetFontStyle", {Integer(bits)})); }
void RecordingCanvas::SetTextAlign(int alignment)
{
    // Steers the horizontal placement in measurements; textLineAlign_ does the same for the
    // vertical one.
    textAlign_ = alignment;
    calls.push_back(Call("SetTextAlign", {Integer(alignment)}));
}
void RecordingCanvas::SetTextLineAlign(int alignment)
{
    textLineAlign_ = alignment;
    calls.push_back(Call("SetTextLineAlign", {Integer(alignment)}));
}
void RecordingCanvas::SetTextBackground(std::uint32_t argb) { calls.push_back(Call("SetTextBackground", {Hex(argb)})); }
void RecordingCanvas::DrawPoint(float x, float y) { calls.push_back(Call("DrawPoint", {Number(x), Number(y)})); }
void RecordingCanvas::DrawLine(float x1, float y1, float x2, float y2)
{
    calls.push_back(Call("DrawLine", {Number(x1), Number(y1), Number(x2), Number(y2)}));
}
void RecordingCanvas::DrawRectangle(float left, float top, float right, float bottom)
{
    calls.push_back(Call("DrawRectangle", {Number(left), Number(top), Number(right), Number(bottom)}));
}
void RecordingCanvas::DrawRoundedRectangle(float left, float top, float right, float bottom, float corner)
{
    calls.push_back(
        Call("DrawRoundedRectangle", {Number(left), Number(top), Number(right), Number(bottom), Number(corner)}));
}
// The points are turned into text during the call, so the caller's array need not outlive it. The
// count is logged a second time as an argument of its own.
void RecordingCanvas::DrawPolyline(const Point* points, int count)
{
    calls.push_back(Call("DrawPolyline", {Points(points, count), Integer(count)}));
}
// Logs all the points passed in and not just the segment the name speaks of, so a test sees
// exactly what the caller handed over. DrawSecondLastSegment does the same.
void RecordingCanvas::DrawLastSegment(const Point* points, int count)
{
    calls.push_back(Call("DrawLastSegment", {Points(points, count), Integer(count)}));
}
void RecordingCanvas::DrawSecondLastSegment(const Point* points, int count)
{
    calls.push_back(Call("DrawSecondLastSegment", {Points(points, count), Integer(count)}));
}
void RecordingCanvas::DrawLines(const PointF* points, int count)
{
    calls.push_back(Call("DrawLines", {Points(points, count), Integer(count)}));
}
void RecordingCanvas::DrawPolygon(const PointF* points, int count)
{
    calls.push_back(Call("DrawPolygon", {Points(points, count), Integer(count)}));
}
void RecordingCanvas::DrawCircle(float cx, float cy, float radius)
{
    calls.push_back(Call("DrawCircle", {Number(cx), Number(cy), Number(radius)}));
}
void RecordingCanvas::DrawEllipse(float cx, float cy, float rx, float ry, float angle)
{
    calls.push_back(Call("DrawEllipse", {Number(cx), Number(cy), Number(rx), Number(ry), Number(angle)}));
}
// Angles are logged as given, without conversion or normalising, so expected values must use the
// caller's units.
void RecordingCanvas::DrawArc(float cx, float cy, float rx, float ry, float angle, float start, float sweep)
{
    calls.push_back(Call("DrawArc", {Number(cx), Number(cy), Number(rx), Number(ry), Number(angle), Number(start),
                                     Number(sweep)}));
}
void RecordingCanvas::FillRectangle(float left, float top, float right, float bottom)
{
    calls.push_back(Call("FillRectangle", {Number(left), Number(top), Number(right), Number(bottom)}));
}
// Logs the rectangle as passed; the current alignment has no effect on the entry.
void RecordingCanvas::DrawTextInRect(const std::u16string& text, float left, float top, float right, float bottom)
{
    calls.push_back(Call("DrawTextInRect", {Text(text), Number(left), Number(top), Number(right), Number(bottom)}));
}
void RecordingCanvas::DrawText(const std::u16string& text, float x, float y)
{
    calls.push_back(Call("DrawText", {Text(text), Number(x), Number(y)}));
}

// Gives a predictable box without real fonts: every UTF-16 unit has the same width and the height
// is one font size, with no wrapping or line breaks. If the width comes to 30 in a rectangle from
// 0 to 100, centred text spans 35 to 65. Empty text gives a box of zero width that still has a
// height. All four output pointers are written, so none may be null.
void RecordingCanvas::MeasureTextInRect(const std::u16string& text, float left, float top, float right, float bottom,
                                        float* outLeft, float* outTop, float* outRight, float* outBottom)
{
    ++measureCalls;
    // size() counts UTF-16 units, so a character outside the basic plane counts as two.
    const float width = kCharacterWidthPerFontSize * fontSize_ * static_cast<float>(text.size());
    const float height = fontSize_;
    *outLeft = AlignedStart(textAlign_, left, right, width);
    *outTop = AlignedStart(textLineAlign_, top, bottom, height);
    *outRight = *outLeft + width;
    *outBottom = *outTop + height;
}

void RecordingCanvas::MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop,
                                  float* outRight, float* outBottom)
{
    // A point is treated as a rectangle without extent, so alignment places the text around it:
    // with x = 50 and a width of 30, centred text spans 35 to 65 and end-aligned text 20 to 50.
    // The counter goes up once, in the method called here.
    MeasureTextInRect(text, x, y, x, y, outLeft, outTop, outRight, outBottom);
}
