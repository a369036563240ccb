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

void PointMoments::AddSegment(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0) {
        return;
    }
    w += length;
    sx += length * (x1 + x2) / 2.0;
    sy += length * (y1 + y2) / 2.0;
    sxx += length * (x1 * x1 + x1 * x2 + x2 * x2) / 3.0;
    syy += length * (y1 * y1 + y1 * y2 + y2 * y2) / 3.0;
    sxy += length * (2.0 * x1 * y1 + x2 * y1 + x1 * y2 + 2.0 * x2 * y2) / 6.0;
}

void PointMoments::Add(const PointMoments& other)
{
    w += other.w;
    sx += other.sx;
    sy += other.sy;
    sxx += other.sxx;
    syy += other.syy;
    sxy += other.sxy;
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

double PointMoments::LineResidual() const
{
    assert(w > 0.0);
    const double cxx = w * sxx - sx * sx;
    const double cyy = w * syy - sy * sy;
    const double cxy = w * sxy - sx * sy;
    return (cxx + cyy - std::sqrt((cxx - cyy) * (cxx - cyy) + 4.0 * cxy * cxy)) / (2.0 * w * w);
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
