#pragma once

#include <vector>

#include "shapes/PointArray.h"
#include "shapes/fits/LineFit.h"
#include "shapes/fits/PointMoments.h"

// One ruled line of a table fit: where its ink lies along the line and the
// length-weighted position of that ink across it.
struct TableLine {
    // Disjoint intervals [s, e] of the ink along the line, as sorted boundaries
    // s0, e0, s1, e1, ...
    std::vector<int> covered;
    // Ink length.
    double w = 0.0;
    // Length-weighted sums of the across coordinate and of its square.
    double s1 = 0.0;
    double s2 = 0.0;

    double Position() const { return s1 / w; }
    double Spread() const;
    // Uncovered length against the table's span [lo, hi] across the line,
    // squared, plus 51 times the spread. Overshooting ink counts as uncovered.
    double Cost(double lo, double hi) const;
    // The summed overlap of the covered intervals with [lo, hi], divided by its length.
    double Coverage(double lo, double hi) const;
    void Merge(const TableLine& other);
};

// The union of two sorted boundary lists; touching intervals are joined.
std::vector<int> MergeIntervals(const std::vector<int>& a, const std::vector<int>& b);
// The same into merged, which is overwritten (its storage is reused).
void MergeIntervalsInto(const std::vector<int>& a, const std::vector<int>& b, std::vector<int>& merged);

// The straight pieces of a table's ink, sorted into vertical and horizontal
// ruled lines. Lives for one fit.
class TableFit {
public:
    // Drops a piece without length; a tie between the two directions counts
    // as horizontal.
    void AddPiece(PointArray piece);
    // The same for a one-stroke group of the piece, whose moments are the
    // ones AddPiece would sum.
    void AddPiece(const LineFitGroup& piece);
    // Stable, so pieces at equal positions keep their order.
    void SortByPosition();
    // At least two cells, and each list running from a lower to a higher position.
    bool IsGrid() const;
    // Joins neighbouring lines while some merge lowers the cost.
    void MergeLines();
    // The mean cost of all lines, each against the span of the other direction.
    double Cost() const;

    const std::vector<TableLine>& Vertical() const { return vertical_; }
    const std::vector<TableLine>& Horizontal() const { return horizontal_; }

private:
    void AddPiece(PointArray piece, const PointMoments& moments);

    std::vector<TableLine> vertical_;
    std::vector<TableLine> horizontal_;
};
