#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "layout/InkLayoutAnalysis.h"
#include "testing/fuzz/FuzzBytes.h"

// A pen run straight from the bytes, as wild as a damaged file can make it:
// counted strokes (see FuzzBytes.h) of fewer than 48 points, at most 12; an
// empty one gets a point. The analysis must succeed and hand back a partition
// of every stroke of its array into groups numbered in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzBytes bytes(data, size);
    std::vector<std::vector<Point>> ink = CountedStrokes(bytes, 48, 12);
    for (std::vector<Point>& stroke : ink) {
        if (stroke.empty()) {
            stroke.push_back({0, 0});  // every input stroke has a point
        }
    }
    std::vector<LayoutInputStroke> inputs;
    for (const std::vector<Point>& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    InkGroupSet groups;
    StrokeRecordArray strokes;
    LayoutParams params;
    if (AnalyzeInkLayout(groups, strokes, inputs, 0.6, 6.0, params, 100, -1, {}) != kInkLayoutOk ||
        strokes.size() < ink.size()) {
        std::abort();
    }
    std::vector<int> seen(strokes.size(), 0);
    std::int32_t index = 0;
    for (const InkGroup& group : groups.groups) {
        if (group.index != index++) {
            std::abort();
        }
        for (const std::int32_t stroke : group.strokes) {
            if (stroke < 0 || static_cast<std::size_t>(stroke) >= strokes.size() ||
                ++seen[static_cast<std::size_t>(stroke)] != 1) {
                std::abort();
            }
        }
    }
    for (const int count : seen) {
        if (count != 1) {
            std::abort();
        }
    }
    if (groups.lastIndex != index - 1) {
        std::abort();
    }
    return 0;
}
