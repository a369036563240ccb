/*
 * Computes bounding boxes of ink by walking the points between two stroke and point positions.
 * Both public functions only choose the end positions and leave the clamping and the walk to
 * ExtentOfRange.
 */
#include "recognition/WordInkExtent.h"

#include <algorithm>

#include "ink/StrokeList.h"
#include "recognition/WordCandidates.h"

namespace {

IntRect ExtentOfRange(int firstStroke, int firstPoint, int lastStroke, int lastPoint, const StrokeList& strokes)
{
    IntRect box;
    const int strokeCount = static_cast<int>(strokes.Count());
    if (strokeCount == 0 || firstStroke > lastStroke || (firstStroke == lastStroke && firstPoint > lastPoint)) {
        return box;
    }
    // The point index belonged to a stroke that does not exist, so it is reset together with the
    // stroke; the same holds at the end of the range.
    if (firstStroke < 0) {
        firstStroke = 0;
        firstPoint = 0;
    }
    if (lastStroke >= strokeCount) {
        lastStroke = strokeCount - 1;
        lastPoint = static_cast<int>(strokes.strokes.back().Points().size()) - 1;
    }
    for (int s = firstStroke; s <= lastStroke; ++s) {
        const std::vector<Point>& points = strokes.strokes[static_cast<std::size_t>(s)].Points();
        const int count = static_cast<int>(points.size());
        // Point limits apply to the end strokes only: from (1, 5) to (3, 2) covers stroke 1 from
        // point 5, all of stroke 2 and points 0 to 2 of stroke 3. An empty stroke adds nothing.
        const int from = s == firstStroke ? std::max(firstPoint, 0) : 0;
        const int to = s == lastStroke ? std::min(lastPoint, count - 1) : count - 1;
        for (int p = from; p <= to; ++p) {
            const Point& point = points[static_cast<std::size_t>(p)];
            box.Include(point.x, point.y);
        }
    }
    return box;
}

}  // namespace

IntRect WordInkExtent(const WordCandidates& word, const StrokeList& strokes)
{
    return ExtentOfRange(word.firstStroke, word.firstPoint, word.lastStroke, word.lastPoint, strokes);
}

IntRect InkExtentBetween(const WordCandidates& first, const WordCandidates& last, const StrokeList& strokes)
{
    return ExtentOfRange(first.firstStroke, first.firstPoint, last.lastStroke, last.lastPoint, strokes);
}
