/*
 * Turns an axis angle into a unit direction and maps the covered interval back to points; Set
 * drops earlier projections.
 */
#include "shapes/fits/AxisProjection.h"

#include <cmath>
#include <limits>

void AxisProjection::Set(double x, double y, double angle)
{
    originX = x;
    originY = y;
    cos = std::cos(angle);
    sin = std::sin(angle);
    Reset();
}

void AxisProjection::Reset()
{
    // The limits start reversed, so the first finite projection narrows both.
    lo = std::numeric_limits<double>::max();
    hi = -std::numeric_limits<double>::max();
}

Segment2d AxisProjection::Ends() const
{
    return {{originX + cos * lo, originY + sin * lo}, {originX + cos * hi, originY + sin * hi}};
}
