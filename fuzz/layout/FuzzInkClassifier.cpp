#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ink/SegmentedInk.h"
#include "layout/InkClassifier.h"

// Strokes straight from the bytes, as wild as a damaged file can make them:
// each stroke is a point-count byte (0 makes an empty stroke), then eight bytes
// of x and y per point. After the run every stroke must have a flag, the
// writing size must be at least 1 and exactly the flagged strokes must sit in
// "text" groups.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SegmentedInk ink(2100, 2970);
    std::size_t at = 0;
    // The recogniser runs several times per stroke; a few dozen strokes find the faults.
    while (at < size && ink.StrokeCount() < 40) {
        const int pointCount = data[at++] & 0x3f;
        InkStroke stroke;
        for (int i = 0; i < pointCount && at + 8 <= size; ++i) {
            Point point;
            std::memcpy(&point.x, data + at, 4);
            std::memcpy(&point.y, data + at + 4, 4);
            at += 8;
            stroke.path.points.push_back(point);
        }
        ink.AddStroke(stroke, -1);
    }
    const std::size_t count = ink.StrokeCount();
    InkClassifier classifier(ink);
    classifier.Run();
    if (ink.StrokeCount() != count || classifier.TextFlags().size() != count || classifier.WritingSize() < 1) {
        std::abort();
    }
    for (std::size_t k = 0; k < count; ++k) {
        const int group = ink.GroupOfStroke(static_cast<int>(k));
        const bool grouped = group >= 0 && ink.GroupLabel(group) == "text";
        if (grouped != (classifier.TextFlags()[k] != 0) || (group >= 0 && !grouped)) {
            std::abort();
        }
    }
    return 0;
}
