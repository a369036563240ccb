/*
 * Decides whether a run of strokes is handwriting by ruling out shapes, with the cheap tests
 * first. Size and stroke count settle what they can; after that, the run and ranges that reach up
 * to two strokes beyond it go to the shape recogniser. Those neighbours are taken by writing order
 * alone, whatever their group. Recognition answers pass through ShapeRangeMemo, so a range asked
 * about again costs only a lookup.
 */
#include "layout/classifier/TextRunCheck.h"

#include <algorithm>
#include <span>

#include "ink/SegmentedInk.h"
#include "shapes/ShapeRecognizer.h"

namespace {

// The range is not checked here, so first and last must be valid stroke numbers. The span views
// the ink's own strokes.
std::span<const InkStroke> StrokesOf(const SegmentedInk& ink, int first, int last)
{
    const auto& strokes = ink.Strokes().strokes;
    return std::span<const InkStroke>(strokes).subspan(static_cast<std::size_t>(first),
                                                        static_cast<std::size_t>(last - first + 1));
}

// A fresh recogniser with its default kinds, one candidate: anything better
// than a free drawing is a shape.
bool IsShape(std::span<const InkStroke> strokes)
{
    ShapeRecognizer recognizer;
    for (const InkStroke& stroke : strokes) {
        AddStrokeToShapeRecognizer(stroke, recognizer);
    }
    recognizer.Recognize(1);
    return recognizer.BestKindName() != "drawing";
}

bool TallAndLongEnough(std::span<const InkStroke> run, double s)
{
    Box2d box;
    double length = 0.0;
    for (const InkStroke& stroke : run) {
        const Box2d ink = stroke.BoundingBox();
        box.top = std::min(box.top, ink.top);
        box.bottom = std::max(box.bottom, ink.bottom);
        length += stroke.path.Length();
    }
    // The height is that of the whole run, while the length leaves out the gaps between strokes.
    // At writing size 16 the run must be at least 16 units tall and 71.52 long.
    return box.bottom - box.top >= s && length >= 4.47 * s;
}

bool EveryStrokeIsAShape(int first, int last, ShapeRangeMemo& shapes)
{
    for (int k = first; k <= last; ++k) {
        if (!shapes.IsShape(k, k)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FeedToShapeRecognizer(const StrokePath& path, ShapeRecognizer& recognizer)
{
    for (const Point& point : path.points) {
        recognizer.AddPoint(point.x, point.y);
    }
}

void AddStrokeToShapeRecognizer(const InkStroke& stroke, ShapeRecognizer& recognizer)
{
    FeedToShapeRecognizer(stroke.path, recognizer);
    recognizer.EndStroke();
}

bool ShapeRangeMemo::IsShape(int first, int last)
{
    // A single lookup both finds a known answer and reserves the place for a new one; the false is
    // a placeholder that is overwritten when the range is new.
    const auto [at, added] = known_.try_emplace({first, last}, false);
    if (added) {
        at->second = ::IsShape(StrokesOf(ink_, first, last));
    }
    return at->second;
}

bool IsTextRun(int first, int last, const SegmentedInk& ink, int writingSize)
{
    ShapeRangeMemo shapes(ink);
    return IsTextRun(first, last, ink, writingSize, shapes);
}

bool IsTextRun(int first, int last, const SegmentedInk& ink, int writingSize, ShapeRangeMemo& shapes)
{
    const int strokeCount = static_cast<int>(ink.StrokeCount());
    // Must precede StrokesOf, which would otherwise form a span outside the stroke array.
    if (first < 0 || last < first || last >= strokeCount) {
        return false;
    }
    const double s = writingSize;
    const std::span<const InkStroke> run = StrokesOf(ink, first, last);
    if (!TallAndLongEnough(run, s)) {
        return false;
    }
    const int runLength = last - first + 1;
    // Nine strokes or more are taken as text without any recognition.
    if (runLength > 8) {
        return true;
    }
    if (shapes.IsShape(first, last)) {
        return false;
    }
    // Two or three strokes that are each a shape are refused even though together they form none.
    // For a single stroke this repeats the question above.
    if (runLength <= 3 && EveryStrokeIsAShape(first, last, shapes)) {
        return false;
    }
    if (runLength >= 3) {
        return true;
    }

    // One or two strokes may finish or start a shape drawn with their neighbours.
    if (first > 0 && shapes.IsShape(first - 1, last)) {
        return false;
    }
    // Three strokes ending in the run count against it only if the two earlier ones are no shape
    // by themselves; otherwise that shape is complete without the run. For the run 5 to 5, the
    // ranges are 3 to 5 and 3 to 4.
    if (first > 1 && shapes.IsShape(first - 2, last) && !shapes.IsShape(first - 2, first - 1)) {
        return false;
    }
    const int finalStroke = strokeCount - 1;
    if (last == finalStroke) {
        return true;
    }
    if (shapes.IsShape(first, last + 1)) {
        return false;
    }
    // With only one stroke after the run, last + 2 would lie outside the ink.
    if (last + 1 == finalStroke) {
        return true;
    }
    return !(shapes.IsShape(first, last + 2) && !shapes.IsShape(last + 1, last + 2));
}
