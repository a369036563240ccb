#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "layout/textlines/StrokeLineSegmenter.h"
#include "testing/fuzz/FuzzBytes.h"

// Counted strokes straight from the bytes (see FuzzBytes.h), so wild
// coordinates reach the segmenter as they can from a damaged file. The lines
// must cover every fed stroke in order and the writing size must stay finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the cost per line, as the two callers differ there.
    if (size == 0) {
        return 0;
    }
    FuzzBytes bytes(data, size);
    StrokeLineSegmenter segmenter(200, 10.0, bytes.Byte() % 2 == 0 ? 3.0 : 1.0);
    int strokeCount = 0;
    for (const std::vector<Point>& stroke : CountedStrokes(bytes, 256, std::numeric_limits<std::size_t>::max())) {
        segmenter.BeginStroke();
        for (const Point& point : stroke) {
            segmenter.AddPoint(point.x, point.y);
        }
        segmenter.EndStroke();
        ++strokeCount;
    }
    const double writingSize = segmenter.Segment();
    if (!std::isfinite(writingSize) || writingSize < 1.0) {
        std::abort();
    }
    int previousEnd = 0;
    for (int k = 0; k <= segmenter.BreakCount(); ++k) {
        if (segmenter.LineBegin(k) != previousEnd || (strokeCount > 0 && segmenter.LineEnd(k) <= previousEnd)) {
            std::abort();
        }
        previousEnd = segmenter.LineEnd(k);
    }
    if (previousEnd != strokeCount) {
        std::abort();
    }
    return 0;
}
