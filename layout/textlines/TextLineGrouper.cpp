/*
 * Splits strokes in writing order into text lines by minimum total cost, with optional flags that
 * confine grouping to flagged strokes. The constructors turn each stroke into a record of box,
 * histogram, moments and text weight, and index the unflagged strokes that may cross a line. Run
 * fills bestCost_ and lineEnd_ from the last stroke back, while StartLine and ExtendLine grow one
 * candidate line whose sums UpdateCost prices after each change. LineCostOf uses the same
 * candidate state but leaves Run's tables alone. LineEnd, ExclusiveLineEnds and BestCost read
 * those tables, so they have results only after Run.
 */
#include "layout/textlines/TextLineGrouper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ink/InkStroke.h"
#include "ink/StrokeList.h"
#include "layout/classifier/ResampledTurning.h"

namespace {

TextLineStroke MakeTextLineStroke(const InkStroke& stroke, int writingSize)
{
    TextLineStroke record;
    const StrokePath& path = stroke.path;
    // The record keeps the stroke's address, so the stroke list must outlive the grouper and its
    // strokes must not move.
    record.stroke = &stroke;
    record.box = path.BoundingBox();
    record.histogram.Build(path, record.box);
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const Point& a = path.points[i - 1];
        const Point& b = path.points[i];
        record.moments.AddSegment(a.x, a.y, b.x, b.y);
    }
    record.length = path.Length();
    const ResampledTurning turning = MeasureResampledTurning(path, writingSize / 2.0);
    // At least 1, so a stroke with few resampled points does not divide by zero or a negative
    // count.
    const int steps = std::max(turning.pointCount - 4, 1);
    const double ratio = (kHandwritingStepsPerTurning * turning.turning + kHandwritingStepsBase) / steps;
    record.textWeight = ratio * ratio * record.length;
    return record;
}

IntRect Union(const IntRect& a, const IntRect& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Overlap(const IntRect& a, const IntRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

// A writing size below 1 becomes 16, since UpdateCost divides by its square.
TextLineGrouper::TextLineGrouper(const StrokeList& strokes, int writingSize)
    : writingSize_(writingSize < 1 ? 16 : writingSize)
{
    BuildRecords(strokes);
}

TextLineGrouper::TextLineGrouper(const StrokeList& strokes, int writingSize, std::span<const std::uint8_t> textFlags)
    : hasFlags_(true), textFlags_(textFlags), writingSize_(writingSize < 1 ? 16 : writingSize)
{
    BuildRecords(strokes);
}

void TextLineGrouper::BuildRecords(const StrokeList& strokes)
{
    strokes_.reserve(strokes.Count());
    for (const InkStroke& stroke : strokes.strokes) {
        strokes_.push_back(MakeTextLineStroke(stroke, writingSize_));
    }
    std::vector<BoxTree::Entry> entries;
    for (std::size_t k = 0; k < strokes_.size(); ++k) {
        // A stroke of fewer than two points has no segment that could cross a line.
        if (strokes_[k].stroke->path.points.size() >= 2 && !IsFlagged(k)) {
            entries.push_back({strokes_[k].box, k});
        }
    }
    crossingStrokes_ = BoxTree(std::move(entries));
}

bool TextLineGrouper::IsFlagged(std::size_t index) const
{
    // A stroke beyond the flags given counts as unflagged.
    return index < textFlags_.size() && textFlags_[index] != 0;
}

void TextLineGrouper::Run(int n)
{
    // A negative n counts as 0, and one past the end as all strokes. Strokes beyond n join no
    // line, yet those in the tree still count as crossings.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(n, 0)), strokes_.size());
    bestCost_.assign(count + 1, 0.0);
    lineEnd_.assign(count + 1, -1);
    for (std::size_t i = count; i-- > 0;) {
        StartLine(i);
        lineEnd_[i] = static_cast<std::int32_t>(i);
        double cost = LineCost() + bestCost_[i + 1];
        for (std::size_t j = i + 1; j < count && ExtendLine(j); ++j) {
            const double extended = LineCost() + bestCost_[j + 1];
            // Strict: equal costs keep the shorter line.
            if (extended < cost) {
                cost = extended;
                lineEnd_[i] = static_cast<std::int32_t>(j);
            }
        }
        bestCost_[i] = cost;
    }
}

int TextLineGrouper::LineEnd(int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) + 1 >= lineEnd_.size()) {
        return -1;
    }
    return lineEnd_[static_cast<std::size_t>(start)];
}

std::vector<int> TextLineGrouper::ExclusiveLineEnds() const
{
    std::vector<int> ends;
    const int n = lineEnd_.empty() ? 0 : static_cast<int>(lineEnd_.size()) - 1;
    for (int begin = 0; begin < n;) {
        // LineEnd is inclusive, so one more gives both the exclusive end and the next start: last
        // strokes 2 and 4 become ends 3 and 5. Each line holds at least its first stroke, so the
        // loop advances.
        begin = LineEnd(begin) + 1;
        ends.push_back(begin);
    }
    return ends;
}

double TextLineGrouper::BestCost(int start) const
{
    if (start < 0 || static_cast<std::size_t>(start) >= bestCost_.size()) {
        return 0.0;
    }
    return bestCost_[static_cast<std::size_t>(start)];
}

double TextLineGrouper::LineCostOf(int first, int last)
{
    if (first < 0 || last < first || static_cast<std::size_t>(last) >= strokes_.size()) {
        return std::numeric_limits<double>::infinity();
    }
    StartLine(static_cast<std::size_t>(first));
    for (auto j = static_cast<std::size_t>(first) + 1; j <= static_cast<std::size_t>(last); ++j) {
        if (!ExtendLine(j)) {
            return std::numeric_limits<double>::infinity();
        }
    }
    return LineCost();
}

void TextLineGrouper::StartLine(std::size_t start)
{
    const TextLineStroke& record = strokes_[start];
    lineStart_ = start;
    lineLast_ = start;
    lineHistogram_ = record.histogram;
    lineBox_ = record.box;
    lineMoments_ = record.moments;
    textWeightSum_ = record.textWeight;
    lengthSum_ = record.length;
    backtrack_ = 0.0;
    gapSum_ = 0.0;
    UpdateCost();
}

bool TextLineGrouper::ExtendLine(std::size_t next)
{
    // All refusals come before the first change, so a false leaves the candidate line as it was.
    // With flags, an unflagged stroke stays alone on its line.
    if (hasFlags_ && (!IsFlagged(lineStart_) || !IsFlagged(next))) {
        return false;
    }
    if (next - lineStart_ + 1 > kMaxLineStrokes) {
        return false;
    }
    const TextLineStroke& record = strokes_[next];
    if (record.stroke->pen.Differs(strokes_[lineStart_].stroke->pen)) {
        return false;
    }
    lineHistogram_.Merge(record.histogram);
    // Gap and backtrack measure against ink: a line or stroke without points has none.
    if (!lineBox_.IsEmpty() && !record.box.IsEmpty()) {
        const double gap = static_cast<double>(record.box.left) - static_cast<double>(lineBox_.right);
        if (gap > 0.0) {
            gapSum_ += gap * gap;
        }
        // Measured against the right edge of the line without this stroke, so it must run before
        // the Union below.
        AddBacktrack(*record.stroke, lineBox_.right);
    }
    lineBox_ = Union(lineBox_, record.box);
    lineMoments_.Add(record.moments);
    textWeightSum_ += record.textWeight;
    lengthSum_ += record.length;
    // Must move before UpdateCost, or CountCrossings would take the new stroke for one outside the
    // line.
    lineLast_ = next;
    UpdateCost();
    return true;
}

void TextLineGrouper::AddBacktrack(const InkStroke& stroke, std::int32_t lineMaxX)
{
    const std::vector<Point>& points = stroke.path.points;
    const double limit = lineMaxX;
    if (points.size() == 1) {
        if (points[0].x < lineMaxX) {
            backtrack_ += 10.0 * (limit - points[0].x);
        }
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point& p = points[i - 1];
        const Point& q = points[i];
        const double a = std::min(p.x, q.x);
        const double b = std::max(p.x, q.x);
        if (a >= limit) {
            continue;
        }
        const double m = std::min(b, limit);
        // With the line ending at 6, a level segment from x 0 to 10 has share 0.6 and adds 10 *
        // 0.6 * (12 - 6 - 0) = 36, twice the left length 6 times its mean distance 3. A vertical
        // segment that gets here lies wholly to the left, hence share 1 without a division.
        const double leftShare = b == a ? 1.0 : (m - a) / (b - a);
        const double length = std::sqrt(SquaredDistance2d(Point2d(p), Point2d(q)));
        // The part left of the line's end times twice its mean distance from it.
        backtrack_ += length * leftShare * (2.0 * limit - m - a);
    }
}

void TextLineGrouper::UpdateCost()
{
    const double s = writingSize_;
    double c = 0.1 * lineHistogram_.Penalty() + 0.0033 * backtrack_;
    if (lineMoments_.w > 0.0) {
        c += 0.0001 * (lineMoments_.syy - lineMoments_.sy * lineMoments_.sy / lineMoments_.w);
    }
    c += 0.0035 * gapSum_;
    const double height =
        lineBox_.IsEmpty() ? 0.0 : static_cast<double>(lineBox_.bottom) - static_cast<double>(lineBox_.top);
    // The ink terms are scaled by the squared writing size, and the second term charges flat
    // lines: at size 20 a height of 19 costs 0.1 and a height of 3 costs 2.5.
    c = c / (s * s) + 0.1 * s * s / ((height + 1.0) * (height + 1.0));
    // Added unscaled: each crossing costs 1, as much as starting a line does in LineCost.
    cost_ = c + CountCrossings();
}

int TextLineGrouper::CountCrossings() const
{
    if (!(lineMoments_.w > 0.0)) {
        return 0;
    }
    // A stroke adds a crossing only when its box meets the line box, spans the
    // line's mean y (a cut y never leaves its segment's y range) and reaches
    // into the inner range; the tree skips the strokes that fail any of these.
    const double meanY = lineMoments_.MeanY();
    const double innerLeft = static_cast<double>(lineBox_.left) + writingSize_;
    const double innerRight = static_cast<double>(lineBox_.right) - writingSize_;
    const auto mayCross = [&](const IntRect& box) {
        return Overlap(box, lineBox_) && static_cast<double>(box.top) <= meanY &&
               meanY <= static_cast<double>(box.bottom) && static_cast<double>(box.left) < innerRight &&
               static_cast<double>(box.right) > innerLeft;
    };
    int crossings = 0;
    crossingStrokes_.ForEach(mayCross, [&](std::size_t k) {
        if (k < lineStart_ || k > lineLast_) {
            crossings += CountStrokeCrossings(k);
        }
    });
    return crossings;
}

int TextLineGrouper::CountStrokeCrossings(std::size_t index) const
{
    const TextLineStroke& record = strokes_[index];
    if (!Overlap(record.box, lineBox_)) {
        return 0;
    }
    const double meanY = lineMoments_.MeanY();
    const double innerLeft = static_cast<double>(lineBox_.left) + writingSize_;
    const double innerRight = static_cast<double>(lineBox_.right) - writingSize_;
    const std::vector<Point>& points = record.stroke->path.points;
    int crossings = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Point2d a(points[i - 1]);
        Point2d b(points[i]);
        // Ordered left to right, so the cuts at innerLeft and innerRight apply to a and b whatever
        // the drawing direction.
        if (b.x < a.x) {
            std::swap(a, b);
        }
        if (a.x >= innerRight || b.x <= innerLeft) {
            continue;
        }
        // b.x > a.x wherever a cut interpolates, so neither divides by zero.
        double ya = a.y;
        double yb = b.y;
        if (a.x < innerLeft) {
            ya = a.y + (b.y - a.y) * (innerLeft - a.x) / (b.x - a.x);
        }
        if (b.x > innerRight) {
            yb = a.y + (b.y - a.y) * (innerRight - a.x) / (b.x - a.x);
        }
        // For a line box from x 0 to 100 at size 16 the inner range is 16 to 84; a segment from
        // (0, 0) to (100, 50) is cut to y 8 and 42, so with mean y 25 it counts as one crossing.
        if (std::min(ya, yb) <= meanY && meanY <= std::max(ya, yb)) {
            ++crossings;
        }
    }
    return crossings;
}

double TextLineGrouper::LineCost() const
{
    // The 1.0 is the price of a line. Text weights add up to the same total for every split of the
    // same strokes, so apart from rounding they move BestCost and LineCostOf but not Run's choice
    // of breaks.
    return cost_ + 1.0 - textWeightSum_;
}
