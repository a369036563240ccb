#include "shapes/ShapeModels.h"

#include <cassert>

#include "shapes/DrawingShape.h"

namespace {

template <class Kind>
std::unique_ptr<RecognizedShape> Make()
{
    return std::make_unique<Kind>();
}

// The one place a kind is registered: put its maker in its row.
constexpr ShapeModelEntry kModelOrder[] = {
    {"drawing", &Make<DrawingShape>},
    {"line", nullptr},
    {"triangle", nullptr},
    {"parallelogram", nullptr},
    {"arrow", nullptr},
    {"curlarrow", nullptr},
    {"table", nullptr},
    {"arc", nullptr},
    {"ellipse", nullptr},
    {"circle", nullptr},
    {"rectangle", nullptr},
    {"diamond", nullptr},
};

}  // namespace

std::span<const ShapeModelEntry> ShapeModelOrder()
{
    return kModelOrder;
}

std::vector<std::unique_ptr<RecognizedShape>> MakeShapeModels()
{
    std::vector<std::unique_ptr<RecognizedShape>> models;
    for (const ShapeModelEntry& entry : kModelOrder) {
        if (entry.make != nullptr) {
            models.push_back(entry.make());
            assert(models.back()->KindName() == entry.keyword);
        }
    }
    return models;
}
