/*
 * Turns raw parameter vectors into whole-number points that other steps can compare exactly.
 * ItemValues maps an item index through slotOfItem to its vector, HasValuesFor tells whether that
 * vector may be indexed for its kind, and the corner and sample functions then read fixed
 * positions. The sample functions do no length check, so HasValuesFor has to come first.
 * NearestOutlineSample searches a table of cosines and sines that is built once and shared by its
 * calls.
 */
#include "beautify/ItemGeometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

bool IsConnectorKind(std::string_view kind)
{
    return kind == "line" || kind == "arrow" || kind == "arc" || kind == "curlarrow";
}

bool IsFourCorneredKind(std::string_view kind)
{
    return kind == "parallelogram" || kind == "rectangle" || kind == "diamond" || kind == "table";
}

const std::vector<double>* ItemValues(const std::vector<int>& slotOfItem, const ItemParams& params, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= slotOfItem.size()) {
        return nullptr;
    }
    const int slot = slotOfItem[static_cast<std::size_t>(index)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= params.size()) {
        return nullptr;
    }
    return &params[static_cast<std::size_t>(slot)];
}

std::vector<double>* ItemValues(const std::vector<int>& slotOfItem, ItemParams& params, int index)
{
    // Dropping const is allowed because params came in as a non-const reference; this keeps the
    // lookup rules in one place.
    return const_cast<std::vector<double>*>(ItemValues(slotOfItem, static_cast<const ItemParams&>(params), index));
}

namespace {

// A table holds its column and row counts, then that many x and y line positions: 3 columns and 2
// rows need 2 + 3 + 2 = 7 values. The counts are written out before they are checked, so they are
// usable only when the result is true.
bool TableFits(const std::vector<double>& values, std::int64_t* columns, std::int64_t* rows)
{
    if (values.size() < 2) {
        return false;
    }
    *columns = Trunc(values[0]);
    *rows = Trunc(values[1]);
    return *columns >= 1 && *rows >= 1 && 2 + *columns + *rows <= static_cast<std::int64_t>(values.size());
}

}  // namespace

bool HasValuesFor(std::string_view kind, const std::vector<double>& values)
{
    const std::size_t n = values.size();
    if (kind == "line") {
        return n >= 4;
    }
    if (kind == "triangle") {
        return n >= 6;
    }
    if (kind == "parallelogram" || kind == "rectangle" || kind == "diamond") {
        return n >= 8;
    }
    if (kind == "circle") {
        return n >= 3;
    }
    if (kind == "ellipse") {
        return n >= 5;
    }
    if (kind == "arc") {
        return n >= 7;
    }
    if (kind == "arrow") {
        return n >= 11;
    }
    if (kind == "curlarrow") {
        return n >= 14;
    }
    if (kind == "table") {
        std::int64_t columns = 0;
        std::int64_t rows = 0;
        return TableFits(values, &columns, &rows);
    }
    // An unknown kind passes whatever its length, so a true result allows indexing only for the
    // kinds tested above.
    return true;
}

bool FourCorners(std::string_view kind, const std::vector<double>& values, Point corners[4])
{
    if (kind == "table") {
        std::int64_t columns = 0;
        std::int64_t rows = 0;
        if (!TableFits(values, &columns, &rows)) {
            return false;
        }
        // With 3 columns and 2 rows the x lines are at 2 to 4 and the y lines at 5 and 6, so lastX
        // is 4, firstY 5 and lastY 6. With a single column firstX equals lastX and the corners
        // coincide in pairs.
        const std::size_t firstX = 2;
        const std::size_t lastX = static_cast<std::size_t>(columns) + 1;
        const std::size_t firstY = static_cast<std::size_t>(columns) + 2;
        const std::size_t lastY = static_cast<std::size_t>(columns + rows) + 1;
        corners[0] = WholePoint(values[firstX], values[firstY]);
        corners[1] = WholePoint(values[lastX], values[firstY]);
        corners[2] = WholePoint(values[lastX], values[lastY]);
        corners[3] = WholePoint(values[firstX], values[lastY]);
        return true;
    }
    // Any kind other than a table is read as four x, y pairs; the kind itself is not checked.
    if (values.size() < 8) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = WholePointAt(values, 2 * i);
    }
    return true;
}

Point Midpoint(const Point& a, const Point& b)
{
    return {FloorHalf(a.x, b.x), FloorHalf(a.y, b.y)};
}

Point CircleSample(const std::vector<double>& values, double t)
{
    return WholePoint(values[0] + values[2] * std::cos(t), values[1] + values[2] * std::sin(t));
}

Point EllipseSample(const std::vector<double>& values, double sinAngle, double cosAngle, double t)
{
    const Point2d p = EllipsePointAt(values[0], values[1], values[2], values[3], sinAngle, cosAngle, t);
    return WholePoint(p.x, p.y);
}

namespace {

// The cosines and sines of the outline parameters 0, kOutlineStep, ... as the
// running sum gives them; every outline search walks the same parameters.
struct OutlineTable {
    int count = 0;
    double t[kSampleCap];
    double cosT[kSampleCap];
    double sinT[kSampleCap];

    OutlineTable()
    {
        double s = 0.0;
        // The parameter is summed up rather than computed as count * kOutlineStep, so its rounding
        // builds up step by step. The cap keeps the writes inside the arrays should the sum still
        // be short of a full turn.
        for (; count < kSampleCap && s < kFullTurn; ++count, s += kOutlineStep) {
            t[count] = s;
            cosT[count] = std::cos(s);
            sinT[count] = std::sin(s);
        }
    }
};

const OutlineTable& Outline()
{
    // Built on the first call; the language runs this initialization once even when several
    // threads arrive together.
    static const OutlineTable table;
    return table;
}

}  // namespace

Point NearestOutlineSample(std::string_view kind, const std::vector<double>& values, const Point& target, double* t)
{
    const OutlineTable& outline = Outline();
    const bool circle = kind == "circle";
    const double sinAngle = circle ? 0.0 : std::sin(values[4]);
    const double cosAngle = circle ? 1.0 : std::cos(values[4]);
    double best = std::numeric_limits<double>::infinity();
    double bestT = 0.0;
    // Keeps the result defined, as the sample at parameter 0, should no distance compare below
    // infinity.
    Point bestPoint = circle ? CircleSample(values, 0.0) : EllipseSample(values, sinAngle, cosAngle, 0.0);
    const double cx = values[0];
    const double cy = values[1];
    for (int i = 0; i < outline.count; ++i) {
        const double c = outline.cosT[i];
        const double s = outline.sinT[i];
        // The ellipse is scaled by its half axes first and then turned: with half axes 10 and 5
        // and an angle of a quarter turn, parameter 0 gives (cx, cy + 10).
        const Point p = circle ? WholePoint(cx + values[2] * c, cy + values[2] * s)
                               : WholePoint(cx + values[2] * c * cosAngle - values[3] * s * sinAngle,
                                            cy + values[2] * c * sinAngle + values[3] * s * cosAngle);
        const double distance = Distance(p, target);
        // On a small outline neighbouring samples can round to the same point; the strict
        // comparison keeps the lowest parameter among equals.
        if (distance < best) {
            best = distance;
            bestT = outline.t[i];
            bestPoint = p;
        }
    }
    *t = bestT;
    return bestPoint;
}
