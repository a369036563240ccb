/*
 * Turns fuzzer bytes into shape data and runs the tidying operations on it without checking
 * results, so a failure shows only as a crash, a hang or a sanitizer report. The first byte's top
 * bit picks the path. When set, the remaining bytes become a list of items that is attached and
 * then glued; when clear, that byte picks a kind and the rest becomes one vector of doubles.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "beautify/AngleSnapping.h"
#include "beautify/ArrowHead.h"
#include "beautify/BeautifyNumbers.h"
#include "beautify/ConnectorAttachment.h"
#include "beautify/ConnectorEnds.h"
#include "beautify/ConnectorGluing.h"
#include "beautify/GridSnapping.h"
#include "layout/InkGroup.h"

// A kind and a vector of arbitrary doubles (NaN and huge values included)
// through every per-item operation of the tidying, or a set of 2 to 20 such
// items through attachment and gluing: each call must terminate without
// undefined behaviour, whatever the values.
namespace {

constexpr std::string_view kKinds[] = {"line",    "triangle", "parallelogram", "rectangle", "diamond", "circle",
                                       "ellipse", "arc",      "table",         "arrow",     "curlarrow", "drawing"};

// Decodes whole doubles only, at most 24, and drops the remainder: 20 bytes give two values and
// leave four unread. The copy is needed because the input may be unaligned.
std::vector<double> ReadValues(const std::uint8_t* data, std::size_t size)
{
    std::vector<double> values;
    for (std::size_t at = 0; at + sizeof(double) <= size && values.size() < 24; at += sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data + at, sizeof(double));
        values.push_back(value);
    }
    return values;
}

void Exercise(std::string_view kind, const std::vector<double>& input, int x, int y, double grid)
{
    // Each block starts again from the raw input; later calls inside a block run on the vector the
    // earlier ones left.
    std::vector<double> v = input;
    BuildArrowHead(&v);
    v = input;
    BuildCurlArrowHead(&v);
    v = input;
    SnapShapeAngles(kind, &v, std::numbers::pi / 4, 0.3);
    SnapShapeAngles(kind, &v, grid, 0.3);
    v = input;
    SnapItemToGrid(kind, &v, grid);
    SnapItemToGrid(kind, &v, 10.0);
    v = input;
    MoveArrowTail(x, y, &v);
    MoveArrowTip(y, x, &v);
    if (input.size() >= kArcValueCount) {
        const ArcValues arc = ArcValues::From(input);
        v = input;
        RefitArcToPoint(x, y, &v, arc, std::sin(arc.angle), std::cos(arc.angle), ArcEnd::Start);
        RefitArcToPoint(x, y, &v, arc, std::sin(arc.angle), std::cos(arc.angle), ArcEnd::End);
        RefitArcToPoints(x, y, y, x, &v, arc, std::sin(arc.angle), std::cos(arc.angle));
        v = input;
        MoveCurlArrowEnd(x, y, &v, arc, ArcEnd::Start);
        // The arc is read again from v because the Start move may have changed it; the refits
        // above use the arc of the untouched input.
        MoveCurlArrowEnd(x, y, &v, ArcValues::From(v), ArcEnd::End);
        MoveCurlArrowEnds(x, y, y, x, &v, ArcValues::From(v));
    }
}

// Items as (kind byte, value count byte, values); indexes follow list order.
void ExerciseSet(const std::uint8_t* data, std::size_t size)
{
    InkGroupSet set;
    std::vector<int> slots;
    ItemParams params;
    std::size_t at = 1;
    const std::size_t itemCount = 2 + data[0] % 19;
    while (set.groups.size() < itemCount && at + 2 <= size) {
        const std::string_view kind = kKinds[data[at] % std::size(kKinds)];
        const std::size_t valueCount = data[at + 1] % 17;
        at += 2;
        // The loop condition keeps at within size, so the subtraction cannot wrap; an item cut
        // short by the end of the input gets fewer values.
        const std::size_t bytes = std::min(valueCount * sizeof(double), size - at);
        InkGroup item;
        item.index = static_cast<int>(set.groups.size());
        item.label.Assign(kind);
        item.params = ReadValues(data + at, bytes);
        at += bytes;
        // Slots, params and groups grow in step, so item i has index i and slot i. The values must
        // be copied before the item is moved from.
        slots.push_back(item.index);
        params.push_back(item.params);
        set.groups.push_back(std::move(item));
    }
    set.lastIndex = static_cast<int>(set.groups.size()) - 1;
    std::vector<ConnectionGroup> groups;
    AttachConnectorEnds(&set, slots, params, &groups, 50.0, true);
    std::vector<int> all;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        all.push_back(static_cast<int>(i));
    }
    GlueConnectorEnds(&set, slots, &params, groups, all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // ExerciseSet reads its count byte, data[1] here, without a check of its own.
    if (size < 2) {
        return 0;
    }
    if (data[0] & 0x80) {
        ExerciseSet(data + 1, size - 1);
        return 0;
    }
    const std::string_view kind = kKinds[data[0] % std::size(kKinds)];
    const std::vector<double> values = ReadValues(data + 1, size - 1);
    const int x = values.empty() ? 0 : Trunc(values.front());
    const int y = values.size() < 2 ? 0 : Trunc(values[1] * 1.5);
    const double grid = values.empty() ? 10.0 : values.back();
    Exercise(kind, values, x, y, grid);
    return 0;
}
