#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/textlines/TextLineGrouper.h"
#include "testing/fuzz/FuzzBytes.h"

// Strokes straight from the bytes, as wild as a damaged file can make them: a
// header byte picks the writing size and whether text flags are given; each
// stroke is a point-count byte (0 makes an empty stroke), a flag byte, then
// that many raw points (see FuzzBytes.h). The lines must cover every stroke in order,
// none longer than 62 strokes, and the cost must not be NaN.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    FuzzBytes bytes(data, size);
    const std::uint8_t header = bytes.Byte();
    const int writingSize = static_cast<int>(header & 0x7f) - 8;
    const bool withFlags = (header & 0x80) != 0;
    StrokeList strokes;
    std::vector<std::uint8_t> flags;
    while (bytes.Remaining() >= 2 && strokes.Count() < 300) {
        const int pointCount = bytes.Byte();
        flags.push_back(bytes.Byte() & 1);
        InkStroke& stroke = strokes.strokes.emplace_back();
        stroke.pen.colour = flags.back() != 0 ? 0xff000000u : 0xff0000b0u;
        stroke.path.points = bytes.RawPoints(pointCount);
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
