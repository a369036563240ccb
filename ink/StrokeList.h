#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "ink/Geometry.h"
#include "ink/InkStroke.h"

class Canvas;
class DocumentWriter;

// The ink of one page or of one stroke group the conversion keeps: strokes in
// drawing order, the first drawn first. The list owns its strokes.
struct StrokeList {
    std::vector<InkStroke> strokes;

    std::size_t Count() const { return strokes.size(); }
    bool IsEmpty() const { return strokes.empty(); }

    // Text form: the stroke count on its own line (0 allowed), then every stroke.
    // A failed read sets the stream's fail state and leaves the list unchanged:
    // either all strokes are replaced or none.
    void Read(std::istream& in);
    void Write(std::ostream& out) const;

    void Swap(StrokeList& other) noexcept { strokes.swap(other.strokes); }

    void Draw(Canvas& canvas) const;
    // Every stroke as a freeform polyline; more than one stroke is bracketed in a
    // group whose box is the integer box of all points.
    void ExportPolylines(DocumentWriter& writer) const;

    // Turns every stroke within a page of the given size (the size before the turn).
    void Rotate(std::int32_t width, std::int32_t height, int angle);
    void Translate(std::int32_t dx, std::int32_t dy);

    // The smallest squared distance from the point, truncated toward zero to
    // integers, to any stroke; the largest double for an empty list.
    double DistanceTo(double x, double y) const;
    // The union of the strokes' ink boxes (half the pen around the points); the
    // empty box for an empty list.
    Box2d BoundingBox() const;
    double TotalLength() const;

    friend bool operator==(const StrokeList&, const StrokeList&) = default;
};
