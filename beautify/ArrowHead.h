#pragma once

#include <vector>

#include "ink/Geometry.h"

// An arrow head as the tidying builds it: two wings leaving the tip at the head
// angle on either side of the shaft, and the point where the shaft meets the head.
struct TidyArrowHead {
    Point wing1;
    Point wing2;
    // The floor half of the wing ends for a closed head, the tip for an open one.
    Point base;
};

// The wing ends P + R(+angle)·d and P + R(-angle)·d, each offset truncated.
void WingEnds(const Point& tip, const Point& d, Point* wing1, Point* wing2);

// The head of length `length` at `tip` for a shaft coming from `tail`. False, with
// *head untouched, when the tail lies on the tip and the shaft has no direction.
bool ConstructArrowHead(const Point& tail, const Point& tip, double length, bool closed, TidyArrowHead* head);

// Turns an arrow's recognised values (shaft, tip, barb ends, closed) into the
// head form: tail, head base, tip, wing 1 end, wing 2 end, closed. The head keeps
// the length of the first barb. A vector shorter than 11 values, or an arrow
// whose tail lies on its tip, is left as it is.
void BuildArrowHead(std::vector<double>* arrow);

// The values of the head form.
inline constexpr std::size_t kArrowValueCount = 11;
