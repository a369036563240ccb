#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "shapes/Shape.h"

// The recogniser's models in their fixed order. The order matters: fits run in
// it, four fits reuse a model fitted earlier in the same run (ellipse after arc,
// circle after ellipse, rectangle and diamond after parallelogram), and at the
// ranking's boundary the earlier model wins a tie.
struct ShapeModelEntry {
    std::string_view keyword;
    // Makes the kind with its defaults, weight 1 and score 0; null while the
    // kind is not built yet.
    std::unique_ptr<RecognizedShape> (*make)();
};

// All twelve kinds in model order: drawing, line, triangle, parallelogram,
// arrow, curlarrow, table, arc, ellipse, circle, rectangle, diamond.
std::span<const ShapeModelEntry> ShapeModelOrder();

// One fresh model per kind that has a maker, in model order.
std::vector<std::unique_ptr<RecognizedShape>> MakeShapeModels();
