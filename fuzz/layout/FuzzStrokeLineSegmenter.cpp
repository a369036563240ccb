#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "layout/textlines/StrokeLineSegmenter.h"

// Strokes straight from the bytes: a point-count byte per stroke (0 makes an
// empty stroke), then eight bytes of x and y per point, so wild coordinates
// reach the segmenter as they can from a damaged file. The lines must cover
// every fed stroke in order and the writing size must stay finite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the cost per line, as the two callers differ there.
    if (size == 0) {
        return 0;
    }
    StrokeLineSegmenter segmenter(200, 10.0, data[0] % 2 == 0 ? 3.0 : 1.0);
    std::size_t at = 1;
    int strokeCount = 0;
    while (at < size) {
        const int pointCount = data[at++];
        segmenter.BeginStroke();
        for (int i = 0; i < pointCount && at + 8 <= size; ++i) {
            std::int32_t x = 0;
            std::int32_t y = 0;
            std::memcpy(&x, data + at, 4);
            std::memcpy(&y, data + at + 4, 4);
            at += 8;
            segmenter.AddPoint(x, y);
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
