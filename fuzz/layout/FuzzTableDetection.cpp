#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "layout/tables/TableDetection.h"
#include "testing/fuzz/FuzzBytes.h"

// Strokes straight from the bytes, as wild as a damaged file can make them:
// counted strokes (see FuzzBytes.h), at most 24, after a first byte that puts
// the stroke it names into a known line. Detection must succeed, give every
// stroke its end corners within its points, and hand each stroke to at most
// one candidate, numbered in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    FuzzBytes bytes(data, size);
    const std::int32_t knownStroke = bytes.Byte();
    StrokeRecordArray strokes;
    for (std::vector<Point>& points : CountedStrokes(bytes, 256, 24)) {
        strokes.emplace_back().points = std::move(points);
    }
    const std::vector<StrokeRange> knownLines = {{knownStroke, knownStroke}};
    std::vector<StrokeEndCorners> endCorners;
    InkGroupSet tables;
    if (!DetectTables(strokes, TableLineParams(), endCorners, tables, knownLines) ||
        endCorners.size() != strokes.size()) {
        std::abort();
    }
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        const std::int32_t count = strokes[s].Count();
        const StrokeEndCorners corners = endCorners[s];
        const bool inside = count == 0 ? corners == StrokeEndCorners{}
                                       : corners.first >= 0 && corners.first < count && corners.last >= 0 &&
                                             corners.last < count;
        if (!inside) {
            std::abort();
        }
    }
    std::vector<bool> taken(strokes.size(), false);
    std::int32_t index = 0;
    for (const InkGroup& group : tables.groups) {
        if (group.index != index++ || group.strokes.empty()) {
            std::abort();
        }
        for (const std::int32_t stroke : group.strokes) {
            if (stroke < 0 || static_cast<std::size_t>(stroke) >= strokes.size() || taken[static_cast<std::size_t>(stroke)] ||
                stroke == knownStroke) {
                std::abort();
            }
            taken[static_cast<std::size_t>(stroke)] = true;
        }
    }
    if (tables.lastIndex != index - 1) {
        std::abort();
    }
    return 0;
}
