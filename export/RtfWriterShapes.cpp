/*
 * Writes shapes as drawing objects placed in page twips: WriteShapeHeader opens the object with
 * its box, type and line properties, the shape's own properties follow, and WriteShapeEnd adds
 * pending shape text and closes it. Turned figures get their box and rotation from the frame
 * functions, and arcs and curved arrows share WriteArcGeometry. Polylines and table rows are
 * spread over several calls that must come in order, with polylinePoints and inTable carrying
 * state between them. Line colour and width are read when a header or a cell is written, so they
 * must be set earlier.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "export/RtfShapeFrames.h"
#include "export/RtfUnits.h"
#include "export/RtfWriter.h"
#include "ink/text/NumberText.h"

// The drawing objects and table rows of RtfWriter.

namespace {

// RTF shape types.
constexpr int kFreeform = 0;
constexpr int kRectangle = 1;
constexpr int kEllipse = 3;
constexpr int kDiamond = 4;
constexpr int kIsoscelesTriangle = 5;
constexpr int kParallelogram = 7;
constexpr int kArc = 19;
constexpr int kLine = 20;

// Segment info of an open path: one move-to, line-to entries of at most 8191
// segments (the entry's 13-bit count), the end.
constexpr std::int64_t kMoveTo = 16384;
constexpr std::int64_t kEndPath = 32768;
constexpr std::int64_t kMostLinesPerEntry = 8191;

// Arc geometry: a circle of radius 21600 around (21600, 21600).
constexpr double kArcRadius = 21600.0;

// Maps -1 to 0, 0 to 21600 and 1 to 43200, the span of the arc's geometry space.
std::int32_t ArcCoordinate(double cosineOrSine)
{
    return SaturatingToInt((cosineOrSine + 1) * kArcRadius);
}

}  // namespace

// Leaves two groups open, the shape and its instruction group; one WriteShapeEnd must follow to
// close them, with further properties written in between.
void RtfWriter::WriteShapeHeader(int shapeType, double left, double top, double right, double bottom)
{
    Put("{\\shp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft");
    PutInteger(Twips(left));
    Put("\\shptop");
    PutInteger(Twips(top));
    Put("\\shpright");
    PutInteger(Twips(right));
    Put("\\shpbottom");
    PutInteger(Twips(bottom));
    Put("\\shpwr3");
    PutProperty("shapeType", shapeType);
    Put("{\\sp{\\sn fFilled}{\\sv 0}}");
    WriteLineProperties();
}

void RtfWriter::WriteLineProperties()
{
    // Black lines of 0.75 pt carry no property: they are the readers' default.
    if (lineColor != 0) {
        PutProperty("lineColor", lineColor);
    }
    if (lineWidth != kDefaultLineWidth) {
        PutProperty("lineWidth", lineWidth);
    }
}

void RtfWriter::WriteShapeEnd()
{
    // Taking the text out first means one shape consumes it and the next starts without any;
    // clear() then gives the moved-from string a known empty state.
    std::string text = std::move(shapeText);
    shapeText.clear();
    if (!text.empty()) {
        // Zero margins on all four sides let the text start at the edge of the box.
        Put("{\\sp{\\sn dxTextLeft}{\\sv 0}}{\\sp{\\sn dyTextTop}{\\sv 0}}");
        Put("{\\sp{\\sn dxTextRight}{\\sv 0}}{\\sp{\\sn dyTextBottom}{\\sv 0}}");
        Put("{\\shptxt");
        Put(text);
        Put("\\par}");
    }
    Put("}}\n");
}

void RtfWriter::BeginGroup(double left, double top, double right, double bottom)
{
    const std::int32_t l = Twips(left);
    const std::int32_t t = Twips(top);
    const std::int32_t r = Twips(right);
    const std::int32_t b = Twips(bottom);
    Put("{\\shpgrp{\\*\\shpinst\\shpbxpage\\shpbypage\\shpleft");
    PutInteger(l);
    Put("\\shptop");
    PutInteger(t);
    Put("\\shpright");
    PutInteger(r);
    Put("\\shpbottom");
    PutInteger(b);
    Put("\\shpwr3");
    // The group's inner space gets the same numbers as its page box, so nothing inside is scaled
    // or moved: a box from 1000 to 3000 twips runs from 1000 to 3000 inside too.
    PutProperty("groupLeft", l);
    PutProperty("groupTop", t);
    PutProperty("groupRight", r);
    PutProperty("groupBottom", b);
    Put("{\\sp{\\sn fFilled}{\\sv 0}}");
}

void RtfWriter::EndGroup()
{
    Put("}}\n");
}

void RtfWriter::BeginPolyline(double left, double top, double right, double bottom, int pointCount)
{
    WriteShapeHeader(kFreeform, left, top, right, bottom);
    // The geometry space is the page's twips, so the vertices are page positions.
    const std::int32_t l = Twips(left);
    const std::int32_t t = Twips(top);
    const std::int32_t r = Twips(right);
    const std::int32_t b = Twips(bottom);
    PutProperty("relLeft", l);
    PutProperty("relTop", t);
    PutProperty("relRight", r);
    PutProperty("relBottom", b);
    PutProperty("geoLeft", l);
    PutProperty("geoTop", t);
    PutProperty("geoRight", r);
    PutProperty("geoBottom", b);
    PutProperty("shapePath", 0);
    // The vertex list stays open until EndPolyline. pointCount is written as given, so the caller
    // must add exactly that many points.
    Put("{\\sp{\\sn pVerticies}{\\sv 8;");
    PutInteger(pointCount);
    polylinePoints = 0;
}

void RtfWriter::AddPolylinePoint(double x, double y)
{
    std::string& out = Output();
    out += ";(";
    // Appends to the open vertex list: the point (10, 20) in page units becomes (56,113) in twips.
    AppendInteger(out, Twips(x));
    out.push_back(',');
    AppendInteger(out, Twips(y));
    out.push_back(')');
    ++polylinePoints;
}

void RtfWriter::EndPolyline()
{
    // Closes the vertex property left open by BeginPolyline, also when no point was added.
    Put("}}");
    // Without segment info some readers close every freeform; this one keeps
    // the stroke open: a move-to, then line-to segments to every later point.
    if (polylinePoints > 0) {
        const std::int64_t lines = polylinePoints - 1;
        // The move-to, the end, and the line-to entries rounded up. 10000 points have 9999 lines:
        // (9999 + 8190) / 8191 is 2, entries of 8191 and 1808, so 4 in all. A single point has no
        // line-to entry and gives 2.
        const std::int64_t entries = 2 + (lines + kMostLinesPerEntry - 1) / kMostLinesPerEntry;
        Put("{\\sp{\\sn pSegmentInfo}{\\sv 2;");
        PutInteger(entries);
        Put(';');
        PutInteger(kMoveTo);
        for (std::int64_t left = lines; left > 0; left -= kMostLinesPerEntry) {
            Put(';');
            PutInteger(std::min(left, kMostLinesPerEntry));
        }
        Put(';');
        PutInteger(kEndPath);
        Put("}}");
    }
    polylinePoints = 0;
    WriteShapeEnd();
}

void RtfWriter::WriteLine(double x1, double y1, double x2, double y2)
{
    WriteShapeHeader(kLine, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    // A line object runs from its box's top-left to its bottom-right unless flipped.
    if ((x2 - x1) * (y2 - y1) < 0) {
        // From (0, 10) to (10, 0) the product is -100: the line rises to the right and needs the
        // box's other diagonal. Horizontal and vertical lines give 0 and stay unflipped.
        Put("{\\sp{\\sn fFlipV}{\\sv 1}}");
    }
    WriteShapeEnd();
}

void RtfWriter::WriteRotatedFrame(int shapeType, const ShapeFrame& frame, bool withAdjust)
{
    // The frame's box goes out as it is, since it already allows for the exchange of width and
    // height near a quarter turn; the reader applies the rotation.
    WriteShapeHeader(shapeType, frame.left, frame.top, frame.right, frame.bottom);
    if (withAdjust) {
        PutProperty("adjustValue", frame.adjust);
    }
    PutProperty("rotation", frame.rotation);
    WriteShapeEnd();
}

void RtfWriter::WriteTriangle(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const std::optional<ShapeFrame> frame = TriangleFrame({x1, y1}, {x2, y2}, {x3, y3});
    // A triangle without a base has no shape; pending shape text waits for the next.
    if (frame) {
        WriteRotatedFrame(kIsoscelesTriangle, *frame, true);
    }
}

void RtfWriter::WriteParallelogram(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4)
{
    // The corners must follow the outline, as the frame function expects; the adjust value carries
    // the slant.
    WriteRotatedFrame(kParallelogram, ParallelogramFrame({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}), true);
}

void RtfWriter::WriteRectangle(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                               double y4)
{
    // A rectangle is fully described by box and rotation, so the frame's adjust value is not
    // written.
    WriteRotatedFrame(kRectangle, RectangleFrame({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}), false);
}

void RtfWriter::WriteDiamond(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    WriteRotatedFrame(kDiamond, DiamondFrame({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}), false);
}

void RtfWriter::WriteCircle(double cx, double cy, double r)
{
    // A circle looks the same at any rotation, so its plain box is enough: radius 50 around (100,
    // 100) spans 50 to 150 both ways.
    WriteShapeHeader(kEllipse, cx - r, cy - r, cx + r, cy + r);
    WriteShapeEnd();
}

void RtfWriter::WriteEllipse(double cx, double cy, double a, double b, double angle)
{
    WriteRotatedFrame(kEllipse, EllipseFrame(cx, cy, a, b, angle), false);
}

// Writes the arc but leaves the shape open, so that a caller can add arrowheads before
// WriteShapeEnd.
void RtfWriter::WriteArcGeometry(double cx, double cy, double a, double b, double angle, double start, double end)
{
    const ShapeFrame frame = EllipseFrame(cx, cy, a, b, angle);
    // Turning the ellipse by half turns moves its parameter angles along.
    const double shift = WithinHalfTurn(angle).shift;
    // An angle of 3 pi / 4 becomes -pi / 4, half a turn away. Without the same half turn on start
    // and end the arc would appear on the opposite side of the ellipse.
    start += shift;
    end += shift;
    WriteShapeHeader(kArc, frame.left, frame.top, frame.right, frame.bottom);
    PutProperty("rotation", frame.rotation);
    Put("{\\sp{\\sn geoRight}{\\sv 43200}}{\\sp{\\sn geoBottom}{\\sv 43200}}");
    // Start and end points on the unstretched circle; fitting the geometry space to the box turns
    // it into the ellipse. Start 0 and end pi / 2 give (43200,21600) and (21600,43200).
    std::string ends = "(";
    AppendInteger(ends, ArcCoordinate(std::cos(start)));
    ends += ',';
    AppendInteger(ends, ArcCoordinate(std::sin(start)));
    ends += ");(";
    AppendInteger(ends, ArcCoordinate(std::cos(end)));
    ends += ',';
    AppendInteger(ends, ArcCoordinate(std::sin(end)));
    ends += ')';
    // The 9 counts the points that follow: the box's two corners and the two arc ends, both pairs
    // twice, then the centre.
    Put("{\\sp{\\sn pVerticies}{\\sv 8;9;(0,0);(43200,43200);");
    Put(ends);
    Put(";(0,0);(43200,43200);");
    Put(ends);
    Put(";(21600,21600)}}");
    // The shifted angles are used here as well, so that they agree with the vertices above.
    PutProperty("adjustValue", Rotation(start));
    PutProperty("adjust2Value", Rotation(end));
    Put("{\\sp{\\sn adjust3Value}{\\sv 21600}}{\\sp{\\sn adjust4Value}{\\sv 21600}}");
}

void RtfWriter::WriteArc(double cx, double cy, double a, double b, double angle, double start, double end)
{
    WriteArcGeometry(cx, cy, a, b, angle, start, end);
    WriteShapeEnd();
}

// side is spliced into the property names and must be Start or End: End gives lineEndArrowhead,
// lineEndArrowWidth and lineEndArrowLength.
void RtfWriter::WriteArrowheadProperties(std::string_view side, int headWidthClass, int headLengthClass,
                                         bool closedHead)
{
    Put("{\\sp{\\sn line");
    Put(side);
    Put("Arrowhead}{\\sv ");
    Put(closedHead ? '1' : '5');
    Put("}}");
    PutProperty(std::string("line") + std::string(side) + "ArrowWidth", headWidthClass);
    PutProperty(std::string("line") + std::string(side) + "ArrowLength", headLengthClass);
    Put("{\\sp{\\sn fArrowheadsOK}{\\sv 1}}");
}

void RtfWriter::WriteArrow(double x1, double y1, double x2, double y2, int headWidthClass, int headLengthClass,
                           bool closedHead)
{
    // The line runs from its box's left edge to its right (top to bottom when
    // vertical), so the head is at its end exactly when it lies right or below.
    const bool headAtEnd = x2 > x1 || (x2 == x1 && y2 > y1);
    WriteShapeHeader(kLine, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if ((x2 - x1) * (y2 - y1) < 0) {
        Put("{\\sp{\\sn fFlipV}{\\sv 1}}");
    }
    // An arrow from (10, 0) to (0, 5) is written as a flipped line that starts at its left end,
    // (0, 5). The tip is there, so the head goes to Start.
    WriteArrowheadProperties(headAtEnd ? "End" : "Start", headWidthClass, headLengthClass, closedHead);
    WriteShapeEnd();
}

void RtfWriter::WriteCurlArrow(double cx, double cy, double a, double b, double angle, double start, double end,
                               int headWidthClass, int headLengthClass, bool closedHead, bool headAtStart)
{
    WriteArcGeometry(cx, cy, a, b, angle, start, end);
    // Start and End follow the arc's own parameter direction here, so no comparison of positions
    // is needed.
    WriteArrowheadProperties(headAtStart ? "Start" : "End", headWidthClass, headLengthClass, closedHead);
    WriteShapeEnd();
}

void RtfWriter::BeginTableRow(double tableLeft, double tableTop, double rowTop, double rowBottom)
{
    // The table is placed on the page; the row height is a minimum.
    Put("\\trowd\\tphpg\\tposx");
    PutInteger(Twips(tableLeft));
    Put("\\tpvpg\\tposy");
    PutInteger(Twips(tableTop));
    Put("\\trrh");
    // Subtracting converted edges keeps rows in line with page positions: 10 to 20 gives 113 - 56
    // = 57 twips, where converting the difference alone would give 56.
    PutInteger(TwipsSpan(rowTop, rowBottom));
}

void RtfWriter::AddTableCell(double tableLeft, double cellRight)
{
    std::string border = "\\brdrs";
    if (lineWidth != kDefaultLineWidth) {
        border += "\\brdrw";
        // 19050 EMU become 30 twips, or 1.5 pt.
        AppendInteger(border, lineWidth / 635);  // EMU to twips
    }
    if (lineColor != 0) {
        border += "\\brdrcf";
        // Unlike a shape, a border names its colour by table index, so this may add an entry to
        // the colour table.
        AppendInteger(border, ColorIndex(lineColor));
    }
    Put("\\clvertalc");
    for (const std::string_view side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
        Put(side);
        Put(border);
    }
    Put("\\cellx");
    // The cell's right edge is measured from the table's left edge, not from the previous cell.
    PutInteger(TwipsSpan(tableLeft, cellRight));
    inTable = true;
}

void RtfWriter::EndTableCell()
{
    inTable = false;
    Put("\\cell");
}

void RtfWriter::EndTableRow()
{
    Put("\\row\n");
}
