#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ink/Geometry.h"
#include "layout/textlines/BoxTree.h"
#include "layout/textlines/ProjectionHistogram.h"
#include "shapes/fits/PointMoments.h"

struct InkStroke;
struct StrokeList;

// What the grouper keeps of one stroke, computed once.
struct TextLineStroke {
    ProjectionHistogram histogram;
    IntRect box;
    // Length-weighted integrals of the stroke's segments.
    PointMoments moments;
    const InkStroke* stroke = nullptr;
    double length = 0.0;
    // How text-like the stroke is: much turning per resampled step, times its length.
    double textWeight = 0.0;
};

// Splits strokes, in writing order, into consecutive runs that are text lines, by
// an exact dynamic programme. A line's cost rewards text-like strokes and punishes
// lines that spread vertically, run backwards, leave gaps or are crossed by other
// ink. With text flags (one byte per stroke, non-zero for text) only flagged
// strokes share a line, and only unflagged strokes count as crossing ink.
//
// Line ends here are inclusive: LineEnd(start) is the index of the last stroke of
// the line that begins at start. ExclusiveLineEnds converts to the exclusive ends
// (one past the last stroke) that the segmenter and the classifier use.
//
// The strokes and the flags are borrowed and must outlive the grouper.
class TextLineGrouper {
public:
    // A writing size below 1 is taken as 16, the classifier's default.
    TextLineGrouper(const StrokeList& strokes, int writingSize);
    TextLineGrouper(const StrokeList& strokes, int writingSize, std::span<const std::uint8_t> textFlags);

    // Splits the first n strokes (n is clamped to the stroke count).
    void Run(int n);

    // The index of the last stroke of the line that begins at start; -1 for a
    // start outside the strokes of the last Run.
    int LineEnd(int start) const;
    // One past the last stroke of every line, in order: the first line is [0,
    // ends[0]), each next one [previous end, its end).
    std::vector<int> ExclusiveLineEnds() const;

    // The dynamic programme's cheapest cost of the lines covering start..n-1.
    double BestCost(int start) const;
    // The cost of the strokes first..last (inclusive) as one line, as the
    // programme sees it; +infinity when they cannot share a line.
    double LineCostOf(int first, int last);

    const std::vector<TextLineStroke>& Strokes() const { return strokes_; }
    int WritingSize() const { return writingSize_; }

private:
    static constexpr int kMaxLineStrokes = 62;

    bool IsFlagged(std::size_t index) const;
    // The records, then the tree of the strokes that can cross a line.
    void BuildRecords(const StrokeList& strokes);
    void StartLine(std::size_t start);
    bool ExtendLine(std::size_t next);
    void UpdateCost();
    int CountCrossings() const;
    int CountStrokeCrossings(std::size_t index) const;
    void AddBacktrack(const InkStroke& stroke, std::int32_t lineMaxX);
    double LineCost() const;

    // Indexed by start stroke, n + 1 entries: the cheapest cost of lines covering
    // start..n-1, and the last stroke (inclusive) of the line that begins there.
    std::vector<double> bestCost_;
    std::vector<std::int32_t> lineEnd_;
    bool hasFlags_ = false;
    std::span<const std::uint8_t> textFlags_;
    std::vector<TextLineStroke> strokes_;
    // The boxes of the strokes that can cross a line: those with a segment and,
    // with flags, unflagged. Each cost looks up only the few near the line.
    BoxTree crossingStrokes_;
    int writingSize_ = 16;

    // The candidate line.
    std::size_t lineStart_ = 0;
    std::size_t lineLast_ = 0;
    ProjectionHistogram lineHistogram_;
    IntRect lineBox_;
    PointMoments lineMoments_;
    double textWeightSum_ = 0.0;
    double backtrack_ = 0.0;
    double gapSum_ = 0.0;
    double lengthSum_ = 0.0;
    double cost_ = 0.0;
};
