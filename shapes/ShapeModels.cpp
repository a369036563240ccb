/*
 * Holds the table that ties each keyword to the function making its kind. The text reader looks up
 * single rows by keyword, while the recogniser takes one model per row from MakeShapeModels. Row
 * order becomes model index, so moving a row changes both the order of the fits and the indices
 * callers use.
 */
#include "shapes/ShapeModels.h"

#include <cassert>

#include "shapes/kinds/ArcShape.h"
#include "shapes/kinds/ArrowShape.h"
#include "shapes/kinds/CircleShape.h"
#include "shapes/kinds/CurlArrowShape.h"
#include "shapes/kinds/DiamondShape.h"
#include "shapes/kinds/DrawingShape.h"
#include "shapes/kinds/EllipseShape.h"
#include "shapes/kinds/LineShape.h"
#include "shapes/kinds/ParallelogramShape.h"
#include "shapes/kinds/RectangleShape.h"
#include "shapes/kinds/TableShape.h"
#include "shapes/kinds/TriangleShape.h"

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
    // The span refers to a constant with static lifetime, so callers may keep it.
    return kModelOrder;
}

std::vector<std::unique_ptr<RecognizedShape>> MakeShapeModels()
{
    std::vector<std::unique_ptr<RecognizedShape>> models;
    for (const ShapeModelEntry& entry : kModelOrder) {
        if (entry.make != nullptr) {
            models.push_back(entry.make());
            // Reading finds a kind by the table's keyword, but writing uses KindName; if the two
            // differed, a written shape could not be read back.
            assert(models.back()->KindName() == entry.keyword);
        }
    }
    return models;
}
