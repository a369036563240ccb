#pragma once

#include <istream>
#include <memory>
#include <string_view>

#include "shapes/Shape.h"

// A new shape of the kind with exactly this keyword (case-sensitive, whole
// string), with its defaults, weight 1 and score 0; null for any other text.
std::unique_ptr<Shape> CreateShapeByName(std::string_view keyword);

// Reads one shape's text form: the keyword word, then the kind's own Read.
// Null for an unknown keyword, of which only that word has been consumed. A
// malformed value after a known keyword still gives the shape, with the
// stream failed: the caller checks the stream before using it.
std::unique_ptr<Shape> ReadShape(std::istream& in);
