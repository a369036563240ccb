#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"
#include "recognition/content/ContentShapeGroup.h"
#include "shapes/ShapeFactory.h"

// Converted-content items built from points and shape text forms, shared by
// the tests of the content items and of their layout.
namespace content_fixtures {

inline InkStroke StrokeOf(std::vector<Point> points, PenStyle pen = PenStyle{})
{
    InkStroke stroke(pen);
    stroke.path.points = std::move(points);
    return stroke;
}

inline std::unique_ptr<Shape> ShapeFromText(const std::string& text)
{
    std::istringstream in(text);
    ImbueClassic(in);
    std::unique_ptr<Shape> shape = ReadShape(in);
    EXPECT_TRUE(shape && !in.fail()) << text;
    return shape;
}

// A group of one stroke with one candidate, given by its text form.
inline ContentShapeGroup GroupWith(const std::string& shapeText, std::vector<Point> ink)
{
    const std::unique_ptr<Shape> shape = ShapeFromText(shapeText);
    ContentShapeGroup group;
    group.AddStroke(StrokeOf(std::move(ink)));
    group.AddCandidate(*shape);
    return group;
}

// The text form of an item, written through a classic-locale stream.
template <typename Item>
std::string Written(const Item& item)
{
    std::ostringstream out;
    ImbueClassic(out);
    item.Write(out);
    return out.str();
}

}  // namespace content_fixtures
