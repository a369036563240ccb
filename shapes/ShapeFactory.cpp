/*
 * Turns keywords and text into shapes through the model table, so a kind registered there can be
 * read here without further changes.
 */
#include "shapes/ShapeFactory.h"

#include <string>

#include "shapes/ShapeModels.h"

std::unique_ptr<Shape> CreateShapeByName(std::string_view keyword)
{
    for (const ShapeModelEntry& entry : ShapeModelOrder()) {
        if (entry.keyword == keyword) {
            return entry.make == nullptr ? nullptr : entry.make();
        }
    }
    return nullptr;
}

std::unique_ptr<Shape> ReadShape(std::istream& in)
{
    std::string keyword;
    if (!(in >> keyword)) {
        return nullptr;
    }
    std::unique_ptr<Shape> shape = CreateShapeByName(keyword);
    if (shape != nullptr) {
        // The keyword is already consumed, so the kind's Read starts at the score.
        shape->Read(in);
    }
    return shape;
}
