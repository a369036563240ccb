#pragma once

#include <string_view>
#include <vector>

#include "ink/Geometry.h"

// Where two connector ends meet without a shape between them: the crossing of
// the lines they run along near those ends. A straight connector gives its own
// line; an arc or curl arrow gives its end tangent and its chord, and the
// candidate nearest the ends is taken. On success the point is added to *sum
// (saturating); a parallel pair or a crossing too far out sets *rejected.
void ConnectorMeetingPoint(Point* sum, std::string_view kind1, char anchor1, const std::vector<double>& params1,
                           std::string_view kind2, char anchor2, const std::vector<double>& params2, bool* rejected);

// The crossing of line q1-q2 with line p1-p2, measured along the second from p2:
// none when they are parallel, when the crossing lies more than nine lengths
// beyond p1, or when it is not a finite point.
bool LineCrossing(const Point& q1, const Point& q2, const Point& p1, const Point& p2, Point* crossing);
