#pragma once

#include <cstdint>
#include <vector>

#include "layout/textlines/IntervalList.h"
#include "layout/textlines/StrokeLineStats.h"

struct StrokePath;

// Splits strokes, taken in writing order, into consecutive runs that form text
// lines, and estimates the writing size (the typical height of the handwriting,
// in ink units) from the vertical turning points of the strokes.
//
// Use: for each stroke BeginStroke, its points (AddPoint or FeedToLineSegmenter),
// EndStroke; then Segment once; then read the lines.
//
// Line ends are exclusive: line k holds the strokes with indices in
// [LineBegin(k), LineEnd(k)), so LineEnd(k) is one past its last stroke and the
// next line begins there. Lines are numbered 0 to BreakCount().
class StrokeLineSegmenter {
public:
    // maxStrokes bounds a line to maxStrokes + 2 strokes; maxHeight bounds its
    // height in writing sizes; costPerLine is what starting a new line costs.
    StrokeLineSegmenter(int maxStrokes, double maxHeight, double costPerLine);

    void BeginStroke();
    void AddPoint(std::int32_t x, std::int32_t y);
    // A stroke without points is kept (so stroke indices stay the caller's) and
    // joins whichever line it falls in at no cost.
    void EndStroke();

    // Computes the writing size and the split into lines; returns the writing
    // size (60.0 when no stroke turns vertically).
    double Segment();

    // The queries describe the strokes fed before the last Segment; before any
    // Segment there are no strokes and no breaks.
    int BreakCount() const;
    // One past the last stroke of line k; the stroke count for k past the last line.
    int LineEnd(int k) const;
    // The first stroke of line k: 0 for the first line, else LineEnd(k - 1).
    int LineBegin(int k) const;

private:
    void AppendTurningDistance(std::int32_t from, std::int32_t to);
    double EstimateWritingSize();
    void StartLine(std::size_t first);
    bool ExtendLine(std::size_t next);
    double LineCost() const;

    // Fed strokes.
    std::vector<StrokeLineStats> strokes_;
    // The stroke being fed; during Segment the candidate line.
    StrokeLineStats current_;
    // y ranges of the candidate line's strokes.
    IntervalList yRanges_;

    // Feeding state of the current stroke. hasPoint_ marks the first point
    // explicitly: every int, including INT_MIN, is a valid coordinate.
    bool hasPoint_ = false;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    // The y before the last different y: tells a turning point from a plateau.
    std::int32_t previousY_ = 0;
    std::int32_t lastTurningY_ = 0;
    std::vector<std::int32_t> turningDistances_;

    double writingSize_ = 60.0;
    // Candidate line state: strokes added after its first and their placement costs.
    int extensionCount_ = 0;
    double placementCost_ = 0.0;

    int maxStrokes_;
    double maxHeight_;
    double costPerLine_;

    // The dynamic programme, indexed by first stroke: best_[i] is the cheapest
    // cost of lines covering strokes i..n-1, lastStrokeOfLine_[i] the index of
    // the last stroke (inclusive) of the line that starts at i; -1 at n.
    std::vector<double> best_;
    std::vector<std::int32_t> lastStrokeOfLine_;
    // Exclusive end of every line, from the last Segment.
    std::vector<int> lineEnds_;
};

// Feeds every point of the path, in order, to the segmenter's current stroke.
void FeedToLineSegmenter(const StrokePath& path, StrokeLineSegmenter& segmenter);
