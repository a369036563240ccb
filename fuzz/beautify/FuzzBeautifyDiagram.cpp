#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "beautify/BeautifyDiagram.h"
#include "layout/InkGroup.h"

// A random item set (kinds, indexes with gaps and duplicates, vectors with NaN
// and huge values) through the whole tidying with the callers' options, and
// again with grid snapping on. It must terminate and give one vector per item.
namespace {

constexpr std::string_view kKinds[] = {"line",    "triangle", "parallelogram", "rectangle", "diamond",
                                       "circle",  "ellipse",  "arc",           "table",     "arrow",
                                       "curlarrow", "drawing", "text"};

// Each item: kind byte, index byte, value count byte, then that many doubles.
// At most 16 items: a refit of a narrow arc may walk 2^20 parameters, so larger
// sets only repeat the same paths more slowly.
InkGroupSet ReadItems(const std::uint8_t* data, std::size_t size)
{
    InkGroupSet set;
    if (size < 1) {
        return set;
    }
    set.lastIndex = static_cast<int>(data[0] % 24) - 1;
    std::size_t at = 1;
    while (set.groups.size() < 16 && at + 3 <= size) {
        InkGroup item;
        item.label.Assign(kKinds[data[at] % std::size(kKinds)]);
        item.index = static_cast<int>(data[at + 1] % 32) - 2;
        const std::size_t count = data[at + 2] % 17;
        at += 3;
        for (std::size_t i = 0; i < count && at + sizeof(double) <= size; ++i, at += sizeof(double)) {
            double value = 0.0;
            std::memcpy(&value, data + at, sizeof(double));
            item.params.push_back(value);
        }
        set.groups.push_back(std::move(item));
    }
    return set;
}

void Check(const InkGroupSet& set, const std::vector<int>& slots, const std::vector<std::vector<double>>& params)
{
    if (params.size() != set.groups.size() || slots.size() != static_cast<std::size_t>(std::max(set.lastIndex + 1, 0))) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InkGroupSet set = ReadItems(data, size);
    constexpr double kUnit = 100.0;
    for (const bool grid : {false, true}) {
        std::vector<int> slots;
        std::vector<std::vector<double>> params;
        BeautifyDiagram(&set, &slots, &params, true, std::numbers::pi * 0.25, 0.3, true, 0.7 * kUnit, true, grid,
                        0.1 * kUnit);
        Check(set, slots, params);
    }
    return 0;
}
