/*
 * Times the drawing of a fixed set of wavy strokes through PainterCanvas, with both of its quality
 * flags off and then with both on. The strokes are built before the timed loop, so an iteration
 * covers clearing the image, setting up the painter and drawing.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>

#include "app/canvas/PainterCanvas.h"

namespace {

// 500 wavy strokes of 200 points each across an A4 page (2100 x 2970 units),
// drawn into a 1050 x 1485 image, as the ink view paints a dense page.
std::vector<std::vector<Point>> DensePage()
{
    std::vector<std::vector<Point>> strokes;
    for (int s = 0; s < 500; ++s) {
        std::vector<Point> points;
        // The last stroke, 499, starts at (1840, 2882) and runs to x 2020, so even with its wave
        // of 20 units it stays on the page.
        const double x0 = 40.0 + (s % 10) * 200.0;
        const double y0 = 40.0 + (s / 10) * 58.0;
        for (int i = 0; i < 200; ++i) {
            const double t = i / 199.0;
            points.push_back({static_cast<std::int32_t>(x0 + 180.0 * t),
                              static_cast<std::int32_t>(y0 + 20.0 * std::sin(t * 25.0 + s))});
        }
        strokes.push_back(std::move(points));
    }
    return strokes;
}

void BM_PaintDensePage(benchmark::State& state)
{
    const bool highQuality = state.range(0) != 0;
    const std::vector<std::vector<Point>> strokes = DensePage();
    QImage image(1050, 1485, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        {
            // The inner scope destroys the canvas while its painter is still active.
            PainterCanvas canvas(painter, highQuality, highQuality);
            canvas.SetPenColor(0xFF0000B0u);
            canvas.SetPenSize(3.0f, 3.0f);
            for (const std::vector<Point>& stroke : strokes) {
                canvas.DrawPolyline(stroke.data(), static_cast<int>(stroke.size()));
            }
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counts strokes, so the factor must match the number DensePage builds.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_PaintDensePage)->ArgName("highQuality")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
