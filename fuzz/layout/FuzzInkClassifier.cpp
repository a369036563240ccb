#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "testing/fuzz/ClassifierInkBytes.h"
#include "ink/SegmentedInk.h"
#include "layout/classifier/InkClassifier.h"

// Wild strokes from the bytes (see ClassifierInkBytes.h). After the run every
// stroke must have a flag, the writing size must be at least 1 and exactly the
// flagged strokes must sit in "text" groups.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SegmentedInk ink = ClassifierInkFromBytes(data, size);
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
