/*
 * Applies whole-list operations to the strokes of a page or group, mostly by passing each one to
 * the stroke or its path. Reading builds a separate list and swaps it in at the end, while boxes,
 * lengths and distances are folded over the strokes on every call, with nothing cached.
 */
#include "ink/StrokeList.h"

#include <algorithm>
#include <limits>

#include "ink/DocumentWriter.h"
#include "ink/NumericConversions.h"
#include "ink/text/NumberText.h"

void StrokeList::Read(std::istream& in)
{
    const std::optional<std::int32_t> count = ReadCount(in, 0);
    if (!count) {
        return;
    }
    // Strokes are read one by one into a temporary: the count comes from the file
    // and never sizes an allocation, so a damaged count fails at the first stroke
    // that is not there.
    std::vector<InkStroke> read;
    for (std::int32_t i = 0; i < *count; ++i) {
        InkStroke stroke;
        stroke.Read(in);
        // The comparison with goodbit treats a bare eofbit like a failure, so the strokes gathered
        // so far are dropped.
        if (in.rdstate() != std::ios::goodbit) {
            return;
        }
        read.push_back(std::move(stroke));
    }
    if (in.rdstate() != std::ios::goodbit) {
        return;
    }
    strokes = std::move(read);
}

void StrokeList::Write(std::ostream& out) const
{
    WriteInteger(out, static_cast<std::int64_t>(strokes.size()));
    out.put('\n');
    for (const InkStroke& stroke : strokes) {
        stroke.Write(out);
    }
}

void StrokeList::Draw(Canvas& canvas) const
{
    for (const InkStroke& stroke : strokes) {
        stroke.Draw(canvas);
    }
}

void StrokeList::ExportPolylines(DocumentWriter& writer) const
{
    const bool grouped = strokes.size() > 1;
    if (grouped) {
        // The group's box must be known before BeginGroup, so the points are walked once here and
        // again when they are written.
        IntRect all;
        for (const InkStroke& stroke : strokes) {
            for (const Point& point : stroke.Points()) {
                all.Include(point.x, point.y);
            }
        }
        writer.BeginGroup(all.left, all.top, all.right, all.bottom);
    }
    for (const InkStroke& stroke : strokes) {
        stroke.pen.ApplyToWriter(writer);
        // This box covers the points alone, without the pen width, as the group's box does.
        const IntRect box = stroke.path.BoundingBox();
        writer.BeginPolyline(box.left, box.top, box.right, box.bottom,
                             SaturatingToInt(static_cast<std::int64_t>(stroke.Points().size())));
        for (const Point& point : stroke.Points()) {
            writer.AddPolylinePoint(point.x, point.y);
        }
        writer.EndPolyline();
    }
    if (grouped) {
        writer.EndGroup();
    }
}

void StrokeList::Rotate(std::int32_t width, std::int32_t height, int angle)
{
    for (InkStroke& stroke : strokes) {
        stroke.path.Rotate(width, height, angle);
    }
}

void StrokeList::Translate(std::int32_t dx, std::int32_t dy)
{
    for (InkStroke& stroke : strokes) {
        stroke.Translate(dx, dy);
    }
}

// The result stays squared: a caller with a tolerance of 5 units has to compare it with 25.
double StrokeList::DistanceTo(double x, double y) const
{
    // For example, (10.9, -3.7) is measured from (10, -3).
    const Point point{SaturatingToInt(x), SaturatingToInt(y)};
    double best = std::numeric_limits<double>::max();
    for (const InkStroke& stroke : strokes) {
        best = std::min(best, stroke.DistanceSquared(point));
    }
    return best;
}

Box2d StrokeList::BoundingBox() const
{
    // Starting from the inverted empty box, the first stroke's box wins each min and max, so it
    // needs no special case.
    Box2d box;
    for (const InkStroke& stroke : strokes) {
        const Box2d ink = stroke.BoundingBox();
        box.left = std::min(box.left, ink.left);
        box.top = std::min(box.top, ink.top);
        box.right = std::max(box.right, ink.right);
        box.bottom = std::max(box.bottom, ink.bottom);
    }
    return box;
}

double StrokeList::TotalLength() const
{
    double length = 0.0;
    for (const InkStroke& stroke : strokes) {
        // Gaps between the end of one stroke and the start of the next add nothing.
        length += stroke.path.Length();
    }
    return length;
}
