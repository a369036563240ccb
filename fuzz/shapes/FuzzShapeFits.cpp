#include <cstddef>
#include <cstdint>
#include <vector>

#include "shapes/fits/ConicMoments.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/PolylineSimplification.h"
#include "shapes/ShapeRecognizerCore.h"
#include "testing/fuzz/FuzzBytes.h"

// Runs the fits over strokes of arbitrary coordinates, as a damaged ink file
// could give them: nothing may overflow, crash or hang. The bytes are raw
// points; x = 0x7fffffff breaks the stroke, up to 16 strokes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes bytes(data, size);
    const std::vector<std::vector<Point>> strokes = MarkedStrokes(bytes, 0x7fffffff, 16);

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
