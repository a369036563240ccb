/*
 * Finds where two connectors would meet if their ends were extended. ConnectorMeetingPoint has
 * ReadEndLines turn each end into one line, or into a tangent and a chord, crosses the lines of
 * one connector with those of the other and picks among the crossings by distance. LineCrossing
 * does the arithmetic and limits how far out a crossing may lie. When a vector is too short or no
 * crossing exists the pair is rejected, and *sum stays as it was.
 */
#include "beautify/MeetingPoint.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "beautify/BeautifyNumbers.h"
#include "beautify/ItemGeometry.h"

namespace {

struct Line {
    Point p1;
    Point p2;
};

// A connector end's lines: a straight connector's own line, or an arc's end
// tangent and chord, and the end's point.
struct EndLines {
    // When true, only line and end are filled; when false, tangent, chord and end are, and line
    // keeps its default.
    bool straight = true;
    Line line;
    Line tangent;
    Line chord;
    Point end;
};

bool StraightKind(std::string_view kind)
{
    return kind == "line" || kind == "arrow";
}

bool ReadEndLines(std::string_view kind, char anchor, const std::vector<double>& v, EndLines* lines)
{
    const bool isA = anchor == 'A';
    if (StraightKind(kind)) {
        if (!HasValuesFor(kind, v)) {
            return false;
        }
        const Point a = WholePointAt(v, 0);
        const Point b = WholePointAt(v, kind == "line" ? 2 : 4);
        lines->straight = true;
        lines->line = {a, b};
        lines->end = isA ? a : b;
        return true;
    }
    if (v.size() < 7) {
        return false;
    }
    const ArcValues arc = ArcValues::From(v);
    const double sinAngle = std::sin(arc.angle);
    const double cosAngle = std::cos(arc.angle);
    const Point s = arc.WholeAt(arc.start);
    const Point e = arc.WholeAt(arc.end);
    const Point2d dStart = EllipseDerivativeAt(arc.a, arc.b, sinAngle, cosAngle, arc.start);
    const Point2d dEnd = EllipseDerivativeAt(arc.a, arc.b, sinAngle, cosAngle, arc.end);
    lines->straight = false;
    // Point order matters because LineCrossing measures its second line from p2: the B tangent has
    // the connector's end there, the A tangent the point one derivative further on.
    if (isA) {
        lines->tangent = {s, {AddWhole(s.x, Trunc(dStart.x)), AddWhole(s.y, Trunc(dStart.y))}};
    } else {
        lines->tangent = {{AddWhole(e.x, Trunc(dEnd.x)), AddWhole(e.y, Trunc(dEnd.y))}, e};
    }
    lines->chord = {s, e};
    lines->end = isA ? s : e;
    return true;
}

struct Candidate {
    bool exists = false;
    Point point;
};

// The length limit of LineCrossing counts along second only, so swapping the arguments can change
// whether a crossing exists.
Candidate Cross(const Line& first, const Line& second)
{
    Candidate c;
    c.exists = LineCrossing(first.p1, first.p2, second.p1, second.p2, &c.point);
    return c;
}

double DistanceTo(const Candidate& c, const Point& reference)
{
    return c.exists ? Distance(c.point, reference) : std::numeric_limits<double>::infinity();
}

}  // namespace

bool LineCrossing(const Point& q1, const Point& q2, const Point& p1, const Point& p2, Point* crossing)
{
    const std::int64_t dx = std::int64_t{q2.x} - q1.x;
    const std::int64_t dy = std::int64_t{q2.y} - q1.y;
    const double den = CrossProduct(std::int64_t{p1.x} - p2.x, std::int64_t{p1.y} - p2.y, dx, dy);
    // This is also zero when the two points of either line coincide, since that line then has no
    // direction.
    if (den == 0.0) {
        return false;
    }
    // s is the position along the second line, 0 at p2 and 1 at p1. For q1 (0, 0), q2 (10, 0), p1
    // (4, 2) and p2 (4, 6) it is 1.5, so y is 6 + 1.5 * (2 - 6) = 0 and the crossing is (4, 0).
    const double s = CrossProduct(std::int64_t{q1.x} - p2.x, std::int64_t{q1.y} - p2.y, dx, dy) / den;
    // No lower limit: a crossing beyond p2 is allowed.
    if (!std::isfinite(s) || s > 10.0) {
        return false;
    }
    *crossing = WholePoint(p2.x + s * static_cast<double>(std::int64_t{p1.x} - p2.x),
                           p2.y + s * static_cast<double>(std::int64_t{p1.y} - p2.y));
    return true;
}

void ConnectorMeetingPoint(Point* sum, std::string_view kind1, char anchor1, const std::vector<double>& params1,
                           std::string_view kind2, char anchor2, const std::vector<double>& params2, bool* rejected)
{
    *rejected = false;
    EndLines first;
    EndLines second;
    if (!ReadEndLines(kind1, anchor1, params1, &first) || !ReadEndLines(kind2, anchor2, params2, &second)) {
        *rejected = true;
        return;
    }
    Candidate chosen;
    if (first.straight && second.straight) {
        chosen = Cross(first.line, second.line);
    } else if (first.straight || second.straight) {
        // Ties go to the chord.
        const Candidate c1 = first.straight ? Cross(first.line, second.tangent) : Cross(first.tangent, second.line);
        const Candidate c2 = first.straight ? Cross(first.line, second.chord) : Cross(first.chord, second.line);
        // A missing crossing counts as infinitely far, so an existing one wins. If both are
        // missing the tie picks c2, which does not exist, and the pair is rejected below.
        chosen = DistanceTo(c2, second.end) <= DistanceTo(c1, second.end) ? c2 : c1;
    } else {
        const Point reference = Midpoint(first.end, second.end);
        const Candidate c[4] = {Cross(first.tangent, second.tangent), Cross(first.chord, second.tangent),
                                Cross(first.tangent, second.chord), Cross(first.chord, second.chord)};
        const double d[4] = {DistanceTo(c[0], reference), DistanceTo(c[1], reference), DistanceTo(c[2], reference),
                             DistanceTo(c[3], reference)};
        for (int i = 0; i < 4; ++i) {
            bool nearest = true;
            for (int j = 0; j < 4; ++j) {
                // The negated <= keeps a NaN distance from ever being nearest. Equal distances go
                // to the lowest index, so the tangent pair comes first; if all four are infinite,
                // c[0] is chosen and then rejected as missing.
                if (!(d[i] <= d[j])) {
                    nearest = false;
                }
            }
            if (nearest) {
                chosen = c[i];
                break;
            }
        }
    }
    if (!chosen.exists) {
        *rejected = true;
        return;
    }
    sum->x = AddWhole(sum->x, chosen.point.x);
    sum->y = AddWhole(sum->y, chosen.point.y);
}
