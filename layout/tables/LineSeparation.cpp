#include "layout/tables/LineSeparation.h"

#include <algorithm>
#include <cmath>

// Why the test holds. The line kind's error is 8 (725 r + 14.1 g^2) / L^2
// (or a rejection): r the least eigenvalue of the length-weighted covariance
// of the segments, g the length along the fitted axis u that no stroke's
// projection covers, L the extent of the points' projections on u. Let D be
// the distance of the two box centres, S the mean of the box diagonals, so
// D >= 2.5 S, and alpha (1 - alpha) >= 0.11 the product of the length shares.
// Every point, segment and mean lies in its own box, so along any direction
// the two projections are at least (D |cos| - S) apart, and L <= D + S.
// - If the covariance's two eigenvalues differ by at most 0.01 (D + S)^2,
//   r is at least half the trace less that: the trace holds the between-group
//   part alpha (1 - alpha) (D - S)^2, which gives an error above 29.
// - Otherwise the fitted axis is the principal one up to rounding. Where its
//   angle to the line of centres has a sine of at least 0.65, the groups lie
//   at least 0.25 D apart across it, r >= alpha (1 - alpha) (0.25 D)^2 and
//   the error is above 20; below that, the cosine is above 0.76, g >= 0.36 D
//   and the error is above 7.
// So every maxError up to 1.5 is beaten nearly five times over. The rounding
// of the moments is of the order (segments) x eps x (largest coordinate)^2;
// while that stays below 1e-8 (D + S)^2 it can move neither r, nor the axis,
// nor g by more than a sliver of those margins.

namespace {

constexpr double kFarApart = 2.5;
constexpr double kSmallestShareProduct = 0.11;
constexpr double kLargestMaxError = 1.5;

// Coordinates come from ints, so the squares cannot overflow.
double Length(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

double Diagonal(const InkExtent& extent)
{
    return Length(extent.maxX - extent.minX, extent.maxY - extent.minY);
}

double LargestMagnitude(const InkExtent& extent)
{
    return std::max({std::fabs(extent.minX), std::fabs(extent.minY), std::fabs(extent.maxX),
                     std::fabs(extent.maxY)});
}

}  // namespace

void InkExtent::Add(std::span<const Point> points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        if (empty) {
            minX = maxX = x;
            minY = maxY = y;
            empty = false;
        }
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        if (i > 0) {
            length += Length(x - points[i - 1].x, y - points[i - 1].y);
            ++segments;
        }
    }
}

void InkExtent::Add(const InkExtent& other)
{
    if (other.empty) {
        return;
    }
    if (empty) {
        *this = other;
        return;
    }
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
    length += other.length;
    segments += other.segments;
}

bool SurelyNotOneLine(const InkExtent& a, const InkExtent& b, double maxError)
{
    if (a.empty || b.empty || !(maxError <= kLargestMaxError)) {
        return false;
    }
    const double total = a.length + b.length;
    if (!(total > 0.0)) {
        return false;
    }
    const double share = a.length / total;
    if (!(share * (1.0 - share) >= kSmallestShareProduct)) {
        return false;
    }
    const double dx = (b.minX + b.maxX) / 2.0 - (a.minX + a.maxX) / 2.0;
    const double dy = (b.minY + b.maxY) / 2.0 - (a.minY + a.maxY) / 2.0;
    const double centres = Length(dx, dy);
    const double reach = (Diagonal(a) + Diagonal(b)) / 2.0;
    if (!(centres >= kFarApart * reach)) {
        return false;
    }
    const double largest = std::max(LargestMagnitude(a), LargestMagnitude(b));
    const double rounding = (static_cast<double>(a.segments + b.segments) + 16.0) * 0x1p-45 * largest * largest;
    const double span = centres + reach;
    return rounding <= 1e-8 * span * span;
}
