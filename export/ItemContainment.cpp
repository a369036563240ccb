/*
 * Measures how far items and text lines reach horizontally, and decides which closed item a text
 * line was written in. ComputeItemExtents collects x values in one Range per item, merges those
 * and the lines' edges into a page Range, and keeps the middles. FindContainers makes two passes:
 * the first gives a line the smallest item holding its centre, the second takes lines back from
 * shapes that hold another item's centre. The group pointers it returns point into items.groups,
 * which must outlive the result.
 */
#include "export/ItemContainment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "export/ItemGeometry.h"
#include "ink/NumericConversions.h"

namespace {

// The largest finite double. As the starting value for the best area it keeps an item of infinite
// area from ever winning a line.
constexpr double kLargest = 1.7976931348623157e308;

// Starts inverted, with min above max, so the first Widen sets both ends and a range that saw no
// value is recognised by max < min.
struct Range {
    double min = kLargest;
    double max = -kLargest;

    // A NaN changes neither end, because std::min and std::max return their first argument when
    // the comparison is false.
    void Widen(double x)
    {
        min = std::min(min, x);
        max = std::max(max, x);
    }
};

// x at parameter t of a rotated ellipse; the rotation's cosine and sine are
// taken once per item.
struct EllipseXs {
    double cx, a, b, cosAngle, sinAngle;

    explicit EllipseXs(const ShapeParams& p)
        : cx(p[0]), a(p[2]), b(p[3]), cosAngle(std::cos(p[4])), sinAngle(std::sin(p[4]))
    {
    }

    // With cx 100, a 30, b 10 and a quarter-turn rotation, t = pi/2 gives 100 + 0 - 10 = 90.
    double At(double t) const { return cx + a * std::cos(t) * cosAngle - b * std::sin(t) * sinAngle; }
};

// Samples the arc instead of solving for its extremes, so the range can fall slightly short of the
// true curve. Equal start and end parameters visit nothing.
void VisitArcX(const ShapeParams& p, Range& range)
{
    const EllipseXs ellipse(p);
    ForEachArcParameter(p[5], p[6], [&](double t) { range.Widen(ellipse.At(t)); });
}

// Every x value of the item, by kind, into range.
void VisitItemX(const InkGroup& item, std::string_view kind, const ShapeParams& p,
                std::span<const StrokeRecordView> strokes, Range& range)
{
    // Drawings are measured from their strokes, so they are handled before the checks on p, which
    // may be empty for them.
    if (kind == "drawing") {
        for (const std::int32_t index : item.strokes) {
            if (index < 0 || static_cast<std::size_t>(index) >= strokes.size()) {
                continue;
            }
            const StrokeRecordView& stroke = strokes[static_cast<std::size_t>(index)];
            for (int k = 0; k < stroke.count; ++k) {
                range.Widen(stroke.points[k].x);
            }
        }
        return;
    }
    // Must come before p is indexed below. The required count is 0 for a table, whose length
    // CheckTableCounts checks instead.
    if (p.size() < RequiredValueCount(kind) || !IsSaneGeometry(p)) {
        return;
    }
    if (kind == "line") {
        range.Widen(p[0]);
        range.Widen(p[2]);
    } else if (kind == "arrow") {
        for (std::size_t i = 0; i <= 8; i += 2) {
            range.Widen(p[i]);
        }
    } else if (kind == "arc") {
        VisitArcX(p, range);
    } else if (kind == "curlarrow") {
        VisitArcX(p, range);
        // Three points follow the arc's seven values, with their x at 7, 9 and 11.
        for (std::size_t i = 7; i <= 11; i += 2) {
            range.Widen(p[i]);
        }
    } else if (kind == "ellipse") {
        const EllipseXs ellipse(p);
        ForEachEllipseParameter([&](double t) { range.Widen(ellipse.At(t)); });
    } else if (kind == "circle") {
        ForEachEllipseParameter([&](double t) { range.Widen(p[0] + p[2] * std::cos(t)); });
    } else if (kind == "triangle") {
        for (std::size_t i = 0; i <= 4; i += 2) {
            range.Widen(p[i]);
        }
    } else if (kind == "parallelogram" || kind == "rectangle" || kind == "diamond") {
        for (std::size_t i = 0; i <= 6; i += 2) {
            range.Widen(p[i]);
        }
    } else if (kind == "table") {
        // Column lines start at p[2]: with 3 of them the last is p[4], which is p[1 + 3].
        if (const std::optional<TableCounts> counts = CheckTableCounts(p)) {
            range.Widen(p[2]);
            range.Widen(p[1 + static_cast<std::size_t>(counts->columnLines)]);
        }
    }
}

// Tests the index range alone. A negative slot stored in slotOfItem still passes here, and
// FindItemParams then returns null.
bool HasSlot(const InkGroup& item, const std::vector<int>& slotOfItem)
{
    return item.index >= 0 && static_cast<std::size_t>(item.index) < slotOfItem.size();
}

}  // namespace

ItemExtents ComputeItemExtents(const InkGroupSet& items, std::span<const StrokeRecordView> strokes,
                               const std::vector<int>& slotOfItem, const std::vector<ShapeParams>& params,
                               const std::vector<TextLineItem>& lines)
{
    static const ShapeParams kNoParams;
    ItemExtents extents;
    Range page;
    for (const InkGroup& item : items.groups) {
        if (!HasSlot(item, slotOfItem)) {
            continue;
        }
        const auto k = static_cast<std::size_t>(item.index);
        // Grows to the highest index met so far; indices skipped on the way hold 0.0.
        if (extents.itemCentreX.size() < k + 1) {
            extents.itemCentreX.resize(k + 1, 0.0);
        }
        const std::string_view kind = item.label.View();
        const bool closed = IsClosedKind(kind);
        if (!closed) {
            extents.itemCentreX[k] = -1.0;
        }
        const ShapeParams* found = FindItemParams(item, slotOfItem, params);
        Range own;
        VisitItemX(item, kind, found != nullptr ? *found : kNoParams, strokes, own);
        // False when nothing was visited: the item then leaves the page's extent alone, and a
        // closed one keeps 0.0.
        if (own.max >= own.min) {
            page.Widen(own.min);
            page.Widen(own.max);
            if (closed) {
                extents.itemCentreX[k] = (own.max + own.min) / 2;
            }
        }
    }
    for (const TextLineItem& line : lines) {
        if (LineBoxCount(line) == 0) {
            continue;
        }
        page.Widen(LineLeft(line));
        page.Widen(LineRight(line));
    }
    // On an empty page the two starting bounds cancel out, giving 0.0.
    extents.pageCentreX = (page.max + page.min) / 2;
    return extents;
}

// The height is halfway between the mean and base guides, followed along the slope to cx. Edges 10
// and 30, mean 40, base 60 and slope 0.1 give cx 20 and cy 50 + 2 = 52.
Point LineCentre(const TextLineItem& line)
{
    const int cx = SaturatingToInt((LineLeft(line) + LineRight(line)) / 2);
    const int cy = SaturatingToInt((line.mean + line.base) / 2 + cx * line.slope);
    return Point{cx, cy};
}

LineContainment FindContainers(const InkGroupSet& items, const std::vector<int>& slotOfItem,
                               const std::vector<ShapeParams>& params, const std::vector<TextLineItem>& lines)
{
    LineContainment containment;
    containment.lineContainer.assign(lines.size(), -1);
    containment.lineContainerGroup.assign(lines.size(), nullptr);
    containment.lineCell.assign(lines.size(), kNoCell);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (LineBoxCount(lines[i]) == 0) {
            continue;
        }
        const Point centre = LineCentre(lines[i]);
        double best = kLargest;
        for (const InkGroup& item : items.groups) {
            const std::string_view kind = item.label.View();
            const ShapeParams* p = FindItemParams(item, slotOfItem, params);
            if (!IsClosedKind(kind) || p == nullptr) {
                continue;
            }
            LineCell cell = kNoCell;
            if (!ItemContainsPoint(centre, kind, *p, cell)) {
                continue;
            }
            // Strict: among equal areas the earlier item keeps the line.
            const double area = ItemArea(kind, cell.first, cell.second, *p);
            if (area < best) {
                best = area;
                containment.lineContainer[i] = item.index;
                containment.lineContainerGroup[i] = &item;
                containment.lineCell[i] = cell;
            }
        }
    }

    // A shape holding another item's centre gives its lines up: they become
    // free lines around the inner shape.
    for (const InkGroup& holder : items.groups) {
        const std::string_view holderKind = holder.label.View();
        const ShapeParams* holderParams = FindItemParams(holder, slotOfItem, params);
        if (!IsClosedShapeKind(holderKind) || holderParams == nullptr) {
            continue;
        }
        bool holdsAnother = false;
        for (const InkGroup& other : items.groups) {
            const std::string_view otherKind = other.label.View();
            const ShapeParams* otherParams = FindItemParams(other, slotOfItem, params);
            // An item may hold its own centre, so it must not be compared with itself.
            if (other.index == holder.index || !IsClosedKind(otherKind) || otherParams == nullptr) {
                continue;
            }
            const std::optional<Point> centre = ItemCentre(otherKind, *otherParams);
            LineCell unused = kNoCell;
            if (centre && ItemContainsPoint(*centre, holderKind, *holderParams, unused)) {
                holdsAnother = true;
                break;
            }
        }
        if (!holdsAnother) {
            continue;
        }
        // The lines do not pass on to the next larger item. Their lineContainerGroup and lineCell
        // stay set, so a reader has to test lineContainer for -1 first. The holder test never
        // reads these assignments, so the order of holders does not matter, and two shapes holding
        // each other's centres both lose their lines.
        for (int& container : containment.lineContainer) {
            if (container == holder.index) {
                container = -1;
            }
        }
    }
    return containment;
}
