#pragma once

#include <span>
#include <vector>

#include "ink/Geometry.h"

struct LayoutTextLine;

// How one block of lines fits evenly spaced lines, left-aligned or centred.
struct BlockAlignmentFit {
    double cost = 0.0;
    double meanLeftX = 0.0;
    double meanRightX = 0.0;
    double meanCentreX = 0.0;
    double firstLineY = 0.0;
    double spacing = 0.0;
    bool centred = false;
    bool firstLineIndented = false;
};

struct BlockCentredFit {
    double cost = 0.0;
    double meanCentreX = 0.0;
    double firstLineY = 0.0;
    double spacing = 0.0;
};

// A run of text-line boxes placed as one block on a regular line spacing. A
// view over the caller's references; it owns nothing.
class TextLinePlacementRange {
public:
    explicit TextLinePlacementRange(std::span<LayoutTextLine*> lines) : lines_(lines) {}

    // By increasing centre y; equal centres keep their order.
    void SortByCentreY();
    // Blocks of fewer than two lines cost 0 and yield nothing else.
    BlockAlignmentFit FitAlignment(double unit) const;
    BlockCentredFit FitCentred(double unit) const;
    // Moves the lines onto the fitted spacing, left-aligned (an indented first
    // line keeps its own left x) or centred. A single line stays where it was
    // written, drawn from its left end.
    void PlaceBlock(double unit);
    // Stacks the lines centred on the point, unless they fit a regular spacing
    // too badly; then they keep their positions.
    void CentreInCell(Point2d centre, double unit);

private:
    std::span<LayoutTextLine*> lines_;
};

// Cuts the free text lines of a page into blocks, trading each block's fit
// against a fixed price per block, and places every block. Sorts the lines by
// centre y in place; does the whole job on construction.
class SegmentSequenceDP {
public:
    SegmentSequenceDP(std::vector<LayoutTextLine*>& lines, double unit);

    // best[i]: the least cost of placing lines i to n - 1; next[i]: the last line
    // of the first block of that placement.
    const std::vector<double>& Best() const { return best_; }
    const std::vector<int>& Next() const { return next_; }

private:
    double BlockCost(std::size_t first, std::size_t last) const;

    std::vector<LayoutTextLine*>& lines_;
    double penalty_;
    std::vector<double> best_;
    std::vector<int> next_;
};
