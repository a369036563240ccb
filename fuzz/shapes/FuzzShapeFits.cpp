#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shapes/fits/ConicMoments.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/PolylineSimplification.h"
#include "shapes/ShapeRecognizerCore.h"

// Runs the fits over strokes of arbitrary coordinates, as a damaged ink file
// could give them: nothing may overflow, crash or hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::vector<Point>> strokes(1);
    for (std::size_t offset = 0; offset + 8 <= size; offset += 8) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::memcpy(&x, data + offset, 4);
        std::memcpy(&y, data + offset + 4, 4);
        if (x == 0x7fffffff && strokes.size() < 16) {
            strokes.emplace_back();  // a stroke break
            continue;
        }
        strokes.back().push_back({x, y});
    }

    ShapeRecognizerCore core;
    LineFitList lines;
    ConicMoments conic;
    std::vector<int> kept;
    for (const std::vector<Point>& stroke : strokes) {
        const PointArray view{stroke.data(), static_cast<int>(stroke.size())};
        for (const Point& p : stroke) {
            core.AddPoint(p.x, p.y);
        }
        core.EndStroke();
        lines.AddStroke(view);
        for (int i = 1; i < view.count; ++i) {
            conic.AddSegment(view[i - 1].x, view[i - 1].y, view[i].x, view[i].y);
        }
        SimplifyPolyline(kept, view, 28.28);
        (void)view.SquaredDistanceTo(0, 0);
    }
    core.Recognize(12);
    if (core.LineFit().Moments().w > 0.0) {
        const Segment2d ends = core.LineFit().EndPoints();
        (void)core.LineFit().SegmentError(ends.start.x, ends.start.y, ends.end.x, ends.end.y);
    }
    lines.MergeToCount(3, -1e10);
    for (int i = 0; i + 1 < lines.Size(); ++i) {
        (void)lines.Intersection(i, i + 1);
    }
    (void)conic.FitEllipse();
    return 0;
}
