#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/textlines/TextLineGrouper.h"

// Strokes straight from the bytes, as wild as a damaged file can make them: a
// header byte picks the writing size and whether text flags are given; each
// stroke is a point-count byte (0 makes an empty stroke), a flag byte, then
// eight bytes of x and y per point. The lines must cover every stroke in order,
// none longer than 62 strokes, and the cost must not be NaN.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int writingSize = static_cast<int>(data[0] & 0x7f) - 8;
    const bool withFlags = (data[0] & 0x80) != 0;
    StrokeList strokes;
    std::vector<std::uint8_t> flags;
    std::size_t at = 1;
    while (at + 2 <= size && strokes.Count() < 300) {
        const int pointCount = data[at];
        flags.push_back(data[at + 1] & 1);
        at += 2;
        InkStroke& stroke = strokes.strokes.emplace_back();
        stroke.pen.colour = flags.back() != 0 ? 0xff000000u : 0xff0000b0u;
        for (int i = 0; i < pointCount && at + 8 <= size; ++i) {
            Point point;
            std::memcpy(&point.x, data + at, 4);
            std::memcpy(&point.y, data + at + 4, 4);
            at += 8;
            stroke.path.points.push_back(point);
        }
    }
    const int n = static_cast<int>(strokes.Count());
    TextLineGrouper grouper = withFlags ? TextLineGrouper(strokes, writingSize, flags) : TextLineGrouper(strokes, writingSize);
    grouper.Run(n);
    if (n > 0 && std::isnan(grouper.BestCost(0))) {
        std::abort();
    }
    int begin = 0;
    for (const int end : grouper.ExclusiveLineEnds()) {
        if (end <= begin || end - begin > 62 || grouper.LineEnd(begin) != end - 1) {
            std::abort();
        }
        begin = end;
    }
    if (begin != n) {
        std::abort();
    }
    return 0;
}
