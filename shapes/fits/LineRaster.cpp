#include "shapes/fits/LineRaster.h"

#include <algorithm>
#include <cstdint>

#include "ink/NumericConversions.h"

LineRaster::LineRaster(double x1, double y1, double x2, double y2)
    : originX(x1), originY(y1), squaredLength((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))
{
    lo.fill(10000);
    hi.fill(-10000);
    fx = (x2 - x1) * 255.0 / squaredLength;
    fy = (y2 - y1) * 255.0 / squaredLength;
}

int LineRaster::Along(const Point& p) const
{
    const int along = SaturatingToInt((p.x - originX) * fx + (p.y - originY) * fy);
    return std::clamp(along, 0, 255);
}

int LineRaster::Across(const Point& p) const
{
    return SaturatingToInt((p.x - originX) * fy - (p.y - originY) * fx);
}

void LineRaster::Record(int along, int across)
{
    lo[along] = std::min(lo[along], across);
    hi[along] = std::max(hi[along], across);
}

long long LineRaster::Spread() const
{
    long long spread = 0;
    for (std::size_t i = 0; i < lo.size(); ++i) {
        spread = std::max(spread, static_cast<long long>(hi[i]) - lo[i]);
    }
    return spread;
}

namespace {

// One Bresenham walk from (a0, c0) to (a1, c1). Where the walk runs mostly
// across the line it records whole runs of across steps per bin at once: the
// result is the same as stepping one unit at a time, but ink far off the line
// (a damaged file) cannot make the walk take billions of steps.
void WalkSegment(LineRaster& raster, int a0, std::int64_t c0, int a1, std::int64_t c1)
{
    const int sa = a0 < a1 ? 1 : -1;
    const int sc = c0 < c1 ? 1 : -1;
    const std::int64_t da = a1 > a0 ? a1 - a0 : a0 - a1;
    const std::int64_t dc = c1 > c0 ? c1 - c0 : c0 - c1;
    if (da < dc) {
        std::int64_t e = dc / 2;
        std::int64_t remaining = dc;
        while (remaining > 0) {
            // Steps recorded in this bin: until e reaches dc (e < dc holds here).
            std::int64_t run = da > 0 ? (dc - e + da - 1) / da : remaining;
            run = std::min(run, remaining);
            const std::int64_t runEnd = c0 + (run - 1) * sc;
            raster.Record(a0, static_cast<int>(std::min(c0, runEnd)));
            raster.Record(a0, static_cast<int>(std::max(c0, runEnd)));
            e += run * da;
            c0 += run * sc;
            remaining -= run;
            if (e >= dc) {
                a0 += sa;
                e -= dc;
            }
        }
    } else {
        std::int64_t e = da / 2;
        while (a0 != a1) {
            raster.Record(a0, static_cast<int>(c0));
            e += dc;
            a0 += sa;
            if (e >= da) {
                c0 += sc;
                e -= da;
            }
        }
    }
    raster.Record(a1, static_cast<int>(c1));
}

}  // namespace

void PointArray::RasterizeAcross(LineRaster& raster) const
{
    if (count < 2) {
        return;
    }
    // Each point's place is found once, as the end of one segment and the
    // start of the next.
    int along = raster.Along(points[0]);
    int across = raster.Across(points[0]);
    for (int i = 1; i < count; ++i) {
        const int nextAlong = raster.Along(points[i]);
        const int nextAcross = raster.Across(points[i]);
        WalkSegment(raster, along, across, nextAlong, nextAcross);
        along = nextAlong;
        across = nextAcross;
    }
}
