#pragma once

#include <sstream>
#include <string>

#include "shapes/Shape.h"

// A shape's parameters and text form as plain values, for comparing in tests.
namespace shape_values {

inline ShapeParams ParamsOf(const Shape& shape)
{
    ShapeParams params;
    shape.GetParams(params);
    return params;
}

// Through a stream left in the global locale, so a test can show that the text
// form does not depend on it.
inline std::string Written(const Shape& shape)
{
    std::ostringstream out;
    shape.Write(out);
    return out.str();
}

}  // namespace shape_values
