#pragma once

#include <string_view>
#include <vector>

// Puts one item on a square grid of spacing gridStep: values are rounded to the
// grid, polygons move as a whole so that one corner lands on it, and arcs and
// curl arrows are refitted through their snapped ends. A spacing that is not a
// positive finite number, a kind without a grid rule and a vector too short for
// its kind leave the vector unchanged.
void SnapItemToGrid(std::string_view kind, std::vector<double>* params, double gridStep);
