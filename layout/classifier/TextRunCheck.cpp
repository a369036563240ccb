#include "layout/classifier/TextRunCheck.h"

#include <algorithm>
#include <span>

#include "ink/SegmentedInk.h"
#include "shapes/ShapeRecognizer.h"

namespace {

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
    return box.bottom - box.top >= s && length >= 4.47 * s;
}

bool EveryStrokeIsAShape(std::span<const InkStroke> run)
{
    return std::all_of(run.begin(), run.end(), [](const InkStroke& stroke) { return IsShape({&stroke, 1}); });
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

bool IsTextRun(int first, int last, const SegmentedInk& ink, int writingSize)
{
    const int strokeCount = static_cast<int>(ink.StrokeCount());
    if (first < 0 || last < first || last >= strokeCount) {
        return false;
    }
    const double s = writingSize;
    const auto range = [&ink](int from, int to) { return StrokesOf(ink, from, to); };
    const std::span<const InkStroke> run = range(first, last);
    if (!TallAndLongEnough(run, s)) {
        return false;
    }
    const int runLength = last - first + 1;
    if (runLength > 8) {
        return true;
    }
    if (IsShape(run)) {
        return false;
    }
    if (runLength <= 3 && EveryStrokeIsAShape(run)) {
        return false;
    }
    if (runLength >= 3) {
        return true;
    }

    // One or two strokes may finish or start a shape drawn with their neighbours.
    if (first > 0 && IsShape(range(first - 1, last))) {
        return false;
    }
    if (first > 1 && IsShape(range(first - 2, last)) && !IsShape(range(first - 2, first - 1))) {
        return false;
    }
    const int finalStroke = strokeCount - 1;
    if (last == finalStroke) {
        return true;
    }
    if (IsShape(range(first, last + 1))) {
        return false;
    }
    if (last + 1 == finalStroke) {
        return true;
    }
    return !(IsShape(range(first, last + 2)) && !IsShape(range(last + 1, last + 2)));
}
