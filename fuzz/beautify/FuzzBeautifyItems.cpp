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
#include "beautify/ConnectorEnds.h"
#include "beautify/GridSnapping.h"

// A kind and a vector of arbitrary doubles (NaN and huge values included)
// through every per-item operation of the tidying: each call must terminate
// without undefined behaviour, whatever the values.
namespace {

constexpr std::string_view kKinds[] = {"line",    "triangle", "parallelogram", "rectangle", "diamond", "circle",
                                       "ellipse", "arc",      "table",         "arrow",     "curlarrow", "drawing"};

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
        MoveCurlArrowEnd(x, y, &v, ArcValues::From(v), ArcEnd::End);
        MoveCurlArrowEnds(x, y, y, x, &v, ArcValues::From(v));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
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
