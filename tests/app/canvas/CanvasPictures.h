#pragma once

#include <functional>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "app/canvas/PainterCanvas.h"

// A white picture painted through one PainterCanvas, probed pixel by pixel.
// `setup` prepares the painter first (the view's mapping, a composition mode).
inline QImage PaintPicture(int width, int height, bool smoothCurves, bool highQuality,
                           const std::function<void(PainterCanvas&)>& draw,
                           const std::function<void(QPainter&)>& setup = {})
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (setup) {
        setup(painter);
    }
    {
        PainterCanvas canvas(painter, smoothCurves, highQuality);
        draw(canvas);
    }
    painter.end();
    return image;
}

inline bool Inked(const QImage& image, int x, int y)
{
    return image.valid(x, y) && image.pixel(x, y) != qRgb(255, 255, 255);
}

// Inked pixels in the column x from y0 to y1 (inclusive).
inline int InkedInColumn(const QImage& image, int x, int y0, int y1)
{
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        count += Inked(image, x, y) ? 1 : 0;
    }
    return count;
}

inline int InkedInRow(const QImage& image, int y, int x0, int x1)
{
    int count = 0;
    for (int x = x0; x <= x1; ++x) {
        count += Inked(image, x, y) ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every inked pixel; empty when none is.
inline QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Inked(image, x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}
