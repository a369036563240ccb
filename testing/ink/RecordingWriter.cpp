/*
 * Turns each writer call into one string and appends it to the shared log, so the log's order is
 * the order of the calls. Arguments pass through the helper that fits their type: Number for
 * doubles, Integer for counts and classes, Bool for flags, Colour for colours and Text for
 * strings. Nothing is checked, paired or merged, so a missing End call or a repeated setter shows
 * up in the log exactly as the caller made it. Changing a name or an argument's order here changes
 * the text that expected logs have to match.
 */
#include "testing/ink/RecordingWriter.h"

#include "testing/ink/CallFormat.h"

using namespace call_format;

namespace {

// The cast keeps the bits of a negative value, so -1 is logged as 0xffffffff, and 0xff0000 as
// 0x00ff0000 with its leading zeros.
std::string Colour(int rgb)
{
    return Hex(static_cast<std::uint32_t>(rgb));
}

}  // namespace

// Whole sizes lose their decimal point: 210.0 and 297.5 give "SetPageSize(210, 297.5)".
void RecordingWriter::SetPageSize(double width, double height)
{
    calls.push_back(Call("SetPageSize", {Number(width), Number(height)}));
}
// The empty argument list still yields the parentheses, "NewPage()".
void RecordingWriter::NewPage() { calls.push_back(Call("NewPage", {})); }
void RecordingWriter::SetLineColor(int rgb) { calls.push_back(Call("SetLineColor", {Colour(rgb)})); }
void RecordingWriter::SetLineWidth(double width) { calls.push_back(Call("SetLineWidth", {Number(width)})); }
// Nesting depth is not recorded; it follows only from the order of the BeginGroup and EndGroup
// entries.
void RecordingWriter::BeginGroup(double left, double top, double right, double bottom)
{
    calls.push_back(Call("BeginGroup", {Number(left), Number(top), Number(right), Number(bottom)}));
}
void RecordingWriter::EndGroup() { calls.push_back(Call("EndGroup", {})); }
// The announced count is logged as given and not compared with the AddPolylinePoint entries that
// follow, so a test can see a mismatch between the two.
void RecordingWriter::BeginPolyline(double left, double top, double right, double bottom, int pointCount)
{
    calls.push_back(
        Call("BeginPolyline", {Number(left), Number(top), Number(right), Number(bottom), Integer(pointCount)}));
}
void RecordingWriter::AddPolylinePoint(double x, double y)
{
    calls.push_back(Call("AddPolylinePoint", {Number(x), Number(y)}));
}
void RecordingWriter::EndPolyline() { calls.push_back(Call("EndPolyline", {})); }
void RecordingWriter::WriteLine(double x1, double y1, double x2, double y2)
{
    calls.push_back(Call("WriteLine", {Number(x1), Number(y1), Number(x2), Number(y2)}));
}
void RecordingWriter::WriteTriangle(double x1, double y1, double x2, double y2, double x3, double y3)
{
    calls.push_back(Call("WriteTriangle", {Number(x1), Number(y1), Number(x2), Number(y2), Number(x3), Number(y3)}));
}
// Corners are logged in the order received. The same shape started from another corner gives a
// different entry, here and in the other four-corner methods.
void RecordingWriter::WriteParallelogram(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                         double y4)
{
    calls.push_back(Call("WriteParallelogram", {Number(x1), Number(y1), Number(x2), Number(y2), Number(x3),
                                                Number(y3), Number(x4), Number(y4)}));
}
void RecordingWriter::WriteRectangle(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4)
{
    calls.push_back(Call("WriteRectangle", {Number(x1), Number(y1), Number(x2), Number(y2), Number(x3), Number(y3),
                                            Number(x4), Number(y4)}));
}
void RecordingWriter::WriteDiamond(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4)
{
    calls.push_back(Call("WriteDiamond", {Number(x1), Number(y1), Number(x2), Number(y2), Number(x3), Number(y3),
                                          Number(x4), Number(y4)}));
}
void RecordingWriter::WriteCircle(double cx, double cy, double r)
{
    calls.push_back(Call("WriteCircle", {Number(cx), Number(cy), Number(r)}));
}
void RecordingWriter::WriteEllipse(double cx, double cy, double a, double b, double angle)
{
    calls.push_back(Call("WriteEllipse", {Number(cx), Number(cy), Number(a), Number(b), Number(angle)}));
}
// Angles are neither converted nor brought into a range, so 0 and a full turn stay distinct in the
// log.
void RecordingWriter::WriteArc(double cx, double cy, double a, double b, double angle, double start, double end)
{
    calls.push_back(Call("WriteArc", {Number(cx), Number(cy), Number(a), Number(b), Number(angle), Number(start),
                                      Number(end)}));
}
// The row repeats the table's left and top edges, and AddTableCell repeats the left edge again, so
// each entry can be read without looking back at earlier ones.
void RecordingWriter::BeginTableRow(double tableLeft, double tableTop, double rowTop, double rowBottom)
{
    calls.push_back(Call("BeginTableRow", {Number(tableLeft), Number(tableTop), Number(rowTop), Number(rowBottom)}));
}
void RecordingWriter::AddTableCell(double tableLeft, double cellRight)
{
    calls.push_back(Call("AddTableCell", {Number(tableLeft), Number(cellRight)}));
}
void RecordingWriter::EndTableCell() { calls.push_back(Call("EndTableCell", {})); }
void RecordingWriter::EndTableRow() { calls.push_back(Call("EndTableRow", {})); }
// The head classes are integers and the closed flag is a bool, so an entry ends like "1, 2, true)"
// and swapped arguments of different kinds are easy to spot.
void RecordingWriter::WriteArrow(double x1, double y1, double x2, double y2, int headWidthClass, int headLengthClass,
                                 bool closedHead)
{
    calls.push_back(Call("WriteArrow", {Number(x1), Number(y1), Number(x2), Number(y2), Integer(headWidthClass),
                                        Integer(headLengthClass), Bool(closedHead)}));
}
// Takes the arguments of WriteArc first, in the same order, then those of the arrow head; the last
// flag tells which end carries the head.
void RecordingWriter::WriteCurlArrow(double cx, double cy, double a, double b, double angle, double start, double end,
                                     int headWidthClass, int headLengthClass, bool closedHead, bool headAtStart)
{
    calls.push_back(Call("WriteCurlArrow", {Number(cx), Number(cy), Number(a), Number(b), Number(angle),
                                            Number(start), Number(end), Integer(headWidthClass),
                                            Integer(headLengthClass), Bool(closedHead), Bool(headAtStart)}));
}
void RecordingWriter::SetTextColor(int rgb) { calls.push_back(Call("SetTextColor", {Colour(rgb)})); }
// Logged even when the value equals the previous one, as with the other text setters, so redundant
// calls remain visible.
void RecordingWriter::SetFontSize(double height) { calls.push_back(Call("SetFontSize", {Number(height)})); }
void RecordingWriter::SetUnderline(bool on) { calls.push_back(Call("SetUnderline", {Bool(on)})); }
void RecordingWriter::SetBold(bool on) { calls.push_back(Call("SetBold", {Bool(on)})); }
void RecordingWriter::SetHighlightColor(int rgb) { calls.push_back(Call("SetHighlightColor", {Colour(rgb)})); }
// The alignment stays a bare number, because the log does not translate it to a name.
void RecordingWriter::BeginParagraph(int alignment) { calls.push_back(Call("BeginParagraph", {Integer(alignment)})); }
// Text is quoted and escaped, so a comma or parenthesis inside it stays within the quotes and a
// line break cannot split the entry.
void RecordingWriter::WriteText(const std::u16string& text) { calls.push_back(Call("WriteText", {Text(text)})); }
void RecordingWriter::EndParagraph() { calls.push_back(Call("EndParagraph", {})); }
void RecordingWriter::BeginPositionedParagraph(double x, double y)
{
    calls.push_back(Call("BeginPositionedParagraph", {Number(x), Number(y)}));
}
void RecordingWriter::EndPositionedParagraph() { calls.push_back(Call("EndPositionedParagraph", {})); }
// Has its own entry name, so text inside a shape can be told from a BeginParagraph with the same
// alignment.
void RecordingWriter::BeginShapeText(int alignment) { calls.push_back(Call("BeginShapeText", {Integer(alignment)})); }
void RecordingWriter::EndShapeText() { calls.push_back(Call("EndShapeText", {})); }
