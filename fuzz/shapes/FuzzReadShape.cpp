#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "shapes/ShapeFactory.h"
#include "shapes/kinds/TableShape.h"

namespace {

// What callers do with a shape read from a document: write it again, move it,
// measure it, and copy its parameters into a fresh shape of its kind.
void UseShape(Shape& shape)
{
    std::ostringstream out;
    ImbueClassic(out);
    shape.Write(out);
    ShapeParams params;
    shape.GetParams(params);
    if (std::unique_ptr<Shape> copy = CreateShapeByName(shape.KindName())) {
        copy->SetParams(params);
        copy->SetParamsIfValid(params);
    }
    shape.IsValid();
    shape.Center();
    shape.BoundingBox();
    shape.Area();
    shape.Contains({10.0, 20.0});
    shape.SquaredDistance({10.0, 20.0});
    shape.Translate({1.5, -2.5});
    if (auto* table = dynamic_cast<TableShape*>(&shape)) {
        for (int cell = -1; cell <= table->CellCount() && cell < 64; ++cell) {
            table->CellBox(cell);
            table->CellCenter(cell);
        }
    }
}

}  // namespace

// Reads shapes of any kind from arbitrary text until a read fails or the
// keyword is unknown.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    for (int i = 0; i < 64 && !in.fail(); ++i) {
        std::unique_ptr<Shape> shape = ReadShape(in);
        if (shape == nullptr) {
            break;
        }
        UseShape(*shape);
    }
    return 0;
}
