#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ink/StrokeList.h"
#include "recognition/LineGuideModel.h"

// Strokes straight from the bytes, as wild as a damaged file can make them: a
// point-count byte per stroke (0 makes an empty stroke), then eight bytes of x and
// y per point. A fit must either fail and leave the model as it was, or give
// finite guide lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StrokeList strokes;
    std::size_t at = 0;
    while (at < size) {
        const int pointCount = data[at++];
        InkStroke& stroke = strokes.strokes.emplace_back();
        for (int i = 0; i < pointCount && at + 8 <= size; ++i) {
            Point point;
            std::memcpy(&point.x, data + at, 4);
            std::memcpy(&point.y, data + at + 4, 4);
            at += 8;
            stroke.path.points.push_back(point);
        }
    }
    LineGuideModel model;
    model.slope = 0.5;
    if (!model.Fit(strokes)) {
        if (model.slope != 0.5 || model.offsets[0] != 0.0) {
            std::abort();
        }
        return 0;
    }
    if (!std::isfinite(model.slope)) {
        std::abort();
    }
    for (const double offset : model.offsets) {
        if (!std::isfinite(offset)) {
            std::abort();
        }
    }
    return 0;
}
