#pragma once

#include <string>

// The abstract output interface through which converted pages and the rich-text
// conversion reach a document format; RtfWriter is its implementation.
//
// Lengths and coordinates are doubles in page units (0.1 mm), y growing
// downwards; angles are radians from +x towards +y; colours are 24-bit
// 0x00RRGGBB (callers drop the alpha byte); alignment codes are 0 centred,
// 1 left, 2 right, 3 justified; arrow-head classes are 0, 1 or 2.
//
// State lasts from the operation that sets it until it is set again, also over
// NewPage: page size (US Letter at first; the last SetPageSize counts), line
// colour (black) and width (0.75 pt) for the shapes, polylines and cell
// borders after it; text colour (the default), font size (12 pt), underline
// and bold (off) and highlight (0xFFFFFF, none) for the runs after it; table
// mode from AddTableCell to EndTableCell; shape-text mode from BeginShapeText
// to EndShapeText.
//
// Protocols callers follow:
// - the destination receives the whole document when the writer is destroyed;
// - NewPage between two pages, never after the last;
// - BeginGroup, members, EndGroup;
// - BeginPolyline (n points), exactly n AddPolylinePoint, EndPolyline;
// - BeginShapeText, text, EndShapeText, then the shape that carries the text
//   (the next shape completed takes it; EndGroup does not);
// - per row BeginTableRow, per cell AddTableCell, its paragraph, EndTableCell,
//   then EndTableRow;
// - BeginParagraph, runs, EndParagraph; BeginPositionedParagraph, runs,
//   EndPositionedParagraph.
class DocumentWriter {
public:
    // Completes the document.
    virtual ~DocumentWriter() = default;

    virtual void SetPageSize(double width, double height) = 0;
    virtual void NewPage() = 0;
    virtual void SetLineColor(int rgb) = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void BeginGroup(double left, double top, double right, double bottom) = 0;
    virtual void EndGroup() = 0;
    virtual void BeginPolyline(double left, double top, double right, double bottom, int pointCount) = 0;
    virtual void AddPolylinePoint(double x, double y) = 0;
    virtual void EndPolyline() = 0;
    virtual void WriteLine(double x1, double y1, double x2, double y2) = 0;
    virtual void WriteTriangle(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
    virtual void WriteParallelogram(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                    double y4) = 0;
    virtual void WriteRectangle(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                double y4) = 0;
    virtual void WriteDiamond(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4) = 0;
    virtual void WriteCircle(double cx, double cy, double r) = 0;
    virtual void WriteEllipse(double cx, double cy, double a, double b, double angle) = 0;
    virtual void WriteArc(double cx, double cy, double a, double b, double angle, double start, double end) = 0;
    virtual void BeginTableRow(double tableLeft, double tableTop, double rowTop, double rowBottom) = 0;
    virtual void AddTableCell(double tableLeft, double cellRight) = 0;
    virtual void EndTableCell() = 0;
    virtual void EndTableRow() = 0;
    virtual void WriteArrow(double x1, double y1, double x2, double y2, int headWidthClass, int headLengthClass,
                            bool closedHead) = 0;
    virtual void WriteCurlArrow(double cx, double cy, double a, double b, double angle, double start, double end,
                                int headWidthClass, int headLengthClass, bool closedHead, bool headAtStart) = 0;
    virtual void SetTextColor(int rgb) = 0;
    virtual void SetFontSize(double height) = 0;
    virtual void SetUnderline(bool on) = 0;
    virtual void SetBold(bool on) = 0;
    virtual void SetHighlightColor(int rgb) = 0;
    virtual void BeginParagraph(int alignment) = 0;
    // One text run in the current format; a line feed ends the paragraph; an empty
    // string writes nothing.
    virtual void WriteText(const std::u16string& text) = 0;
    virtual void EndParagraph() = 0;
    virtual void BeginPositionedParagraph(double x, double y) = 0;
    virtual void EndPositionedParagraph() = 0;
    virtual void BeginShapeText(int alignment) = 0;
    virtual void EndShapeText() = 0;
};
