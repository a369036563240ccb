#pragma once

#include <cstdint>

#include "ink/Geometry.h"

class PageCollection;

// The margin a page sized to its ink keeps beyond the rightmost and lowest points.
inline constexpr std::int32_t kPointExtentMargin = 32;

// The box of every point of every page; empty without points.
IntRect PointsBoxOfPages(const PageCollection& collection);
// An edge of the points' box plus the margin, saturating at the int range.
std::int32_t EdgePlusMargin(std::int32_t edge);
// Width and height become the points' right and bottom plus the margin; without
// points the size stays.
void SizePageToPoints(PageCollection& collection);
