#include "shapes/fits/PointMoments.h"

#include <cassert>
#include <cmath>

void PointMoments::AddPoint(double x, double y)
{
    w += 1.0;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
}

double PointMoments::MeanX() const
{
    assert(w > 0.0);
    return sx / w;
}

double PointMoments::MeanY() const
{
    assert(w > 0.0);
    return sy / w;
}

double PointMoments::Orientation() const
{
    return 0.5 * std::atan2(2.0 * (w * sxy - sx * sy), w * (sxx - syy) + sy * sy - sx * sx);
}

PointMoments::Line PointMoments::LineEquation() const
{
    const double t = Orientation();
    const double s = std::sin(t);
    const double c = std::cos(t);
    return {-s, c, s * MeanX() - c * MeanY()};
}

double PointMoments::VarianceY() const
{
    assert(w > 0.0);
    return (w * syy - sy * sy) / (w * w);
}

bool PointMoments::IsMostlyVertical() const
{
    return w * syy - sy * sy > w * sxx - sx * sx;
}
