#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "ink/StrokeList.h"
#include "recognition/LineGuideModel.h"
#include "testing/fuzz/FuzzBytes.h"

// Counted strokes straight from the bytes (see FuzzBytes.h), as wild as a
// damaged file can make them. A fit must either fail and leave the model as it was, or give
// finite guide lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes bytes(data, size);
    StrokeList strokes;
    for (std::vector<Point>& points : CountedStrokes(bytes, 256, std::numeric_limits<std::size_t>::max())) {
        strokes.strokes.emplace_back().path.points = std::move(points);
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
