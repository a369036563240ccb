#pragma once

#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>
#include <QTransform>
#include <QVector>

#include "ink/Canvas.h"

class QPainter;
class QPainterPath;
class QRectF;

// The Canvas over a QPainter, made for one paint and destroyed before it ends.
// It saves the painter's state on construction and restores it on destruction;
// the painter's transform at construction (the view's page mapping) is the base
// every SetOrigin shift is put in front of. Pens, brushes and text settings
// start from the Canvas defaults on every canvas, so callers set what they need.
//
// Drawing follows the ink model's pen: an elliptic nib (width x height), round
// or square caps with round joins, dash patterns in pen widths with flat dash
// ends, a double line of two bands each a fifth of the pen wide. Outlines are
// never filled. Text is drawn in the fill colour with a face covering Latin,
// Hangul and Han; its height in logical units is the font size rounded, taken
// as the font's ascent plus descent.
class PainterCanvas final : public Canvas {
public:
    using Canvas::DrawText;
    using Canvas::DrawTextInRect;
    using Canvas::MeasureText;
    using Canvas::MeasureTextInRect;

    // Above this height (logical units) no font is made: the text is neither
    // drawn nor measured (its box is empty at the point).
    static constexpr int kMaxFontHeight = 32768;

    PainterCanvas(QPainter& painter, bool smoothCurves, bool highQuality);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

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
    void MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop,
                     float* outRight, float* outBottom) override;

    // For tests: the height the cached font was made for (0 before any text)
    // and how often a font has been made on this canvas.
    int CachedFontHeightForTest() const { return fontHeight_; }
    int FontBuildsForTest() const { return fontBuilds_; }

private:
    void StrokePath(const QPainterPath& path);
    // Makes or reuses the font; false when no font can be made for the size.
    bool PrepareFont();
    int TextFlags(bool inRect) const;
    bool MeasureBox(const std::u16string& text, const QRectF& layout, bool inRect, QRectF& box);

    QPainter& painter_;
    QTransform base_;
    bool smoothCurves_;
    bool highQuality_;

    QColor penColor_{0, 0, 0};
    float penWidth_ = 1.0f;
    float penHeight_ = 1.0f;
    Qt::PenCapStyle cap_ = Qt::RoundCap;
    QVector<qreal> dashes_;
    bool doubleLine_ = false;

    QColor fillColor_{0, 0, 0};
    float fontSize_ = 50.0f;
    int fontStyle_ = 0;
    int horizontalAlign_ = 0;
    int verticalAlign_ = 0;
    std::uint32_t textBackground_ = 0xFFFFFFFFu;

    QFont font_;
    bool hasFont_ = false;
    int fontHeight_ = 0;
    int fontWeight_ = 0;
    int fontBits_ = 0;
    int fontBuilds_ = 0;
};
