#include "shapes/ShapeModels.h"

#include <cassert>

#include "shapes/ArcShape.h"
#include "shapes/ArrowShape.h"
#include "shapes/CircleShape.h"
#include "shapes/CurlArrowShape.h"
#include "shapes/DiamondShape.h"
#include "shapes/DrawingShape.h"
#include "shapes/EllipseShape.h"
#include "shapes/LineShape.h"
#include "shapes/ParallelogramShape.h"
#include "shapes/RectangleShape.h"
#include "shapes/TableShape.h"
#include "shapes/TriangleShape.h"

namespace {

template <class Kind>
std::unique_ptr<RecognizedShape> Make()
{
    return std::make_unique<Kind>();
}

// The one place a kind is registered: put its maker in its row.
constexpr ShapeModelEntry kModelOrder[] = {
    {"drawing", &Make<DrawingShape>},
    {"line", &Make<LineShape>},
    {"triangle", &Make<TriangleShape>},
    {"parallelogram", &Make<ParallelogramShape>},
    {"arrow", &Make<ArrowShape>},
    {"curlarrow", &Make<CurlArrowShape>},
    {"table", &Make<TableShape>},
    {"arc", &Make<ArcShape>},
    {"ellipse", &Make<EllipseShape>},
    {"circle", &Make<CircleShape>},
    {"rectangle", &Make<RectangleShape>},
    {"diamond", &Make<DiamondShape>},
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
