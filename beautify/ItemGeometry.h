#pragma once

#include <string_view>
#include <vector>

#include "beautify/BeautifyNumbers.h"

// Reading items' geometry from their parameter vectors: kind classes, the
// vector of an item index, corners, midpoints and outline samples, all as whole
// numbers.

using ItemParams = std::vector<std::vector<double>>;

// "line", "arrow", "arc" and "curlarrow": items with two ends.
bool IsConnectorKind(std::string_view kind);
// "parallelogram", "rectangle", "diamond" and "table".
bool IsFourCorneredKind(std::string_view kind);

// The vector of the item with this index, or null when the index has no slot.
const std::vector<double>* ItemValues(const std::vector<int>& slotOfItem, const ItemParams& params, int index);
std::vector<double>* ItemValues(const std::vector<int>& slotOfItem, ItemParams& params, int index);

// Whether the vector is long enough for its kind (a table also needs at least
// one column and one row line). Kinds without geometry always are.
bool HasValuesFor(std::string_view kind, const std::vector<double>& values);

// Corners 1 to 4 of a four-cornered kind; a table's come from its first and last
// column and row lines. False for a table whose counts do not fit its vector.
bool FourCorners(std::string_view kind, const std::vector<double>& values, Point corners[4]);

// The floor-half midpoint of two corners.
Point Midpoint(const Point& a, const Point& b);

// The outline point of a circle (cx, cy, r) or an ellipse (cx, cy, a, b, angle)
// at parameter t, truncated.
Point CircleSample(const std::vector<double>& values, double t);
Point EllipseSample(const std::vector<double>& values, double sinAngle, double cosAngle, double t);

// The first strictly nearest of the 128 outline samples to target; the circle
// rule for "circle", the ellipse rule otherwise. Its parameter goes to *t.
Point NearestOutlineSample(std::string_view kind, const std::vector<double>& values, const Point& target, double* t);
