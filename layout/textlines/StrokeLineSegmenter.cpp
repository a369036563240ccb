/*
 * Gathers statistics and vertical turning distances as points arrive, then finds the cheapest
 * division of the strokes into consecutive lines by dynamic programming. Segment first fixes the
 * writing size, in which gaps, shape and placement are measured, then works from the last stroke
 * back, growing a candidate line from each start with StartLine and ExtendLine and pricing it with
 * LineCost. current_ serves both phases, first as the stroke being fed and then as the candidate
 * line, so Segment must not be called in the middle of a stroke.
 */
#include "layout/textlines/StrokeLineSegmenter.h"

#include <algorithm>
#include <cstdlib>

#include "ink/NumericConversions.h"
#include "ink/StrokePath.h"

StrokeLineSegmenter::StrokeLineSegmenter(int maxStrokes, double maxHeight, double costPerLine)
    : maxStrokes_(maxStrokes), maxHeight_(maxHeight), costPerLine_(costPerLine)
{
}

void StrokeLineSegmenter::BeginStroke()
{
    current_.Reset();
    hasPoint_ = false;
}

void StrokeLineSegmenter::AddPoint(std::int32_t x, std::int32_t y)
{
    if (!hasPoint_) {
        previousY_ = y;
        lastTurningY_ = y;
        hasPoint_ = true;
    } else {
        current_.AddSegment(lastX_, lastY_, x, y);
        // A repeated y is a plateau: it changes neither the direction memory nor the turning state.
        if (y != lastY_) {
            // At the start of a stroke previousY_ equals lastY_ and neither test holds. For y 0,
            // 5, 5, 2 the turn is found when the 2 arrives, at distance 5 from the start.
            const bool isTurningPoint = (previousY_ < lastY_ && y < lastY_) || (previousY_ > lastY_ && y > lastY_);
            if (isTurningPoint) {
                AppendTurningDistance(lastY_, lastTurningY_);
                lastTurningY_ = lastY_;
            }
            previousY_ = lastY_;
        }
    }
    lastX_ = x;
    lastY_ = y;
}

void StrokeLineSegmenter::EndStroke()
{
    if (hasPoint_) {
        // The run from the last turning point to the stroke's end counts too.
        if (lastY_ != lastTurningY_) {
            AppendTurningDistance(lastY_, lastTurningY_);
        }
        // AddSegment enters only start points into the extents, so the last point must be added
        // here; for a one-point stroke it is the only ink.
        current_.AddPoint(lastX_, lastY_);
    }
    strokes_.push_back(current_);
    current_.Reset();
    hasPoint_ = false;
}

void StrokeLineSegmenter::AppendTurningDistance(std::int32_t from, std::int32_t to)
{
    turningDistances_.push_back(SaturatingToInt(static_cast<std::int64_t>(std::llabs(std::int64_t{from} - to))));
}

double StrokeLineSegmenter::EstimateWritingSize()
{
    if (turningDistances_.empty()) {
        return 60.0;
    }
    // The 96th percentile: near the tallest letter bodies, above the noise of small wiggles.
    const std::size_t index = turningDistances_.size() * 96 / 100;
    // Puts the value of that rank at index without a full sort: 100 distances give index 96, a
    // single one index 0. The order of the list is lost, but nothing depends on it.
    std::nth_element(turningDistances_.begin(), turningDistances_.begin() + static_cast<std::ptrdiff_t>(index),
                     turningDistances_.end());
    return static_cast<double>(turningDistances_[index]);
}

double StrokeLineSegmenter::Segment()
{
    writingSize_ = EstimateWritingSize();
    // Drops a stroke begun but not ended, since current_ now holds the candidate lines.
    current_.Reset();
    hasPoint_ = false;

    const std::size_t n = strokes_.size();
    best_.assign(n + 1, 0.0);
    lastStrokeOfLine_.assign(n + 1, -1);
    // Backwards, so best_[j + 1] is final before a line ending at j needs it; best_[n] stays 0.
    for (std::size_t i = n; i-- > 0;) {
        StartLine(i);
        lastStrokeOfLine_[i] = static_cast<std::int32_t>(i);
        double cost = LineCost() + best_[i + 1];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Height and stroke count never shrink as a line grows, so no longer line could pass
            // after a refusal. The refused line may be partly grown; StartLine resets it for the
            // next start.
            if (!ExtendLine(j)) {
                break;
            }
            const double extended = LineCost() + best_[j + 1];
            // Strict: equal costs keep the shorter line.
            if (extended < cost) {
                cost = extended;
                lastStrokeOfLine_[i] = static_cast<std::int32_t>(j);
            }
        }
        best_[i] = cost;
    }

    lineEnds_.clear();
    for (std::size_t begin = 0; begin < n;) {
        const std::size_t end = static_cast<std::size_t>(lastStrokeOfLine_[begin]) + 1;
        lineEnds_.push_back(static_cast<int>(end));
        begin = end;
    }
    return writingSize_;
}

void StrokeLineSegmenter::StartLine(std::size_t first)
{
    extensionCount_ = 0;
    placementCost_ = 0.0;
    current_ = strokes_[first];
    yRanges_.Clear();
    yRanges_.Add(current_.minY, current_.maxY);
}

bool StrokeLineSegmenter::ExtendLine(std::size_t next)
{
    // Tested before it grows: a line holds at most maxStrokes + 2 strokes.
    if (extensionCount_ > maxStrokes_) {
        return false;
    }
    ++extensionCount_;
    const StrokeLineStats& stroke = strokes_[next];
    // An empty stroke uses up one extension, but its inverted extents would look like a huge gap
    // to PlacementCost.
    if (stroke.IsEmpty()) {
        return true;
    }
    if (!current_.IsEmpty()) {
        // Must come before Merge, which moves the line's right end.
        placementCost_ += stroke.PlacementCost(current_.maxX, writingSize_);
    }
    current_.Merge(stroke);
    const double height = static_cast<double>(current_.maxY) - static_cast<double>(current_.minY);
    if (height > maxHeight_ * writingSize_) {
        return false;
    }
    yRanges_.Add(stroke.minY, stroke.maxY);
    return true;
}

double StrokeLineSegmenter::LineCost() const
{
    const double verticalGapCost = static_cast<double>(yRanges_.TotalGap()) * 15.0 / writingSize_;
    return verticalGapCost + costPerLine_ + current_.ShapeCost(writingSize_) + placementCost_;
}

int StrokeLineSegmenter::BreakCount() const
{
    return lineEnds_.empty() ? 0 : static_cast<int>(lineEnds_.size()) - 1;
}

int StrokeLineSegmenter::LineEnd(int k) const
{
    if (lineEnds_.empty() || k < 0) {
        return 0;
    }
    if (static_cast<std::size_t>(k) >= lineEnds_.size()) {
        return lineEnds_.back();
    }
    return lineEnds_[static_cast<std::size_t>(k)];
}

int StrokeLineSegmenter::LineBegin(int k) const
{
    return k <= 0 ? 0 : LineEnd(k - 1);
}

void FeedToLineSegmenter(const StrokePath& path, StrokeLineSegmenter& segmenter)
{
    for (const Point& point : path.points) {
        segmenter.AddPoint(point.x, point.y);
    }
}
