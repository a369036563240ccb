#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/RtfShapeFrames.h"
#include "ink/DocumentWriter.h"

// Writes converted pages as an RTF document: 7-bit ASCII, characters outside
// ASCII as Unicode escapes, every shape an absolutely placed drawing object.
// The document reaches the destination only when the writer is destroyed,
// because the colour table, which the body fills, comes before the body. A
// write failure shows in the destination's state; nothing is thrown.
class RtfWriter final : public DocumentWriter {
public:
    // The destination is borrowed and must outlive the writer.
    explicit RtfWriter(std::ostream& destination);
    ~RtfWriter() override;

    RtfWriter(const RtfWriter&) = delete;
    RtfWriter& operator=(const RtfWriter&) = delete;

    void SetPageSize(double width, double height) override;
    void NewPage() override;
    void SetLineColor(int rgb) override;
    void SetLineWidth(double width) override;
    void BeginGroup(double left, double top, double right, double bottom) override;
    void EndGroup() override;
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
    void WriteCurlArrow(double cx, double cy, double a, double b, double angle, double start, double end,
                        int headWidthClass, int headLengthClass, bool closedHead, bool headAtStart) override;
    void SetTextColor(int rgb) override;
    void SetFontSize(double height) override;
    void SetUnderline(bool on) override;
    void SetBold(bool on) override;
    void SetHighlightColor(int rgb) override;
    void BeginParagraph(int alignment) override;
    void WriteText(const std::u16string& text) override;
    void EndParagraph() override;
    void BeginPositionedParagraph(double x, double y) override;
    void EndPositionedParagraph() override;
    void BeginShapeText(int alignment) override;
    void EndShapeText() override;

private:
    static constexpr std::int32_t kDefaultPaperWidth = 12240;   // US Letter, twips
    static constexpr std::int32_t kDefaultPaperHeight = 15840;
    static constexpr std::int32_t kDefaultLineWidth = 9525;     // 0.75 pt in EMU
    static constexpr std::int32_t kNoHighlight = 0xffffff;

    void WriteDocument();

    // Everything goes to the pending shape text while shape-text mode is on.
    std::string& Output() { return shapeTextMode ? shapeText : body; }
    void Put(std::string_view text) { Output().append(text); }
    void Put(char character) { Output().push_back(character); }
    void PutInteger(std::int64_t value);
    void PutProperty(std::string_view name, std::int64_t value);
    void PutAlignment(int alignment);

    int ColorIndex(std::int32_t swappedColour);

    void WriteShapeHeader(int shapeType, double left, double top, double right, double bottom);
    void WriteLineProperties();
    void WriteShapeEnd();
    void WriteArcGeometry(double cx, double cy, double a, double b, double angle, double start, double end);
    void WriteArrowheadProperties(std::string_view side, int headWidthClass, int headLengthClass, bool closedHead);
    void WriteRotatedFrame(int shapeType, const ShapeFrame& frame, bool withAdjust);

    std::ostream& destination;
    // The body grows with the page (one coordinate pair per ink point), so it is
    // one string appended in place.
    std::string body;
    std::int32_t paperWidth = kDefaultPaperWidth;
    std::int32_t paperHeight = kDefaultPaperHeight;
    std::int32_t lineColor = 0;
    std::int32_t lineWidth = kDefaultLineWidth;
    std::int32_t textColor = 0;
    std::int32_t fontSize = 24;
    bool underline = false;
    bool bold = false;
    std::int32_t highlightColor = kNoHighlight;
    std::string shapeText;
    bool inTable = false;
    bool shapeTextMode = false;
    std::int64_t polylinePoints = 0;
    std::vector<std::int32_t> colors;
};
