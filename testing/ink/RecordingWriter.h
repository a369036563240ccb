/*
 * Stands in for a real document writer: code under test calls it through the DocumentWriter
 * interface, and the test then reads the collected strings. The log is its only state, so calls
 * are accepted in any order and no Begin has to be matched by an End. One instance used for
 * several runs gathers them all in one log.
 */
#pragma once

#include <string>
#include <vector>

#include "ink/DocumentWriter.h"

// A document writer that logs every call with its arguments, in order, as
// "Name(arg, ...)" (see CallFormat.h); colours are logged as hexadecimal.
class RecordingWriter : public DocumentWriter {
public:
    // Public so that a test can compare it directly or clear it between steps; no method here
    // removes entries. Each call adds exactly one, so the size equals the number of calls since
    // the last clear.
    std::vector<std::string> calls;

    void SetPageSize(double width, double height) override;
    void NewPage() override;
    void SetLineColor(int rgb) override;
    void SetLineWidth(double width) override;
    void BeginGroup(double left, double top, double right, double bottom) override;
    void EndGroup() override;
    // The point count is known before the points arrive, and each point then comes as a separate
    // AddPolylinePoint entry.
    void BeginPolyline(double left, double top, double right, double bottom, int pointCount) override;
    void AddPolylinePoint(double x, double y) override;
    void EndPolyline() override;
    void WriteLine(double x1, double y1, double x2, double y2) override;
    void WriteTriangle(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void WriteParallelogram(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                            double y4) override;
    void WriteRectangle(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                        double y4) override;
    void WriteDiamond(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) override;
    void WriteCircle(double cx, double cy, double r) override;
    void WriteEllipse(double cx, double cy, double a, double b, double angle) override;
    void WriteArc(double cx, double cy, double a, double b, double angle, double start, double end) override;
    void BeginTableRow(double tableLeft, double tableTop, double rowTop, double rowBottom) override;
    void AddTableCell(double tableLeft, double cellRight) override;
    void EndTableCell() override;
    void EndTableRow() override;
    void WriteArrow(double x1, double y1, double x2, double y2, int headWidthClass, int headLengthClass,
                    bool closedHead) override;
    // Overrides have to keep the argument order of the interface, since that order is also the
    // order in the log.
    void WriteCurlArrow(double cx, double cy, double a, double b, double angle, double start, double end,
                        int headWidthClass, int headLengthClass, bool closedHead, bool headAtStart) override;
    void SetTextColor(int rgb) override;
    void SetFontSize(double height) override;
    void SetUnderline(bool on) override;
    void SetBold(bool on) override;
    void SetHighlightColor(int rgb) override;
    void BeginParagraph(int alignment) override;
    // The text is formatted during the call, so the log holds no reference to the caller's string.
    void WriteText(const std::u16string& text) override;
    void EndParagraph() override;
    void BeginPositionedParagraph(double x, double y) override;
    void EndPositionedParagraph() override;
    void BeginShapeText(int alignment) override;
    void EndShapeText() override;
};
