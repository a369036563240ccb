/*
 * Measures, transforms, draws and stores the points of one stroke. Coordinates are 32-bit, so
 * differences and sums are formed in 64 bits and results that go back into 32 bits are saturated.
 * Distances are kept squared, which spares square roots; only the length and the resampling take
 * them. Reading fills a temporary list first, so the path changes only after a complete read.
 */
#include "ink/StrokePath.h"

#include <cmath>
#include <limits>

#include "ink/Canvas.h"
#include "ink/NumericConversions.h"
#include "ink/text/NumberText.h"

void StrokePath::Assign(const Point* first, const Point* last)
{
    points.assign(first, last);
}

bool StrokePath::Equals(const StrokePath& other) const
{
    return points == other.points;
}

bool StrokePath::IsSinglePoint() const
{
    // Comparing neighbours is enough, as equality carries along the path. With no point or one
    // point the loop does not run and the result is true.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i] != points[i - 1]) {
            return false;
        }
    }
    return true;
}

double StrokePath::Length() const
{
    double length = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Widened before subtracting: 2147483647 - (-1) would overflow in 32 bits.
        const std::int64_t dx = std::int64_t{points[i].x} - points[i - 1].x;
        const std::int64_t dy = std::int64_t{points[i].y} - points[i - 1].y;
        length += std::sqrt(SquaredLength(dx, dy));
    }
    return length;
}

IntRect StrokePath::BoundingBox() const
{
    IntRect box;
    for (const Point& point : points) {
        box.Include(point.x, point.y);
    }
    return box;
}

void StrokePath::Translate(std::int32_t dx, std::int32_t dy)
{
    for (Point& point : points) {
        // A coordinate pushed past the range sticks at its limit, so moving back by the same
        // amount may not restore the shape.
        point.x = SaturatingToInt(std::int64_t{point.x} + dx);
        point.y = SaturatingToInt(std::int64_t{point.y} + dy);
    }
}

void StrokePath::Rotate(std::int32_t width, std::int32_t height, int angle)
{
    for (Point& point : points) {
        point = RotatePoint(point, width, height, angle);
    }
}

double StrokePath::DistanceSquared(const Point& p) const
{
    if (points.size() == 1) {
        return SquaredLength(std::int64_t{p.x} - points[0].x, std::int64_t{p.y} - points[0].y);
    }
    if (points.empty()) {
        return std::numeric_limits<double>::max();
    }
    double best = std::numeric_limits<double>::max();
    // The last segment first, A the later point and B the earlier one.
    for (std::size_t i = points.size() - 1; i >= 1; --i) {
        const Point& a = points[i];
        const Point& b = points[i - 1];
        const std::int64_t abx = std::int64_t{b.x} - a.x;
        const std::int64_t aby = std::int64_t{b.y} - a.y;
        const std::int64_t apx = std::int64_t{p.x} - a.x;
        const std::int64_t apy = std::int64_t{p.y} - a.y;
        // This is the projection of AP on AB scaled by the length of AB, so comparing it with 0
        // and the squared length places P before A, beside the segment or past B without dividing.
        const double t = DotProduct(apx, apy, abx, aby);
        const double lengthSquared = SquaredLength(abx, aby);
        double distance;
        // Two equal points give t = 0 and end here, so the division below never sees a zero
        // length.
        if (t <= 0.0) {
            distance = SquaredLength(apx, apy);
        } else if (t < lengthSquared) {
            // With A (0,0), B (10,0) and P (3,4), t is 30 of 100, the cross product is 40, and 40
            // * 40 / 100 gives the squared distance 16.
            const double cross = CrossProduct(abx, aby, apx, apy);
            distance = cross * cross / lengthSquared;
        } else {
            distance = SquaredLength(std::int64_t{p.x} - b.x, std::int64_t{p.y} - b.y);
        }
        if (distance < best) {
            best = distance;
        }
    }
    return best;
}

std::int32_t StrokePath::MinPointDistance(const StrokePath& other) const
{
    if (points.empty() || other.points.empty()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    double best = std::numeric_limits<double>::max();
    for (const Point& a : points) {
        for (const Point& b : other.points) {
            const double distance = SquaredLength(std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y);
            if (distance < best) {
                best = distance;
            }
        }
    }
    // Still squared: (0,0) and (3,4) give 25. From 46341 units apart the square exceeds the int
    // range and saturates.
    return SaturatingToInt(best);
}

void StrokePath::Resample(double step, std::vector<Point2d>& out) const
{
    // Written as !(step > 0.0) so that a NaN step is refused too.
    if (points.empty() || !(step > 0.0) || !std::isfinite(step)) {
        return;
    }
    out.emplace_back(points[0]);
    // Holds how far the walk has gone past the next sample; negative means that much is still
    // missing, and it carries over corners.
    double carried = -step;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2d p(points[i - 1]);
        const Point2d q(points[i]);
        const double length = std::sqrt(SquaredDistance2d(p, q));
        carried += length;
        // carried is negative whenever a segment starts, so a zero length never divides.
        while (carried >= 0.0) {
            // The sample is measured back from q. With step 4 and a first segment of 10, carried
            // is 6 and then 2, giving samples 4 and 8 from p; the -2 left puts the next one 2 into
            // the following segment.
            const double along = carried / length;
            out.emplace_back(q.x + along * (p.x - q.x), q.y + along * (p.y - q.y));
            carried -= step;
        }
    }
}

void StrokePath::Draw(Canvas& canvas) const
{
    if (points.empty()) {
        return;
    }
    // Several coinciding points also become a dot, since a polyline through them would have no
    // length.
    if (IsSinglePoint()) {
        canvas.DrawPoint(static_cast<float>(points[0].x), static_cast<float>(points[0].y));
        return;
    }
    canvas.DrawPolyline(points.data(), SaturatingToInt(static_cast<std::int64_t>(points.size())));
}

void StrokePath::Read(std::istream& in)
{
    const std::optional<std::int32_t> count = ReadCount(in, 1);
    if (!count) {
        return;
    }
    // Points are read one by one: the count comes from the file and never sizes
    // an allocation, so a damaged count fails at the end of the input.
    std::vector<Point> read;
    for (std::int32_t i = 0; i < *count; ++i) {
        Point point;
        in >> point.x >> point.y;
        // This test passes a bare eofbit, but the check after the loop does not: the last number
        // needs a character after it, such as the newline Write puts there.
        if (!in) {
            return;
        }
        read.push_back(point);
    }
    if (in.rdstate() != std::ios::goodbit) {
        return;
    }
    points = std::move(read);
}

void StrokePath::Write(std::ostream& out) const
{
    WriteInteger(out, static_cast<std::int64_t>(points.size()));
    out.put('\n');
    for (const Point& point : points) {
        WriteInteger(out, point.x);
        out.put(' ');
        WriteInteger(out, point.y);
        out.put('\n');
    }
}
