/*
 * Implements the drawing surface on a borrowed QPainter: setters only store pen, font and
 * alignment values, and the drawing calls read them when they run. Outlines are built as painter
 * paths in logical coordinates and funnel through StrokePath, which turns the stored pen into a
 * nib, dashes or a double line. Text goes through PrepareFont, which caches one font, and
 * TextFlags, so that measured and drawn text share font and layout. The painter's state is saved
 * in the constructor and restored in the destructor, so the painter must outlive the canvas and
 * other saves must be balanced in between.
 */
#include "app/canvas/PainterCanvas.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include "ink/NumericConversions.h"

namespace {

// Callers give angles in radians, while QTransform::rotate and the QPainterPath arc calls take
// degrees.
constexpr float kDegreesPerRadian = 57.29578f;
// Cardinal splines with the tension 0.5 of the original curves.
constexpr double kSplineTension = 0.5;
// The double line's inner gap: the middle three fifths of the pen.
constexpr double kDoubleLineGap = 0.6;

QColor FromArgb(std::uint32_t argb)
{
    return QColor::fromRgba(static_cast<QRgb>(argb));
}

QPointF ToPointF(const Point& point)
{
    return QPointF(point.x, point.y);
}

// Built once on first use. The order matters: Qt tries the families from front to back, so an
// earlier face wins for Han characters that several of them contain.
const QStringList& CjkFaces()
{
    static const QStringList faces = {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans CJK SC"),
                                      QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK JP"),
                                      QStringLiteral("Noto Sans")};
    return faces;
}

// The Bezier piece of the cardinal spline through all points that runs from
// points[index] to points[index + 1], the end points repeated at both ends.
void AddSplineSegment(QPainterPath& path, const Point* points, int count, int index)
{
    // Needs 0 <= index and index + 1 < count. Each inner control point lies a sixth of the
    // neighbours' distance from its end. For x = 0, 6, 12 and index 0, the missing neighbour is
    // replaced by 0, so the control points are 0 + 6/6 = 1 and 6 - 12/6 = 4.
    const QPointF before = ToPointF(points[index > 0 ? index - 1 : 0]);
    const QPointF from = ToPointF(points[index]);
    const QPointF to = ToPointF(points[index + 1]);
    const QPointF after = ToPointF(points[index + 2 < count ? index + 2 : count - 1]);
    const double scale = kSplineTension / 3.0;
    path.cubicTo(from + (to - before) * scale, to - (after - from) * scale, to);
}

QPainterPath SplineSegmentPath(const Point* points, int count, int index)
{
    QPainterPath path(ToPointF(points[index]));
    AddSplineSegment(path, points, count, index);
    return path;
}

} // namespace

// base_ has to be read before any SetOrigin call changes the transform. The last step switches
// antialiasing on, but only if highQuality was given.
PainterCanvas::PainterCanvas(QPainter& painter, bool smoothCurves, bool highQuality)
    : painter_(painter), smoothCurves_(smoothCurves), highQuality_(highQuality)
{
    painter_.save();
    base_ = painter_.transform();
    painter_.setBrush(Qt::NoBrush);
    SetHighQuality(true);
}

PainterCanvas::~PainterCanvas()
{
    painter_.restore();
}

// A canvas made without high quality ignores this call, so the painter keeps the render hints it
// came with.
void PainterCanvas::SetHighQuality(bool on)
{
    if (!highQuality_) {
        return;
    }
    painter_.setRenderHint(QPainter::Antialiasing, on);
    painter_.setRenderHint(QPainter::TextAntialiasing, on);
}

// Replaces the earlier shift instead of adding to it, because it starts from base_ each time. The
// shift is applied before the base, so it is in logical units: with a base that scales by 2,
// SetOrigin(10, 0) puts x = 0 at 20.
void PainterCanvas::SetOrigin(float dx, float dy)
{
    painter_.setTransform(QTransform::fromTranslate(dx, dy) * base_);
}

void PainterCanvas::SetPenColor(std::uint32_t argb)
{
    penColor_ = FromArgb(argb);
}

void PainterCanvas::SetPenSize(float width, float height)
{
    penWidth_ = width;
    penHeight_ = height;
}

// Values other than 0 and 1 leave the current cap unchanged.
void PainterCanvas::SetPenCap(int cap)
{
    if (cap == 0) {
        cap_ = Qt::RoundCap;
    } else if (cap == 1) {
        cap_ = Qt::SquareCap;
    }
}

// Shares dashes_ with SetLongDashed: the later call wins, and switching either one off makes the
// line solid. The numbers are dash and gap lengths in pen widths, so a pen 2 wide gives dashes of
// 10 and gaps of 6.
void PainterCanvas::SetDashed(bool on)
{
    dashes_ = on ? QVector<qreal>{5.0, 3.0} : QVector<qreal>{};
}

void PainterCanvas::SetLongDashed(bool on)
{
    dashes_ = on ? QVector<qreal>{18.0, 6.0} : QVector<qreal>{};
}

void PainterCanvas::SetDoubleLine(bool on)
{
    doubleLine_ = on;
}

void PainterCanvas::SetFillColor(std::uint32_t argb)
{
    fillColor_ = FromArgb(argb);
}

void PainterCanvas::SetFontSize(float size)
{
    fontSize_ = size;
}

void PainterCanvas::SetFontStyle(int bits)
{
    fontStyle_ = bits;
}

void PainterCanvas::SetTextAlign(int alignment)
{
    // The value later indexes a table of three in TextFlags, so anything outside 0 to 2 is dropped
    // and the old alignment stays.
    if (alignment >= 0 && alignment <= 2) {
        horizontalAlign_ = alignment;
    }
}

void PainterCanvas::SetTextLineAlign(int alignment)
{
    if (alignment >= 0 && alignment <= 2) {
        verticalAlign_ = alignment;
    }
}

// 0xFFFFFFFF stands for no background, so DrawText paints nothing behind the text for opaque
// white.
void PainterCanvas::SetTextBackground(std::uint32_t argb)
{
    textBackground_ = argb;
}

// Strokes with the stored pen, not with the painter's own pen, and leaves the painter's transform
// as it was. A width that is zero, negative or not finite gives a cosmetic hairline that ignores
// caps, dashes, nib height and the double line.
void PainterCanvas::StrokePath(const QPainterPath& path)
{
    const bool validWidth = std::isfinite(penWidth_) && penWidth_ > 0.0f;
    if (!validWidth) {
        // The thinnest line the device can show.
        QPen pen(penColor_, 0.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        painter_.strokePath(path, pen);
        return;
    }
    const double width = penWidth_;
    // An elliptic nib: stroke the path mapped back by the nib's vertical scale
    // with a round pen, under that scale, so the pen's circle becomes the nib.
    const bool elliptic = std::isfinite(penHeight_) && penHeight_ > 0.0f && penHeight_ != penWidth_;
    const QTransform saved = painter_.transform();
    QPainterPath shape = path;
    if (elliptic) {
        // For a pen 4 wide and 2 high the scale is 0.5: a point at y = 10 is mapped to 20, stroked
        // with a circle of 4, and drawn back at y = 10 with a nib 4 wide and 2 high. The nib scale
        // stands before the saved transform because Qt applies the left factor first.
        const QTransform nib = QTransform::fromScale(1.0, penHeight_ / width);
        shape = nib.inverted().map(path);
        painter_.setTransform(nib * saved);
    }
    // A round or square cap would lengthen each dash by half a pen width at both ends, shrinking a
    // gap of 3 widths to 2.
    const Qt::PenCapStyle cap = dashes_.isEmpty() ? cap_ : Qt::FlatCap;
    if (doubleLine_) {
        QPainterPathStroker outer;
        outer.setWidth(width);
        outer.setCapStyle(cap);
        outer.setJoinStyle(Qt::RoundJoin);
        QPainterPathStroker inner;
        inner.setWidth(width * kDoubleLineGap);
        inner.setCapStyle(cap);
        inner.setJoinStyle(Qt::RoundJoin);
        if (!dashes_.isEmpty()) {
            outer.setDashPattern(dashes_);
            // The gap's pattern in its own (narrower) widths, so the dashes line up.
            QVector<qreal> scaled;
            for (const qreal dash : dashes_) {
                // A dash of 5 outer widths becomes 5 / 0.6 = 8.33 inner widths, which is the same
                // length along the line.
                scaled.append(dash / kDoubleLineGap);
            }
            inner.setDashPattern(scaled);
        }
        // A pen 10 wide leaves an outline of 10 minus one of 6, so two bands of 2. With round or
        // square caps the outer stroke also reaches further past the ends, which closes the bands
        // there; flat dash ends stay open.
        const QPainterPath bands = outer.createStroke(shape).subtracted(inner.createStroke(shape));
        painter_.fillPath(bands, penColor_);
    } else {
        QPen pen(penColor_, width, Qt::SolidLine, cap, Qt::RoundJoin);
        if (!dashes_.isEmpty()) {
            pen.setDashPattern(dashes_);
        }
        painter_.strokePath(shape, pen);
    }
    // Without this the nib's scale would also distort whatever is drawn next.
    if (elliptic) {
        painter_.setTransform(saved);
    }
}

// Draws a line a hundredth of the pen width long, so that there is a segment to stroke; the
// visible dot comes from the caps on both ends.
void PainterCanvas::DrawPoint(float x, float y)
{
    DrawLine(x, y, x + penWidth_ * 0.01f, y);
}

void PainterCanvas::DrawLine(float x1, float y1, float x2, float y2)
{
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    StrokePath(path);
}

void PainterCanvas::DrawRectangle(float left, float top, float right, float bottom)
{
    QPainterPath path;
    path.addRect(QRectF(left, top, right - left, bottom - top));
    StrokePath(path);
}

// The corner value is the side of each arc's box, so the radius is half of it. With right = 100
// and corner = 10 the top edge stops at 90 while the arc starts at 95; arcTo bridges that distance
// with a straight line. The arcs follow the outline clockwise, and their order must match the
// edges between them.
void PainterCanvas::DrawRoundedRectangle(float left, float top, float right, float bottom, float corner)
{
    // Angles of the original form (clockwise on screen) negated for Qt.
    QPainterPath path(QPointF(left + corner, top));
    path.lineTo(right - corner, top);
    path.arcTo(QRectF(right - corner, top, corner, corner), -270.0, -90.0);
    path.lineTo(right, bottom - corner);
    path.arcTo(QRectF(right - corner, bottom - corner, corner, corner), 0.0, -90.0);
    path.lineTo(left + corner, bottom);
    path.arcTo(QRectF(left, bottom - corner, corner, corner), -90.0, -90.0);
    path.lineTo(left, top + corner);
    path.arcTo(QRectF(left, top, corner, corner), -180.0, -90.0);
    path.closeSubpath();
    StrokePath(path);
}

// All pieces go into one path, so joins are rounded and dashes run on across the points. Fewer
// than two points draw nothing.
void PainterCanvas::DrawPolyline(const Point* points, int count)
{
    if (points == nullptr || count < 2) {
        return;
    }
    QPainterPath path(ToPointF(points[0]));
    for (int i = 0; i + 1 < count; ++i) {
        if (smoothCurves_) {
            AddSplineSegment(path, points, count, i);
        } else {
            path.lineTo(ToPointF(points[i + 1]));
        }
    }
    StrokePath(path);
}

// The whole array is needed even though one piece is drawn: the spline takes its direction from
// the point before the piece, so the result matches the end of the full curve from DrawPolyline.
void PainterCanvas::DrawLastSegment(const Point* points, int count)
{
    if (points == nullptr || count < 2) {
        return;
    }
    if (smoothCurves_) {
        StrokePath(SplineSegmentPath(points, count, count - 2));
    } else {
        DrawLine(static_cast<float>(points[count - 2].x), static_cast<float>(points[count - 2].y),
                 static_cast<float>(points[count - 1].x), static_cast<float>(points[count - 1].y));
    }
}

// With smooth curves this piece depends on the last point too. It therefore differs from what
// DrawLastSegment drew before that point was added, when the end point was repeated in its place.
void PainterCanvas::DrawSecondLastSegment(const Point* points, int count)
{
    if (points == nullptr || count < 3) {
        return;
    }
    if (smoothCurves_) {
        StrokePath(SplineSegmentPath(points, count, count - 3));
    } else {
        DrawLine(static_cast<float>(points[count - 3].x), static_cast<float>(points[count - 3].y),
                 static_cast<float>(points[count - 2].x), static_cast<float>(points[count - 2].y));
    }
}

// Straight lines whatever the smoothing setting; the path stays open.
void PainterCanvas::DrawLines(const PointF* points, int count)
{
    if (points == nullptr || count < 2) {
        return;
    }
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (int i = 1; i < count; ++i) {
        path.lineTo(points[i].x, points[i].y);
    }
    StrokePath(path);
}

// Closing the subpath gives the first corner a join instead of two caps. Two points are accepted
// and give a line there and back.
void PainterCanvas::DrawPolygon(const PointF* points, int count)
{
    if (points == nullptr || count < 2) {
        return;
    }
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (int i = 1; i < count; ++i) {
        path.lineTo(points[i].x, points[i].y);
    }
    path.closeSubpath();
    StrokePath(path);
}

void PainterCanvas::DrawCircle(float cx, float cy, float radius)
{
    QPainterPath path;
    path.addEllipse(QRectF(cx - radius, cy - radius, 2.0f * radius, 2.0f * radius));
    StrokePath(path);
}

void PainterCanvas::DrawEllipse(float cx, float cy, float rx, float ry, float angle)
{
    QPainterPath path;
    path.addEllipse(QRectF(-rx, -ry, 2.0f * rx, 2.0f * ry));
    QTransform place;
    // Qt applies the later call first, so the ellipse is turned about its own centre and then
    // moved. The path is mapped, not the painter, which keeps the nib from turning with it.
    place.translate(cx, cy);
    place.rotate(angle * kDegreesPerRadian);
    StrokePath(place.map(path));
}

void PainterCanvas::DrawArc(float cx, float cy, float rx, float ry, float angle, float start, float sweep)
{
    // The unit circle's arc (Qt counts angles the other way round), then scaled
    // to the ellipse, rotated and moved: start and sweep are parameter angles.
    const QRectF unit(-1.0, -1.0, 2.0, 2.0);
    const double startDegrees = -(start * kDegreesPerRadian);
    const double sweepDegrees = -(sweep * kDegreesPerRadian);
    QPainterPath path;
    // Moves to the arc's start first; otherwise arcTo would add a line from the origin.
    path.arcMoveTo(unit, startDegrees);
    path.arcTo(unit, startDegrees, sweepDegrees);
    QTransform place;
    place.translate(cx, cy);
    place.rotate(angle * kDegreesPerRadian);
    // Scaling is called last and so applied first, on the unit circle. With rx = 20, ry = 10 and a
    // start of 45 degrees the arc begins at about (14.1, 7.1) from the centre before rotation, not
    // on the true 45 degree ray. Mapping the path also keeps the line width even.
    place.scale(rx, ry);
    StrokePath(place.map(path));
}

void PainterCanvas::FillRectangle(float left, float top, float right, float bottom)
{
    painter_.fillRect(QRectF(left, top, right - left, bottom - top), fillColor_);
}

bool PainterCanvas::PrepareFont()
{
    // Rounds halves up for positive sizes: 49.5 gives 50, while 0.4 gives 0 and is refused below.
    const int height = SaturatingToInt(std::trunc(static_cast<double>(fontSize_) + 0.5));
    if (height <= 0 || height > kMaxFontHeight) {
        return false;
    }
    // Bit 1 is bold and is kept apart as a weight; 2 is italic, 4 underline and 8 strikeout.
    const int bits = fontStyle_ & (2 | 4 | 8);
    const int weight = (fontStyle_ & 1) != 0 ? 700 : 400;
    // The cache holds just the latest combination. Callers may therefore prepare the font
    // repeatedly, as DrawText does when it also measures, without building it again.
    if (hasFont_ && height == fontHeight_ && weight == fontWeight_ && bits == fontBits_) {
        return true;
    }
    QFont font;
    font.setFamilies(CjkFaces());
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight == 700 ? QFont::Bold : QFont::Normal);
    font.setItalic((bits & 2) != 0);
    font.setUnderline((bits & 4) != 0);
    font.setStrikeOut((bits & 8) != 0);
    // The height is the whole cell (ascent + descent), as the ink model sizes
    // text; Qt sizes the em, so scale by the face's own cell.
    constexpr int kReference = 1000;
    // Measuring at a large size keeps rounding in the metrics small. If the cell is 1250 at this
    // size, a height of 50 needs an em of 50 * 1000 / 1250 = 40.
    font.setPixelSize(kReference);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    const double em = cell > 0.0 ? height * kReference / cell : height;
    // Qt needs a pixel size above zero, so a tiny result is raised to 1.
    font.setPixelSize(std::max(1, SaturatingToInt(std::round(em))));
    font_ = font;
    hasFont_ = true;
    fontHeight_ = height;
    fontWeight_ = weight;
    fontBits_ = bits;
    ++fontBuilds_;
    return true;
}

// The setters keep both indexes within 0 to 2. Clipping is off because text at a point is laid out
// in a rectangle of no size, and only text in a rectangle wraps.
int PainterCanvas::TextFlags(bool inRect) const
{
    static constexpr int kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr int kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    int flags = kHorizontal[horizontalAlign_] | kVertical[verticalAlign_] | Qt::TextDontClip;
    if (inRect) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

// Returns false with an empty box at the layout's top left corner if there is no font. The font
// must be set before measuring, since boundingRect uses the painter's current one.
bool PainterCanvas::MeasureBox(const std::u16string& text, const QRectF& layout, bool inRect, QRectF& box)
{
    if (!PrepareFont()) {
        box = QRectF(layout.topLeft(), QSizeF(0.0, 0.0));
        return false;
    }
    painter_.setFont(font_);
    box = painter_.boundingRect(layout, TextFlags(inRect), QString::fromStdU16String(text));
    return true;
}

// The empty layout makes the point an anchor: left-aligned text starts at x, right-aligned text
// ends there and centred text straddles it.
void PainterCanvas::DrawText(const std::u16string& text, float x, float y)
{
    const QRectF layout(x, y, 0.0, 0.0);
    if (!PrepareFont()) {
        return;
    }
    // Painted first so that the text lands on top of it; the box comes from the same flags as the
    // text.
    if (textBackground_ != 0xFFFFFFFFu) {
        QRectF box;
        MeasureBox(text, layout, false, box);
        painter_.fillRect(box, FromArgb(textBackground_));
    }
    painter_.setFont(font_);
    // Qt draws text with the painter's pen. Outlines are not affected, as StrokePath passes its
    // own.
    painter_.setPen(fillColor_);
    painter_.drawText(layout, TextFlags(false), QString::fromStdU16String(text));
}

// Wraps at the rectangle's width but may run past its edges, as clipping is off. The text
// background is not painted here.
void PainterCanvas::DrawTextInRect(const std::u16string& text, float left, float top, float right, float bottom)
{
    if (!PrepareFont()) {
        return;
    }
    painter_.setFont(font_);
    painter_.setPen(fillColor_);
    painter_.drawText(QRectF(left, top, right - left, bottom - top), TextFlags(true),
                      QString::fromStdU16String(text));
}

// Needs four valid output pointers and writes them even when no font could be made. The box can be
// larger than the given rectangle.
void PainterCanvas::MeasureTextInRect(const std::u16string& text, float left, float top, float right,
                                      float bottom, float* outLeft, float* outTop, float* outRight,
                                      float* outBottom)
{
    QRectF box;
    MeasureBox(text, QRectF(left, top, right - left, bottom - top), true, box);
    *outLeft = static_cast<float>(box.left());
    *outTop = static_cast<float>(box.top());
    *outRight = static_cast<float>(box.right());
    *outBottom = static_cast<float>(box.bottom());
}

// Uses the same empty layout as DrawText, so the box depends on the alignment and may lie left of
// or above the point.
void PainterCanvas::MeasureText(const std::u16string& text, float x, float y, float* outLeft, float* outTop,
                                float* outRight, float* outBottom)
{
    QRectF box;
    MeasureBox(text, QRectF(x, y, 0.0, 0.0), false, box);
    *outLeft = static_cast<float>(box.left());
    *outTop = static_cast<float>(box.top());
    *outRight = static_cast<float>(box.right());
    *outBottom = static_cast<float>(box.bottom());
}
